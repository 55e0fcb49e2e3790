/*
 * Lays out the window that matches payments to invoices. The invoice list fills the left side,
 * with the unused payments and four read-only amounts to its right, and a row of command buttons
 * runs along the bottom. Selection and totals are left to the window's code, since the template
 * holds only positions, styles and starting texts.
 */
#include "resources/pay_make.h"

#include "platform/resource.h"

namespace {

// Shared by both lists. LVS_SHOWSELALWAYS keeps the selected row marked when the focus moves to
// the other list or to a button.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
// Read-only stops typing, but code can still set the text.
constexpr DWORD kAmount = ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL;
// The buttons are 15 high, so 262 + 15 = 277 leaves a margin of 7 in the 284 high window; change
// both heights together.
constexpr int kButtonsTop = 262;

// The debt caption has a control number of its own, so code can reword it; the labels with
// IDC_STATIC cannot be told apart by number.
const CDialogResource PayMake(CDialogTemplate{
    IDD_PAY_MAKE, 0, 0, 500, 284, "Advanced Payment Window", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        CText("", IDC_PMK_NAME, 7, 6, 486, 10),
        Control("", IDC_PMK_INVOICES, CtlKind::ListView, kList, 7, 20, 318, 196),
        Control("", IDC_PMK_UNUSED, CtlKind::ListView, kList, 333, 20, 160, 110),
        LText("Customer Debt", IDC_PMK_DEBT_CAPTION, 333, 140, 90, 8),
        EditText(IDC_PMK_DEBT, 428, 138, 65, 12, kAmount),
        LText("Selected Payments", IDC_STATIC, 333, 158, 90, 8),
        EditText(IDC_PMK_SELECTED_PAYMENTS, 428, 156, 65, 12, kAmount),
        LText("Selected Total", IDC_STATIC, 333, 176, 90, 8),
        EditText(IDC_PMK_SELECTED_TOTAL, 428, 174, 65, 12, kAmount),
        LText("Selected Balance", IDC_STATIC, 333, 194, 90, 8),
        EditText(IDC_PMK_SELECTED_BALANCE, 428, 192, 65, 12, kAmount),
        AutoCheckBox("Show all Invoices by this customer", IDC_PMK_SHOW_ALL, 7, 222, 200, 10),
        LText("Click on a Invoice X column to select it for payment.  Click on a Invoice Discount column for the "
              "Terms Discount.  Click on a Payment to move it to the Unused Payment window.",
              IDC_STATIC, 7, 236, 486, 20),
        PushButton("New Payment", IDC_PMK_NEW_PAYMENT, 7, kButtonsTop, 62, 15),
        PushButton("Print", IDC_PMK_PRINT, 76, kButtonsTop, 62, 15),
        PushButton("Apply Payments", IDC_PMK_APPLY, 145, kButtonsTop, 62, 15),
        PushButton("Delete", IDC_PMK_DELETE, 214, kButtonsTop, 62, 15),
        PushButton("Customer", IDC_PMK_CUSTOMER, 283, kButtonsTop, 62, 15),
        PushButton("Print Invoice", IDC_PMK_PRINT_INVOICE, 352, kButtonsTop, 62, 15),
        DefPushButton("Done", IDOK, 431, kButtonsTop, 62, 15),
    }});

}  // namespace
