/*
 * Lays out the list of payouts and the window with one payment's details. Both lists have the
 * control number 2408, which works because a number is looked up within its own dialog. The
 * details list has LVS_NOSCROLL, so rows beyond its height could not be reached; more rows need a
 * taller list and window.
 */
#include "resources/payouts.h"

#include "platform/resource.h"

namespace {

// Shared by both windows. WS_SYSMENU gives the close box, which arrives as IDCANCEL even in the
// payouts window, where no button has that number.
constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Windows does not paint an owner-drawn button. The captions given to these buttons stay available
// as window text, but the window's code must draw the pictures.
constexpr DWORD kPictureButton = BS_OWNERDRAW | WS_TABSTOP;

// ---- "Payouts", 370 x 219 ----
const CDialogResource Payouts({IDD_PAYOUTS, 0, 0, 370, 219, "Payouts", kModal, "MS Shell Dlg", 8, 0,
                               {
                                   Control("", IDC_PO_LIST, CtlKind::ListView,
                                           LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
                                           7, 356, 183),
                                   LText("", IDC_PO_RANGE, 7, 200, 236, 9, SS_NOPREFIX),
                                   PushButton("Date Range", IDC_PO_DATE_RANGE, 250, 197, 56, 15, WS_TABSTOP),
                                   DefPushButton("OK", IDOK, 310, 197, 53, 15, WS_TABSTOP),
                               }});

// ---- The payment's details, 226 x 190: both columns side by side and all fifteen rows ----
const CDialogResource DeletePrint({IDD_DELETE_PRINT, 0, 0, 226, 190, "", kModal, "Microsoft Sans Serif", 10, 0,
                                   {
                                       Control("", IDC_DP_LIST, CtlKind::ListView,
                                               LVS_REPORT | LVS_SINGLESEL | LVS_NOSCROLL | LVS_NOSORTHEADER |
                                                   WS_BORDER | WS_TABSTOP,
                                               5, 5, 178, 180),
                                       PushButton("Print", IDC_DP_PRINT, 189, 5, 32, 32, kPictureButton),
                                       PushButton("Delete", IDC_DP_DELETE, 189, 42, 32, 32, kPictureButton),
                                       PushButton("Cancel", IDCANCEL, 189, 153, 32, 32, kPictureButton),
                                   }});

}  // namespace
