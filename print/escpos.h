#pragma once
// "ESC/POS Commands": the four 12-byte printer sequences of this register (Header, Body,
// Footer, Open Drawer), 11 codes each in decimal; the twelfth byte is always 0.
#include "platform/wnd.h"

class CESCPOS : public CDialog {
public:
    explicit CESCPOS(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
