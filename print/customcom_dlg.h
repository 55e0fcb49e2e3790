#pragma once
// "Custom COM": a product's command byte for the custom COM device, and the store's COM port
// of that device. The caller sets CommandByte before and stores it back into the product after,
// however the window closed.
#include <cstdint>

#include "platform/wnd.h"

class CCustomCOM : public CDialog {
public:
    explicit CCustomCOM(CWnd* parent = nullptr);
    uint8_t CommandByte = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
