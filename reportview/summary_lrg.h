#pragma once
// The large "Summary": a report without a chart, or a long list, under a caption box across the
// top, with a "Landscape" choice for printing. The calling protocol is CSummary's.
#include <string>

#include "reportview/report_window.h"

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

// The large report window: the report text (tab-separated columns, one line a row) under its
// title, with printing, e-mail, saving and copying; column widths and the landscape flag from
// report layout slot layoutSlot of the global settings, stored back when it closes. It runs
// through ShowReport's window step (reportview/report_frame.h).
void ShowSummaryLarge(const std::string& title, const std::string& text, int layoutSlot);
