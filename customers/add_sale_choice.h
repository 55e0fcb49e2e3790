#pragma once
// "Add Sale": whether the items of a past sale go into the current sale or a new one.
#include <string>

#include "platform/wnd.h"

class CCustomerAddSale : public CDialog {
public:
    explicit CCustomerAddSale(CWnd* parent = nullptr);
    // Set before the window shows.
    std::string FirstText, SecondText;
    // 1 or 2 for the choice made, 0 when cancelled.
    int Result = 0;

protected:
    BOOL OnInitDialog() override;
    void OnFirst();
    void OnSecond();
    void OnOK() override;  // Enter: the default button, choice 1
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()
};
