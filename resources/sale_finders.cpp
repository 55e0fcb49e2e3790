/*
 * Defines the templates of three dialogs, each built around a report-style list. One puts search
 * fields above its list and search buttons below, one adds two picture buttons, and one sets the
 * list between a label and a hint. They share the dialog and list styles below and are constructed
 * from their control lists during static initialization. Each has a button with IDCANCEL, the id
 * that Esc also sends.
 */
#include "resources/sale_finders.h"

#include "platform/resource.h"

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// LVS_SHOWSELALWAYS keeps the selected row marked when the focus moves to a button or a field.
constexpr DWORD kListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
// CBS_SORT places an added string alphabetically, so its index is the one CB_ADDSTRING returns,
// not the count of strings added before. The Type list leaves the style out and keeps its entries
// in the order added.
constexpr DWORD kSortedList = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;

// The default button is Search and not an IDOK button, so Enter in a field sends IDC_FO_SEARCH.
// The combo boxes' height of 120 includes the dropped list.
const CDialogResource FindOpenSales({IDD_FIND_OPEN_SALES, 0, 0, 520, 300, "Find Open Sales", kDialogStyle, "MS Sans Serif", 8, 0,
                                     {
                                         LText("Cashier", IDC_STATIC, 7, 9, 40, 9),
                                         ComboBox(IDC_FO_CASHIER, 50, 7, 90, 120, kSortedList),
                                         LText("Staff", IDC_FO_STAFF_LABEL, 150, 9, 40, 9),
                                         ComboBox(IDC_FO_STAFF, 193, 7, 90, 120, kSortedList),
                                         LText("Type", IDC_STATIC, 293, 9, 24, 9),
                                         ComboBox(IDC_FO_TYPE, 320, 7, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                                         LText("Record#", IDC_STATIC, 410, 9, 34, 9),
                                         EditText(IDC_FO_RECORD, 447, 7, 66, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                         Control("", IDC_FO_LIST, CtlKind::ListView, kListStyle, 7, 26, 506, 242),
                                         DefPushButton("Search", IDC_FO_SEARCH, 7, 276, 60, 18, WS_TABSTOP),
                                         PushButton("Today's Sales", IDC_FO_TODAY, 73, 276, 60, 18, WS_TABSTOP),
                                         PushButton("Clear", IDC_FO_CLEAR, 139, 276, 60, 18, WS_TABSTOP),
                                         PushButton("Cancel", IDCANCEL, 453, 276, 60, 18, WS_TABSTOP),
                                     }});

// BS_OWNERDRAW makes the parent window paint both buttons on WM_DRAWITEM, so their captions are
// empty and the ids IDOK and IDCANCEL tell them apart.
const CDialogResource SelectSale({IDD_SELECT_SALE, 0, 0, 420, 290, "Select Sale", kDialogStyle, "MS Sans Serif", 8, 0,
                                  {
                                      Control("", IDC_SM_LIST, CtlKind::ListView, kListStyle, 7, 7, 406, 240),
                                      Control("", IDOK, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 7, 254, 60, 30),
                                      Control("", IDCANCEL, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 353, 254, 60, 30),
                                  }});

// The label above the list starts empty and has its own id, so its text can be set at run time.
const CDialogResource FindItemInSale({IDD_FIND_ITEM_IN_SALE, 0, 0, 300, 250, "Find Item in Sale", kDialogStyle, "MS Sans Serif", 8, 0,
                                      {
                                          LText("", IDC_FI_LABEL, 7, 7, 286, 10),
                                          Control("", IDC_FI_LIST, CtlKind::ListView, kListStyle, 7, 20, 286, 196),
                                          LText("Click to open in sales screen.", IDC_FI_HINT, 7, 230, 200, 9),
                                          PushButton("Close", IDCANCEL, 233, 226, 60, 18, WS_TABSTOP),
                                      }});

}  // namespace
