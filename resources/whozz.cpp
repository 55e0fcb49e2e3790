/*
 * Holds the layout of the Phone Orders window as one constant dialog template: two lists side by
 * side, with a row of buttons below. The first three buttons carry consecutive ids, 1899 to 1901,
 * so one id range covers the recent orders. The left list ends at 7 + 208 = 215, and the right one
 * runs from 222 to 425, leaving a margin of 7.
 */
#include "resources/whozz.h"

#include "platform/resource.h"

namespace {

// Both lists share these styles: one row at a time, still shown as selected when the focus moves
// to a button.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;

// The lists fit their columns: the orders 290 pixels and a scroll bar, the log 290.
const CDialogResource Whozz({IDD_WHOZZ, 0, 0, 432, 250, "Phone Orders",
                             DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                             {
                                 LText("Click to add a sale or item.", IDC_STATIC, 7, 7, 206, 9),
                                 Control("", IDC_WZ_ORDERS, CtlKind::ListView, kList, 7, 18, 208, 200),
                                 Control("", IDC_WZ_LOG, CtlKind::ListView, kList, 222, 18, 203, 200),
                                 PushButton("1", IDC_WZ_ORDER1, 7, 226, 40, 17, WS_TABSTOP),
                                 PushButton("2", IDC_WZ_ORDER1 + 1, 51, 226, 40, 17, WS_TABSTOP),
                                 PushButton("3", IDC_WZ_ORDER3, 95, 226, 40, 17, WS_TABSTOP),
                                 PushButton("New Order", IDC_WZ_NEW_ORDER, 222, 226, 63, 17, WS_TABSTOP),
                                 PushButton("Listen", IDC_WZ_LISTEN, 292, 226, 63, 17, WS_TABSTOP),
                                 DefPushButton("Close", IDOK, 362, 226, 63, 17, WS_TABSTOP),
                             }});

}  // namespace
