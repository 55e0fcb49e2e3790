/*
 * Defines two windows over a list of bounced checks: one to find a check, the other to enter,
 * save, delete and print one. Both use the same ids for the list, the customer button and the
 * customer name box, so those ids alone don't tell the windows apart. The styles are shared, and
 * the second window's fields sit in two columns placed from four constants.
 */
#include "resources/bad_checks.h"

#include "platform/resource.h"

namespace {

constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// LVS_SORTASCENDING orders rows by item text, so a new row may land at another index than the one
// asked for; later calls for that row need the index the insertion returned.
constexpr DWORD kListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_TABSTOP;

const CDialogResource FindBadCheck(
    {IDD_BAD_CHECKS_FIND, 0, 0, 360, 196, "Find a Bad Check", kStyle, "MS Sans Serif", 8, 0,
     {
         Control("", IDC_BC_LIST, CtlKind::ListView, kListStyle, 7, 7, 346, 150),
         PushButton("Customer", IDC_BC_CUSTOMER, 7, 166, 50, 14, WS_TABSTOP),
         EditText(IDC_BC_CUSTOMER_NAME, 61, 167, 120, 12, ES_AUTOHSCROLL | ES_READONLY),
         PushButton("List All", IDC_BC_LIST_ALL, 189, 166, 50, 14, WS_TABSTOP),
         PushButton("New", IDC_BC_NEW, 243, 166, 50, 14, WS_TABSTOP),
         DefPushButton("OK", IDOK, 303, 166, 50, 14, WS_TABSTOP),
     }});

// kLeft and kRight are the columns' label edges, and kBox is the step from label to box. The right
// boxes end at 185 + 60 + 108 = 353, level with the list (7 + 346); the left ones end at 177,
// clear of 185. Rows step by 18 from kTop.
constexpr int kLeft = 7, kRight = 185, kBox = 60, kTop = 128;

const CDialogResource AddBadCheck(
    {IDD_BAD_CHECKS_ADD, 0, 0, 360, 230, "Add Bad Check", kStyle, "MS Sans Serif", 8, 0,
     {
         Control("", IDC_BC_LIST, CtlKind::ListView, kListStyle, 7, 7, 346, 114),
         PushButton("Customer", IDC_BC_CUSTOMER, kLeft, kTop, 50, 14, WS_TABSTOP),
         EditText(IDC_BC_CUSTOMER_NAME, kLeft + kBox, kTop + 1, 110, 12, ES_AUTOHSCROLL),
         LText("Check#", IDC_STATIC, kLeft, kTop + 20, 50, 8),
         EditText(IDC_BC_CHECK_NUMBER, kLeft + kBox, kTop + 18, 110, 12, ES_AUTOHSCROLL | WS_TABSTOP),
         LText("Amount", IDC_STATIC, kLeft, kTop + 38, 50, 8),
         EditText(IDC_BC_AMOUNT, kLeft + kBox, kTop + 36, 110, 12, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP),
         LText("Date", IDC_STATIC, kLeft, kTop + 56, 50, 8),
         Control("", IDC_BC_DATE, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, kLeft + kBox, kTop + 54, 110,
                 12),
         LText("Record#", IDC_STATIC, kRight, kTop + 2, 50, 8),
         EditText(IDC_BC_RECORD_NUMBER, kRight + kBox, kTop, 108, 12, ES_AUTOHSCROLL | WS_TABSTOP),
         LText("Cashier", IDC_STATIC, kRight, kTop + 20, 50, 8),
         EditText(IDC_BC_CASHIER, kRight + kBox, kTop + 18, 108, 12, ES_AUTOHSCROLL | WS_TABSTOP),
         LText("Sales Staff", IDC_STATIC, kRight, kTop + 38, 50, 8),
         EditText(IDC_BC_STAFF, kRight + kBox, kTop + 36, 108, 12, ES_AUTOHSCROLL | WS_TABSTOP),
         PushButton("Save", IDC_BC_SAVE, 7, 209, 50, 14, WS_TABSTOP),
         PushButton("Delete", IDC_BC_DELETE, 61, 209, 50, 14, WS_TABSTOP),
         PushButton("Print", IDC_BC_PRINT, 115, 209, 50, 14, WS_TABSTOP),
         DefPushButton("OK", IDOK, 303, 209, 50, 14, WS_TABSTOP),
     }});

}  // namespace
