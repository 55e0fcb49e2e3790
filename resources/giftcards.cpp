/*
 * Describes the payment method chooser and the gift card dialogs: the card list with its menu, the
 * card editor, the balance check and the card number prompt. PayAddControls and EditControls
 * compute their repeated controls in loops, while the other dialogs list theirs in place. Texts
 * filled in while a window is open, such as the payment summary and the balances, are empty
 * statics with their own IDs. In the number prompt the Value box starts disabled and takes no
 * input until the dialog's code enables it.
 */
#include "resources/giftcards.h"

#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

// DS_CENTER centres the window, so the 0, 0 given as position in the templates has no effect.
constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// ---- "Payment Method", 301 x 141 ----
std::vector<CControlTemplate> PayAddControls() {
    std::vector<CControlTemplate> c;
    // Three buttons to a row, 63 apart across and 25 down: button 4 is at 68, 30. A fourth row
    // ends at 102, but a fifth would start at 105 and run into the comment label at 109, so twelve
    // is the most this layout holds.
    for (int n = 0; n < kPayAddButtons; ++n)
        c.push_back(PushButton("", IDC_PA_PAYTYPE + n, 5 + (n % 3) * 63, 5 + (n / 3) * 25, 60, 22,
                               BS_MULTILINE | BS_CENTER | WS_TABSTOP));
    c.push_back(LText("Comment", IDC_PA_COMMENT_LABEL, 5, 109, 40, 9));
    c.push_back(EditText(IDC_PA_COMMENT, 5, 120, 120, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    // Done carries IDCANCEL, so it cannot be told from Esc or the close box by its command; the
    // template has no IDOK button.
    c.push_back(PushButton("Done", IDCANCEL, 131, 113, 60, 22, WS_TABSTOP));
    c.push_back(GroupBox("Payments", IDC_PA_PAYMENTS, 196, 2, 102, 135));
    // One static holds the whole summary, with line breaks in its text. SS_NOPREFIX shows an
    // ampersand as typed; without it the character would vanish and underline the next one.
    c.push_back(LText("", IDC_PA_SUMMARY, 199, 12, 97, 122, SS_NOPREFIX));
    return c;
}

const CDialogResource PayAdd({IDD_PAY_ADD, 0, 0, 301, 141, "Payment Method", kModal, "MS Sans Serif", 10, 0,
                              PayAddControls()});

// ---- "Gift Cards", 337 x 230 ----
const CDialogResource GiftCards({IDD_GIFTCARDS, 0, 0, 337, 230, "Gift Cards", kModal, "MS Sans Serif", 8,
                                 IDR_GIFTCARD_MENU,
                                 {
                                     Control("", IDC_GC_LIST, CtlKind::ListView,
                                             LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                                             5, 5, 327, 196),
                                     LText("Card ID", IDC_GC_NUMBER_LABEL, 5, 211, 42, 9),
                                     EditText(IDC_GC_NUMBER, 48, 209, 100, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                     LText("Balance", IDC_GC_BALANCE_LABEL, 155, 211, 70, 9),
                                     LText("", IDC_GC_BALANCE, 226, 211, 50, 9),
                                     DefPushButton("OK", IDOK, 282, 208, 50, 15, WS_TABSTOP),
                                 }});

// Attached to the Gift Cards dialog through IDR_GIFTCARD_MENU, which its template names as the
// menu.
const CMenuResource GiftCardMenu(IDR_GIFTCARD_MENU, {
    Popup("Tools", {
        MenuItem("Import", ID_GC_IMPORT),
        MenuItem("Export", ID_GC_EXPORT),
        MenuItem("Print List", ID_GC_PRINT_LIST),
    }),
});

// ---- "Edit Gift Card", 251 x 154 ----
std::vector<CControlTemplate> EditControls() {
    struct Row { int Label, Box; const char* Text; DWORD Style; };
    // The styles set what can be changed: price, balance and card ID can be edited. The record
    // number is read-only, so its text can still be selected and copied, but Tab skips it.
    // Customer and cashier are disabled and take no focus at all, though code can still set their
    // text.
    const Row rows[] = {
        {IDC_GCE_PRICE_LABEL, IDC_GCE_PRICE, "Price", ES_AUTOHSCROLL | WS_TABSTOP},
        {IDC_GCE_BALANCE_LABEL, IDC_GCE_BALANCE, "Balance", ES_AUTOHSCROLL | WS_TABSTOP},
        {IDC_GCE_NUMBER_LABEL, IDC_GCE_NUMBER, "Card ID", ES_AUTOHSCROLL | WS_TABSTOP},
        {IDC_GCE_RECORD_LABEL, IDC_GCE_RECORD, "Record#", ES_AUTOHSCROLL | ES_READONLY},
        {IDC_GCE_CUSTOMER_LABEL, IDC_GCE_CUSTOMER, "Customer", ES_AUTOHSCROLL | WS_DISABLED},
        {IDC_GCE_CASHIER_LABEL, IDC_GCE_CASHIER, "Cashier", ES_AUTOHSCROLL | WS_DISABLED},
    };
    std::vector<CControlTemplate> c = {
        LText("Date", IDC_STATIC, 10, 12, 60, 9),
        Control("", IDC_GCE_DATE, CtlKind::DateTime, WS_TABSTOP, 75, 10, 100, 14),
    };
    // Six rows 17 apart start at 30, 47, 64, 81, 98 and 115, and the last box ends at 128. A
    // seventh would start at 132 and cover the buttons at 133, so adding one means moving the
    // buttons and raising the dialog's height of 154.
    int y = 30;
    for (const Row& r : rows) {
        // Each label has its own ID as well as its box, so the dialog's code can change or hide
        // the pair.
        c.push_back(LText(r.Text, r.Label, 10, y + 2, 60, 9));
        c.push_back(EditText(r.Box, 75, y, 165, 13, r.Style));
        y += 17;
    }
    c.push_back(DefPushButton("OK", IDOK, 135, 133, 50, 15, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 191, 133, 50, 15, WS_TABSTOP));
    return c;
}

// The boxes and the Cancel button both end at 240, which leaves 11 units to the right edge at 251.
const CDialogResource GiftCardEdit({IDD_GIFTCARD_EDIT, 0, 0, 251, 154, "Edit Gift Card", kModal, "MS Sans Serif", 8,
                                    0, EditControls()});

// ---- "Check Gift Card", 186 x 37 ----
const CDialogResource GiftCardCheck({IDD_GIFTCARD_CHECK, 0, 0, 186, 37, "Check Gift Card", kModal, "MS Sans Serif", 8,
                                     0,
                                     {
                                         LText("Card ID", IDC_STATIC, 5, 7, 32, 9),
                                         EditText(IDC_GCC_NUMBER, 40, 5, 88, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                         LText("Balance", IDC_STATIC, 5, 23, 32, 9),
                                         LText("", IDC_GCC_BALANCE, 40, 23, 88, 9),
                                         DefPushButton("OK", IDOK, 134, 5, 46, 15, WS_TABSTOP),
                                     }});

// ---- "Input Card Number", 186 x 73 ----
const CDialogResource GiftCardNumber({IDD_GIFTCARD_NUMBER, 0, 0, 186, 73, "Input Card Number", kModal, "MS Sans Serif",
                                      8, 0,
                                      {
                                          Control("", IDC_GCN_PICTURE, CtlKind::Static, SS_ICON, 8, 8, 24, 24),
                                          LText("Card ID", IDC_STATIC, 40, 8, 40, 9),
                                          EditText(IDC_GCN_NUMBER, 40, 19, 138, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                          LText("Value", IDC_GCN_VALUE_LABEL, 40, 37, 30, 9),
                                          EditText(IDC_GCN_VALUE, 72, 35, 60, 13, ES_AUTOHSCROLL | WS_DISABLED),
                                          DefPushButton("OK", IDOK, 72, 53, 50, 15, WS_TABSTOP),
                                          PushButton("Cancel", IDCANCEL, 128, 53, 50, 15, WS_TABSTOP),
                                      }});

}  // namespace
