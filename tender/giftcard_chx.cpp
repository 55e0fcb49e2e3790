/*
 * Looks the number up again at each edit of the box, so the balance follows the typing and goes
 * blank while no card matches.
 */
#include "tender/giftcard_chx.h"

#include "resources/giftcards.h"
#include "tender/giftcards.h"
#include "terms/numbers.h"

BEGIN_MESSAGE_MAP(CGiftCardChx, CDialog)
    ON_EN_CHANGE(IDC_GCC_NUMBER, OnNumberChange)
END_MESSAGE_MAP()

CGiftCardChx::CGiftCardChx(CWnd* parent) : CDialog(IDD_GIFTCARD_CHECK, parent) {}

void CGiftCardChx::OnNumberChange() {
    CGiftCard card{};
    const bool found = card.FindByNumber(GetDlgItemText(IDC_GCC_NUMBER), false) == 0;
    SetDlgItemText(IDC_GCC_BALANCE, found ? FormatNumber(card.Balance) : "");
}

BOOL CGiftCardChx::PreTranslateMessage(MSG* msg) {
    // Both keys are stopped here, before the base class's dialog handling could press a default
    // button or move between controls.
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_TAB) {
            SetFocus();
            return TRUE;
        }
        if (msg->wParam == VK_RETURN) return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}
