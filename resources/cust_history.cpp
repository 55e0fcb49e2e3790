/*
 * Describes the history window as one static template: four figures on top, a narrow list of sales
 * beside a wide list of lines, and a row of buttons beneath. The figures and both lists are
 * created empty.
 */
#include "resources/cust_history.h"

#include "platform/resource.h"

namespace {

// BS_OWNERDRAW leaves the painting to the window's code, so the captions below do not show by
// themselves.
constexpr DWORD kPictureButton = BS_OWNERDRAW | WS_TABSTOP;
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// The left list ends at 107 and the right one runs from 112 to 413; the figures and buttons keep
// to the same edges, so move them together.
const CDialogResource CustHistory(
    {IDD_CUST_HISTORY, 0, 0, 420, 232, "Customer History - Click to View - Dbl Click to Open",
     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, "MS Sans Serif", 8, 0,
     {
         LText("", IDC_CH_BALANCE, 7, 5, 100, 9),
         LText("", IDC_CH_COUNT, 112, 5, 96, 9),
         LText("", IDC_CH_TOTAL, 212, 5, 100, 9),
         LText("", IDC_CH_AVERAGE, 316, 5, 97, 9),
         Control("", IDC_CH_SALES, CtlKind::ListView, kList, 7, 17, 100, 186),
         Control("", IDC_CH_LINES, CtlKind::ListView, kList, 112, 17, 301, 186),
         Control("Copy", IDC_CH_COPY, CtlKind::Button, kPictureButton, 7, 209, 48, 17),
         Control("New", IDC_CH_NEW, CtlKind::Button, kPictureButton, 59, 209, 48, 17),
         Control("Up", IDC_CH_UP, CtlKind::Button, kPictureButton, 112, 209, 48, 17),
         Control("Down", IDC_CH_DOWN, CtlKind::Button, kPictureButton, 164, 209, 48, 17),
         Control("OK", IDOK, CtlKind::Button, kPictureButton | BS_DEFPUSHBUTTON, 313, 209, 48, 17),
         Control("Cancel", IDCANCEL, CtlKind::Button, kPictureButton, 365, 209, 48, 17),
     },
     WS_EX_TOPMOST});

}  // namespace
