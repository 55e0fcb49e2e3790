/*
 * Builds two invoice windows from one layout. DueWindow() fills in the dialog number, the caption
 * and the label beside the total, and the two constants below call it once apiece. Both windows
 * therefore share their control numbers, and code serving both must tell them apart by dialog
 * number or by its own state.
 */
#include "resources/pay_due.h"

#include "platform/resource.h"

namespace {

// Both texts arrive as bare pointers; the callers pass string literals, which live as long as the
// program.
CDialogTemplate DueWindow(UINT id, const char* caption, const char* totalLabel) {
    return CDialogTemplate{
        id, 0, 0, 440, 250, caption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
         {
             LText("Click to make a payment", IDC_STATIC, 7, 7, 200, 8),
             Control("", IDC_PD_LIST, CtlKind::ListView,
                     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 18, 426, 200),
             RText(totalLabel, IDC_STATIC, 200, 229, 80, 8),
             EditText(IDC_PD_TOTAL, 284, 227, 60, 14, ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL),
             PushButton("Print", IDC_PD_PRINT, 7, 227, 50, 14),
             DefPushButton("OK", IDOK, 383, 227, 50, 14),
         }};
}

const CDialogResource PayDue(DueWindow(IDD_PAY_DUE, "Unpaid Invoices", "Total Balance Due:"));
const CDialogResource PayOverDue(DueWindow(IDD_PAY_OVERDUE, "Overdue Invoices", "Balance Due:"));

}  // namespace
