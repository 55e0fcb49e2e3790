/*
 * Describes the customer search window as one static template: a search box, a drop-down of names
 * and a list on the left, with buttons and notes in a column on the right.
 */
#include "resources/customer_find.h"

#include "platform/resource.h"

namespace {

constexpr DWORD kPictureButton = BS_OWNERDRAW | WS_TABSTOP;
// The list ends at 309 and the column at 316 + 61 = 377, which leaves seven units on either side
// of the column.
constexpr int kSide = 316;  // the column of buttons and notes right of the list

// SS_NOTIFY lets the keyboard picture report clicks, as a static control is otherwise silent.
// CBS_SORT and LVS_SORTASCENDING order the entries by text, so an entry's index does not tell when
// it was added.
const CDialogResource CustomerFind(
    {IDD_CUSTOMER_FIND, 0, 0, 384, 214, "Select Customer", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     "MS Sans Serif", 8, 0,
     {
         EditText(IDC_CF_SEARCH, 7, 7, 264, 14, ES_AUTOHSCROLL | WS_TABSTOP),
         Control("", IDC_CF_KEYBOARD, CtlKind::Static, SS_ICON | SS_CENTERIMAGE | SS_NOTIFY, 277, 5, 32, 18),
         ComboBox(IDC_CF_NAMES, 7, 27, 302, 160, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
         Control("", IDC_CF_LIST, CtlKind::ListView,
                 LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_TABSTOP, 7, 46,
                 302, 161),
         Control("Customer?", IDC_CF_NEW, CtlKind::Button, kPictureButton, kSide, 7, 61, 40),
         CText("", IDC_CF_NEW_LABEL, kSide, 49, 61, 9),
         LText("", IDC_CF_FIELDS, kSide, 66, 61, 36),
         LText("Scan drivers license for Age", IDC_CF_LICENCE, kSide, 108, 61, 18),
         CText("", IDC_CF_AGE, kSide, 128, 61, 12),
         Control("Cancel", IDCANCEL, CtlKind::Button, kPictureButton, kSide, 167, 61, 40),
     }});

}  // namespace
