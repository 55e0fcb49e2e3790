#pragma once
// "Setup Credit Card Processing": the card program's settings, this register's exchange folder
// and user ID, and the store's "Process Credit Cards" and "Pause After Authorize Print".
#include "platform/wnd.h"
#include "tender/card_setup.h"

class CPCChargeSetup : public CDialog {
public:
    explicit CPCChargeSetup(CWnd* parent = nullptr);

    int Mode = kCardSetupPCCharge;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLocation();
    void OnTest();
    DECLARE_MESSAGE_MAP()
};
