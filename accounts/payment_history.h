#pragma once
// "Payment History": the modeless window of the current sale's payments, above every other
// window. There is at most one, in PaymentHistoryWindow, which it empties when it goes.
#include <string>

#include "platform/edit.h"
#include "platform/wnd.h"

class CSaleRecord;

// The window's text for a sale: its date, time, cashier and customer, its payments, what is
// paid and the balance from the payments, the last line without its line end.
std::string PaymentHistoryText(const CSaleRecord& sale);

class CInvoiceDetail : public CDialog {
public:
    // Makes and shows the window at once.
    explicit CInvoiceDetail(CWnd* parent = nullptr);
    void ShowInvoice(const CSaleRecord& sale);
    static constexpr UINT kCaretToEndMessage = 0x800A;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    CEdit Text;
};

extern CInvoiceDetail* PaymentHistoryWindow;

// The window, made when there is none.
CWnd* CreatePaymentHistoryWindow(CWnd* parent);
// Shows the current sale again in the window when it is open.
void RefreshPaymentHistory();
