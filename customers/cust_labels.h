#pragma once
// "Edit Customer Labels": the captions of the eighteen customer fields, kept in the customer
// index header for every register.
#include "platform/wnd.h"

class CCustLabels : public CDialog {
public:
    explicit CCustLabels(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
