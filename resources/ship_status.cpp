/*
 * Defines the dialogs for shipping status and gift receipts as constant templates, each a list
 * view with buttons beside or below it. The shipping list allows one selected row and sorts by
 * item text; the gift list allows several rows and is left unsorted. Control ids are unique only
 * within one dialog: 2408 is the list in both, while 1897 is Open in one and Print All in the
 * other.
 */
#include "resources/ship_status.h"

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Open and the three print buttons start disabled, so the window's code must enable them before
// they can be clicked. Close takes WS_TABSTOP alone and so works from the start.
constexpr DWORD kAction = WS_TABSTOP | WS_DISABLED;

// ---- "Shipping Status", 330 x 262: the six columns across the top, the day and the buttons below ----
const CDialogResource ShipStatus(
    {IDD_SHIP_STATUS, 0, 0, 330, 262, "Shipping Status", kModal, "MS Sans Serif", 8, 0,
     {
         Control("", IDC_SS_LIST, CtlKind::ListView,
                 LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_NOSORTHEADER | WS_BORDER |
                     WS_TABSTOP,
                 7, 7, 316, 120),
         LText("  Show Orders Starting From:", IDC_SS_FROM_LABEL, 7, 133, 146, 9),
         Control("", IDC_SS_CALENDAR, CtlKind::MonthCal, MCS_WEEKNUMBERS | WS_TABSTOP, 7, 144, 160, 112),
         AutoCheckBox("Show only records with a address", IDC_SS_WITH_ADDRESS, 176, 144, 147, 18,
                      BS_MULTILINE | WS_TABSTOP),
         AutoCheckBox("Show Open Sales", IDC_SS_OPEN_SALES, 176, 165, 147, 10, WS_TABSTOP),
         PushButton("Open", IDC_SS_OPEN, 176, 184, 71, 16, kAction),
         PushButton("Print Receipt", IDC_SS_PRINT_RECEIPT, 252, 184, 71, 16, kAction),
         PushButton("Print Packing", IDC_SS_PRINT_PACKING, 176, 204, 71, 16, kAction),
         PushButton("Print Label", IDC_SS_PRINT_LABEL, 252, 204, 71, 16, kAction),
         PushButton("Close", IDCANCEL, 252, 240, 71, 16, WS_TABSTOP),
     }});

// ---- "Gift Receipt", 250 x 150: the lines on the left, the buttons on the right ----
const CDialogResource GiftReceipt({IDD_GIFT_RECEIPT, 0, 0, 250, 150, "Gift Receipt", kModal, "MS Sans Serif", 8, 0,
                                   {
                                       Control("", IDC_GR_LIST, CtlKind::ListView,
                                               LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER |
                                                   WS_TABSTOP,
                                               7, 7, 170, 136),
                                       PushButton("Print All", IDC_GR_PRINT_ALL, 184, 7, 59, 16, WS_TABSTOP),
                                       DefPushButton("Print Selected", IDOK, 184, 27, 59, 16, WS_TABSTOP),
                                       PushButton("Close", IDCANCEL, 184, 127, 59, 16, WS_TABSTOP),
                                   }});

}  // namespace
