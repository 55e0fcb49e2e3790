/*
 * Describes the activity log window as one constant dialog template, built during static
 * initialisation. The ids come from the header, so the window's code finds its controls by them
 * and not by their position in the list. Positions and sizes are in dialog units with a margin of
 * 7: the list ends at 7 + 372 = 379, which is 386 - 7, and the record box and OK end there too.
 */
#include "resources/activity_log.h"

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDay = DTS_SHORTDATEFORMAT | WS_TABSTOP;
// LVS_SHOWSELALWAYS keeps the selected row marked when the focus moves to a filter or a button.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// 386 x 262: the three filters across the top, the list under them, Print and OK at the foot.
const CDialogResource ActivityLog({IDD_ACTIVITY_LOG, 0, 0, 386, 262, "Activity Log", kModal, "MS Sans Serif", 8, 0,
                                   {
                                       Control("", IDC_AL_DAY, CtlKind::DateTime, kDay, 7, 7, 90, 14),
                                       RText("Filter", IDC_AL_FILTER_LABEL, 106, 10, 26, 9),
                                       ComboBox(IDC_AL_FILTER, 136, 7, 120, 200, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                                       RText("Record#", IDC_AL_RECORD_LABEL, 278, 10, 40, 9),
                                       EditText(IDC_AL_RECORD, 322, 7, 57, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                                       Control("", IDC_AL_LIST, CtlKind::ListView, kList, 7, 28, 372, 206),
                                       PushButton("Print", IDC_AL_PRINT, 7, 241, 50, 14, WS_TABSTOP),
                                       DefPushButton("OK", IDOK, 329, 241, 50, 14, WS_TABSTOP),
                                   }});

}  // namespace
