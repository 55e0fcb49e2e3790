#pragma once
// "Select Duration": one of the store's seven quick rental lengths for a product that rents.
#include <cstdint>

#include "platform/wnd.h"

class CRentLen : public CDialog {
public:
    explicit CRentLen(CWnd* parent = nullptr);
    // The 0-based index of the chosen length; set before the window runs, read after it
    // closes. Cancel leaves it as it was set.
    int32_t Choice = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The text of quick length n (0-6): its days and minutes from the store settings.
std::string RentLengthText(int n);
