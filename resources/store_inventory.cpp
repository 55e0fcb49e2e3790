/*
 * Holds the Inventory window as a fixed template: a report-style list with a Done button under its
 * right edge. A template can't carry list columns, so they are added at run time.
 */
#include "resources/store_inventory.h"

#include "platform/resource.h"

namespace {

// Escape and the close box arrive as IDCANCEL, although the window only has an IDOK button.
constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const CDialogResource Inventory({IDD_STORE_INVENTORY, 0, 0, 420, 260, "Inventory", kModal, "MS Sans Serif", 8, 0,
                                 {
                                     Control("", IDC_INV_LIST, CtlKind::ListView,
                                             LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                                             5, 5, 410, 226),
                                     DefPushButton("Done", IDOK, 365, 238, 50, 15, WS_TABSTOP),
                                 }});

}  // namespace
