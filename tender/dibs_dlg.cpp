/*
 * Sends one purchase request to a service on this machine and shows the address used, the reply's
 * header and its text. OnCharge reads the boxes, builds the address with DibsAddress, waits for
 * the answer and then moves the order number on for the next try.
 */
#include "tender/dibs_dlg.h"

#include "platform/http.h"
#include "resources/card_windows.h"
#include "tender/card_setup.h"
#include "web/request.h"

// For 100, DKK and order 1 the query reads amount=100&currency=DKK&orderid=1.
std::string DibsAddress(const std::string& amount, const std::string& currency, const std::string& order) {
    return "http://127.0.0.1:" + std::to_string(kDibsPort) + "/purchase?amount=" + UrlEncode(amount) +
           "&currency=" + UrlEncode(currency) + "&orderid=" + UrlEncode(order);
}

// "41" gives "42"; an empty box gives "1".
std::string NextDibsOrder(const std::string& order) {
    // Counted on past 32767: an order number that wrapped would repeat earlier ones.
    return std::to_string(LeadingWholeNumber(order) + 1);
}

BEGIN_MESSAGE_MAP(CDIBSDlg, CDialog)
    ON_BN_CLICKED(IDC_DIBS_CHARGE, OnCharge)
END_MESSAGE_MAP()

CDIBSDlg::CDIBSDlg(CWnd* parent) : CDialog(IDD_DIBS, parent) {}

BOOL CDIBSDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Currency.SubclassDlgItem(IDC_DIBS_CURRENCY, this);
    for (const char* currency : {"DKK", "EUR", "USD"}) Currency.AddString(currency);
    Currency.SetCurSel(0);
    SetDlgItemText(IDC_DIBS_AMOUNT, "100");
    SetDlgItemText(IDC_DIBS_ORDER, "1");
    SetDlgItemText(IDC_DIBS_HEADER, "Header Reply");
    SetDlgItemText(IDC_DIBS_MESSAGE, "Message");
    return TRUE;
}

void CDIBSDlg::OnCharge() {
    const std::string amount = GetDlgItemText(IDC_DIBS_AMOUNT);
    const std::string order = GetDlgItemText(IDC_DIBS_ORDER);
    const int chosen = Currency.GetCurSel();
    // With nothing selected the currency is sent empty.
    const std::string currency = chosen >= 0 ? Currency.GetLBText(chosen) : "";
    const std::string address = DibsAddress(amount, currency, order);
    {
        // The inner block ends the wait cursor once the reply is shown.
        CWaitCursor wait;
        SetDlgItemText(IDC_DIBS_ADDRESS, address);
        std::string body, header, reply;
        Request request;
        request.Retrieve(true, address, body, header, reply);
        SetDlgItemText(IDC_DIBS_HEADER, header);
        SetDlgItemText(IDC_DIBS_MESSAGE, reply);
    }
    // The number moves on whatever the reply was, so a repeated try does not reuse it.
    SetDlgItemText(IDC_DIBS_ORDER, NextDibsOrder(order));
}
