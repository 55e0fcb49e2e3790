/*
 * Describes the low inventory window as one constant built at program start; the constant is local
 * to this source, so only the number IDD_LOW_QTY can identify it elsewhere. The three check boxes
 * have no text in the template. The list sorts rows by their first column as they are inserted, so
 * a row may land at another index than the one asked for.
 */
#include "resources/low_qty.h"

#include "platform/resource.h"

namespace {

// Windows paints nothing on an owner-drawn button: the caption in the template stays invisible
// unless the window draws it in answer to WM_DRAWITEM.
constexpr DWORD kPictureButton = BS_OWNERDRAW | WS_TABSTOP;

// The list holds the seven columns (93 + 200 + 5 x 51 pixels) with room for the scroll bar.
const CDialogResource LowQty(
    {IDD_LOW_QTY, 0, 0, 403, 262, "Low Inventory Check", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
     "MS Sans Serif", 8, 0,
     {
         AutoCheckBox("", IDC_LQ_BELOW_QTY, 7, 9, 190, 10, WS_TABSTOP),
         EditText(IDC_LQ_QTY, 200, 7, 40, 13, ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP),
         AutoCheckBox("", IDC_LQ_BELOW_POINT, 7, 25, 190, 10, WS_TABSTOP),
         AutoCheckBox("", IDC_LQ_BELOW_DAYS, 7, 41, 190, 10, WS_TABSTOP),
         EditText(IDC_LQ_DAYS, 200, 39, 40, 13, ES_AUTOHSCROLL | ES_RIGHT | ES_NUMBER | WS_BORDER | WS_TABSTOP),
         Control("Search", IDC_LQ_SEARCH, CtlKind::Button, kPictureButton | BS_DEFPUSHBUTTON, 252, 7, 46, 20),
         Control("Print", IDC_LQ_PRINT, CtlKind::Button, kPictureButton, 302, 7, 46, 20),
         Control("Done", IDOK, CtlKind::Button, kPictureButton, 352, 7, 46, 20),
         Control("", IDC_LQ_LIST, CtlKind::ListView,
                 LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_TABSTOP, 7, 58,
                 391, 197),
     },
     WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE});

}  // namespace
