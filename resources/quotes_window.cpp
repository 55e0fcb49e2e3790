/*
 * Lays out the dialog for finding a stored quote by date: two date pickers give the start and end,
 * a single-selection list shows the quotes, and a hint names the mouse actions. The template holds
 * layout only, so dates, columns and rows have to be supplied at run time through the control ids.
 */
#include "resources/quotes_window.h"

#include "platform/resource.h"

namespace {

// LVS_SORTASCENDING places an inserted row by its item text, so it may not land at the index asked
// for; code that fills the list has to use the index the insert returns.
const CDialogResource FindQuote({IDD_FIND_QUOTE, 0, 0, 460, 260, "Quotes",
                                 DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                 {
                                     LText("Start", IDC_STATIC, 7, 9, 22, 9),
                                     Control("", IDC_FQ_START, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, 32, 7,
                                             90, 13),
                                     LText("End", IDC_STATIC, 134, 9, 18, 9),
                                     Control("", IDC_FQ_END, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, 155, 7,
                                             90, 13),
                                     Control("", IDC_FQ_LIST, CtlKind::ListView,
                                             LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER |
                                                 WS_TABSTOP,
                                             7, 26, 446, 200),
                                     LText("Left mouse click to Edit, Right mouse click for more menu options.", IDC_FQ_HINT,
                                           7, 236, 300, 9),
                                     DefPushButton("OK", IDOK, 393, 232, 60, 18, WS_TABSTOP),
                                 }});

}  // namespace
