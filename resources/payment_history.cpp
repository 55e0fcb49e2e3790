/*
 * Lays out two payment windows that differ in kind: a small text window that stays above others,
 * and a larger one with a list, a record filter and a date range.
 */
#include "resources/payment_history.h"

#include "platform/resource.h"

namespace {

// A modeless dialog is not shown by its creation alone, hence WS_VISIBLE. The fixed-pitch font
// lets columns padded with spaces line up in the text box.
const CDialogResource PaymentHistory(
    {IDD_PAYMENT_HISTORY, 0, 0, 150, 142, "Payment History", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
     "Courier New", 8, 0,
     {
         EditText(IDC_PH_TEXT, 4, 4, 142, 116, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER),
         DefPushButton("OK", IDOK, 96, 124, 50, 14),
     },
     WS_EX_TOPMOST});

// The filter box has no ES_NUMBER style, which would refuse the minus sign of -1. The limit of
// 5000 is just label text here; the code that fills the list has to enforce it.
const CDialogResource PayMade(
    {IDD_PAY_MADE, 0, 0, 440, 250, "Payment Activity", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     "MS Sans Serif", 8, 0,
     {
         Control("", IDC_PM_LIST, CtlKind::ListView, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                 7, 7, 426, 212),
         LText("Record#", IDC_STATIC, 7, 229, 30, 8),
         EditText(IDC_PM_FILTER, 40, 227, 40, 14, ES_AUTOHSCROLL | WS_TABSTOP),
         PushButton("Go", IDC_PM_GO, 84, 227, 24, 14),
         LText("-1 for all records. List limit 5000", IDC_STATIC, 112, 229, 120, 8),
         PushButton("Date Range", IDC_PM_DATE_RANGE, 240, 227, 56, 14),
         PushButton("Delete", IDC_PM_DELETE, 300, 227, 50, 14),
         DefPushButton("OK", IDOK, 383, 227, 50, 14),
     }});

}  // namespace
