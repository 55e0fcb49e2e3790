/*
 * Describes the Find Product dialog: a search box, a report list below it and a row of buttons
 * along the bottom. Advanced and Alternatives are ordinary push buttons, while the three at the
 * right are owner-drawn, so their look comes from the dialog's code. None of the buttons is a
 * default push button, and none has IDOK.
 */
#include "resources/find_item.h"

#include "platform/msgbox.h"
#include "platform/resource.h"

namespace {

constexpr int kIconButton = 40;

// The icon buttons are placed back from 393, the list's right edge, with 6 units between them:
// they start at 261, 307 and 353. LVS_SORTASCENDING orders rows by their text, so a new row may
// not land at the index asked for; use the index the insertion returns.
const CDialogResource FindItem({IDD_FIND_ITEM, 0, 0, 400, 290, "Find Product",
                                DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                {
                                    LText("Description", IDC_STATIC, 7, 10, 44, 9),
                                    EditText(IDC_FI_TEXT, 54, 8, 339, 14, ES_AUTOHSCROLL | WS_TABSTOP),
                                    Control("", IDC_FI_LIST, CtlKind::ListView,
                                            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING |
                                                WS_BORDER | WS_TABSTOP,
                                            7, 28, 386, 206),
                                    PushButton("Advanced", IDC_FI_ADVANCED, 7, 244, 60, 20, WS_TABSTOP),
                                    PushButton("Alternatives", IDC_FI_ALTERNATIVES, 73, 244, 60, 20, WS_TABSTOP),
                                    Control("", IDC_FI_ONLINE, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP,
                                            393 - 3 * kIconButton - 12, 240, kIconButton, 44),
                                    Control("Print", IDC_FI_PRINT, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP,
                                            393 - 2 * kIconButton - 6, 240, kIconButton, 44),
                                    Control("Cancel", IDCANCEL, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP,
                                            393 - kIconButton, 240, kIconButton, 44),
                                }});

}  // namespace
