#pragma once
// "DIBS": tries the local card terminal's payment service with one purchase request and shows
// its reply. No payment or sale is touched.
#include <string>

#include "platform/combobox.h"
#include "platform/wnd.h"

constexpr int kDibsPort = 25000;

// The purchase address for the local service; every value URL-encoded.
std::string DibsAddress(const std::string& amount, const std::string& currency, const std::string& order);
// The order number after the one the box shows (text without leading digits counts as 0).
std::string NextDibsOrder(const std::string& order);

class CDIBSDlg : public CDialog {
public:
    explicit CDIBSDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnCharge();
    DECLARE_MESSAGE_MAP()

    CComboBox Currency;
};
