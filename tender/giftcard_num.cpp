/*
 * Runs a modal window that takes one gift card number and hands it back. AskGiftCardNumber sets
 * the caption and amount before DoModal, the window finishes its display from a message it posts
 * to itself, and OnOK puts an accepted text in Number before closing. The caller's string is
 * written only after OK.
 */
#include "tender/giftcard_num.h"

#include "platform/controls.h"
#include "platform/msgbox.h"
#include "resources/giftcards.h"
#include "tender/giftcards.h"
#include "terms/numbers.h"

namespace {

constexpr const char* kNumberTooLong = "Gift card number exceeds maximum allowable size.";

}  // namespace

CGiftCardNum::CGiftCardNum(CWnd* parent) : CDialog(IDD_GIFTCARD_NUMBER, parent) {}

BOOL CGiftCardNum::OnInitDialog() {
    CDialog::OnInitDialog();
    NumberBox.SubclassDlgItem(IDC_GCN_NUMBER, this);
    NumberBox.SetWindowText(Number);
    // Posted rather than done here, so that it runs after the dialog has set its own first focus;
    // the selection made then stays.
    PostMessage(kShowMessage);
    return TRUE;
}

BOOL CGiftCardNum::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd == m_hWnd && msg->message == kShowMessage) {
        SetWindowText(Prompt);
        GotoDlgCtrl(&NumberBox);
        NumberBox.SetSel(0, -1);
        const bool shown = Amount != 0;
        GetDlgItem(IDC_GCN_VALUE)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        GetDlgItem(IDC_GCN_VALUE_LABEL)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (shown) SetDlgItemText(IDC_GCN_VALUE, FormatNumber(Amount));
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CGiftCardNum::OnOK() {
    std::string text = NumberBox.GetWindowText();
    // A text over the limit is refused whole, not cut: 30 characters empty the box and the window
    // stays open.
    if (text.size() > kGiftCardNumberLength) {
        AfxMessageBox(kNumberTooLong);
        NumberBox.SetWindowText("");
        GotoDlgCtrl(&NumberBox);
        return;
    }
    // An empty number would make a card that anyone spends with an empty box.
    if (text.empty()) {
        AfxMessageBox(kGiftCardNumberEmpty);
        GotoDlgCtrl(&NumberBox);
        return;
    }
    Number = text;
    CDialog::OnOK();
}

bool AskGiftCardNumber(const std::string& caption, float amount, std::string& number) {
    CGiftCardNum ask;
    ask.Prompt = caption;
    ask.Amount = amount;
    if (ask.DoModal() != IDOK) return false;
    number = ask.Number.substr(0, kGiftCardNumberLength);
    return true;
}
