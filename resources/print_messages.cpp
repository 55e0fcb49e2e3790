/*
 * Lays out the editor for the texts printed on receipts and quotes. Two small helpers produce the
 * six message areas, a frame from Message() and an edit box from MessageEdit(), while the
 * information lines and pole lines are placed by hand. The control names share the IDC_PM_ prefix
 * with those of the payment activity window, so a new name must not repeat one of them.
 */
#include "resources/print_messages.h"

#include "platform/resource.h"

namespace {
// ES_WANTRETURN makes Enter start a new line in the message; without it, Enter would press the
// default button OK.
constexpr DWORD kMessageEdit = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kLineEdit = ES_AUTOHSCROLL | WS_TABSTOP;

// Takes the same x and y as its MessageEdit() partner, so a pair is moved by changing both calls
// alike. The frames are 62 high and their rows 66 apart.
CControlTemplate Message(const char* caption, int x, int y) { return GroupBox(caption, IDC_STATIC, x, y, 190, 62); }
// The offsets keep the box inside the frame: 6 + 178 leaves 6 of the 190 width, and 11 + 45 leaves
// 6 of the 62 height, with the larger top offset clearing the caption.
CControlTemplate MessageEdit(int id, int x, int y) { return EditText(id, x + 6, y + 11, 178, 45, kMessageEdit); }
}  // namespace

static const CDialogResource PrintMessages({
    IDD_PRINT_MESSAGES, 0, 0, 400, 330, "Receipt Messages", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        Message("Receipt Header", 7, 7),
        MessageEdit(IDC_PM_RECEIPT_HEADER, 7, 7),
        Message("Quote Header", 203, 7),
        MessageEdit(IDC_PM_QUOTE_HEADER, 203, 7),
        Message("Reciept Footer / Terms Message", 7, 73),
        MessageEdit(IDC_PM_RECEIPT_FOOTER, 7, 73),
        Message("Quote Terms", 203, 73),
        MessageEdit(IDC_PM_QUOTE_TERMS, 203, 73),
        Message("Deposit Terms if used", 7, 139),
        MessageEdit(IDC_PM_DEPOSIT_TERMS, 7, 139),
        Message("Insurance Terms if used", 203, 139),
        MessageEdit(IDC_PM_INSURANCE_TERMS, 203, 139),

        GroupBox("Include on Receipt", IDC_STATIC, 7, 205, 230, 98),
        AutoCheckBox("", IDC_PM_INCLUDE1, 13, 217, 10, 10, WS_TABSTOP),
        EditText(IDC_PM_INFO_LINE1, 26, 215, 205, 12, kLineEdit),
        AutoCheckBox("", IDC_PM_INCLUDE1 + 1, 13, 231, 10, 10, WS_TABSTOP),
        EditText(IDC_PM_INFO_LINE2, 26, 229, 205, 12, kLineEdit),
        AutoCheckBox("", IDC_PM_INCLUDE1 + 2, 13, 245, 10, 10, WS_TABSTOP),
        EditText(IDC_PM_INFO_LINE3, 26, 243, 205, 12, kLineEdit),
        AutoCheckBox("", IDC_PM_INCLUDE1 + 3, 13, 259, 10, 10, WS_TABSTOP),
        EditText(IDC_PM_INFO_LINE4, 26, 257, 205, 12, kLineEdit),
        AutoCheckBox("", IDC_PM_INCLUDE1 + 4, 13, 273, 10, 10, WS_TABSTOP),
        EditText(IDC_PM_INFO_LINE5, 26, 271, 205, 12, kLineEdit),
        AutoCheckBox("", IDC_PM_INCLUDE1 + 5, 13, 287, 10, 10, WS_TABSTOP),
        EditText(IDC_PM_INFO_LINE6, 26, 285, 205, 12, kLineEdit),

        GroupBox("Pole Lines", IDC_STATIC, 243, 205, 150, 46),
        EditText(IDC_PM_POLE_LINE1, 250, 217, 136, 12, kLineEdit),
        EditText(IDC_PM_POLE_LINE2, 250, 233, 136, 12, kLineEdit),
        LText("A logo can be used by placing a file named logo.jpg in the Pics folder.", IDC_STATIC, 243, 257, 150, 24),

        DefPushButton("OK", IDOK, 287, 309, 50, 14),
        PushButton("Cancel", IDCANCEL, 343, 309, 50, 14),
    }});
