#pragma once
// The large "Summary": a report without a chart, or a long list, under a caption box across the
// top, with a "Landscape" choice for printing. The calling protocol is CSummary's.
#include <string>

#include "reports/report_window.h"

class CSummaryLrg : public CReportWindow {
public:
    explicit CSummaryLrg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLandscape();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    DECLARE_MESSAGE_MAP()
};
