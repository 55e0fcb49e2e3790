#pragma once
// "Change": opens after a finished sale and a payment on account while the store shows it. The
// change due (or the refund) in large red type, reprints of the receipt and the packing slip
// on the first two printer slots, the payment info note on the sale's first payment, and
// "Don't show this window". A pay type that runs the payment application starts it at once.
#include <functional>
#include <string>

#include "platform/dc.h"
#include "platform/wnd.h"

class CSaleRecord;

// "Change: 19.50" (or "Refund: ...") of the last attached payment with change; "" for none.
std::string ChangeDueText(const CSaleRecord& sale);
// Whether the sale's pay type runs the payment application and one is set.
bool RunsPaymentApplication(const CSaleRecord& sale);
// The store stops showing the change window, changed in the stored settings.
void StopShowingChangeWindow();

class CChange : public CDialog {
public:
    explicit CChange(CWnd* parent = nullptr);

    static constexpr UINT kOpenApplication = 0x800A;

    // The current sale printed on printer slot 0-based, and the payment application; the main
    // window's unless a caller says.
    std::function<void(int slot)> PrintOnPrinter;
    std::function<void()> OpenApplication;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnDontShow();
    void OnPrintReceipt();
    void OnPrintPacking();
    void OnGiftReceipt();

    CFont ChangeFont;
    DECLARE_MESSAGE_MAP()
};

// The gift receipt window on the current sale, and whether the program has it yet.
void RunGiftReceipt(CWnd* parent);
bool GiftReceiptAvailable();

// The windows after a finished sale, each run when the store asks for it.
void ShowChangeWindow();
void ShowPrintOptionWindow();
