/*
 * Lays out the dialog that shows a customer's points above a single-selection list, with OK and
 * Cancel to close it.
 */
#include "resources/redeem.h"

#include "platform/resource.h"

namespace {

// The points line has its own id so that its text can be replaced at run time; the 1000 is only
// the template's initial wording. The list has no sort style, so rows stay where they are
// inserted.
const CDialogResource Redeem({IDD_REDEEM, 0, 0, 300, 214, "Redeem",
                              DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                              {
                                  LText("Customer Points: 1000", IDC_REDEEM_POINTS, 7, 7, 286, 12),
                                  Control("", IDC_REDEEM_LIST, CtlKind::ListView,
                                          LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
                                          22, 286, 160),
                                  DefPushButton("OK", IDOK, 175, 189, 55, 18, WS_TABSTOP),
                                  PushButton("Cancel", IDCANCEL, 238, 189, 55, 18, WS_TABSTOP),
                              }});

}  // namespace
