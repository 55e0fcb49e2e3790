/*
 * Lays out the ticket monitor: a station line, a report list and a Close button. The button
 * carries IDCANCEL, so a click on it, Esc and the caption's close box reach the window as the same
 * command.
 */
#include "resources/order_view.h"

#include "platform/resource.h"

namespace {

// Caption and station text start empty for code to set. A report list shows no rows until columns
// have been added to it.
const CDialogResource OrderView({IDD_ORDER_VIEW, 0, 0, 420, 280, "",
                                 DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                 {
                                     LText("", IDC_OV_STATION, 7, 7, 300, 14),
                                     Control("", IDC_OV_TICKETS, CtlKind::ListView,
                                             LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                                             7, 26, 406, 222),
                                     DefPushButton("Close", IDCANCEL, 353, 256, 60, 18),
                                 }});

}  // namespace
