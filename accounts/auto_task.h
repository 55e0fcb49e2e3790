#pragma once
// "Auto Task": the account that the Z-out deposits each of eight pay types' totals into.
#include "accounts/acc_auto.h"
#include "platform/wnd.h"

class CACAutoTask : public CDialog {
public:
    explicit CACAutoTask(CWnd* parent = nullptr);

    CAccAuto AutoDeposit;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
