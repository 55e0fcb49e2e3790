#pragma once
// "Payment Methods": which pay types the store offers, which open the drawer, run the payment
// application, go through the card processor or need a customer; and this register's payment
// application. OK writes the store's pay-type table and the application path.
#include "platform/wnd.h"

class CPayTypes : public CDialog {
public:
    explicit CPayTypes(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLocate();
    void OnPCCharge();
    void OnHypercom();
    void RefreshUseProcessor();
    void OnTerminology();
    DECLARE_MESSAGE_MAP()
};
