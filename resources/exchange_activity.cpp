/*
 * Describes a minimisable popup with a report list and a Close button, which sends IDCANCEL.
 */
#include "resources/exchange_activity.h"

#include "platform/resource.h"

namespace {

constexpr DWORD kModeless = DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// LVS_NOSORTHEADER makes the column headers unclickable, and LVS_SHOWSELALWAYS keeps the selection
// visible when the list loses focus.
constexpr DWORD kList = LVS_REPORT | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VSCROLL;

const CDialogResource ExchangeActivity(CDialogTemplate{
    IDD_EXCHANGE_ACTIVITY, 0, 0, 360, 200, "Exchange Activity", kModeless, "MS Sans Serif", 8, 0,
    {
        Control("", IDC_EA_LIST, CtlKind::ListView, kList, 7, 7, 346, 166),
        PushButton("Close", IDCANCEL, 303, 179, 50, 16),
    }});

}  // namespace
