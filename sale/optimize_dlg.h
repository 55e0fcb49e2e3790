#pragma once
// The "Optimize Numbers" window: where the two optimize points stand, out of how many invoices
// and payments, with the customer and product counts; Reset scans both files again from the
// start.
#include "platform/wnd.h"

class COptimizeDlg : public CDialog {
public:
    explicit COptimizeDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void ShowPoints();
    void OnReset();
    DECLARE_MESSAGE_MAP()
};
