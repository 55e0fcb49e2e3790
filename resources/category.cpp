/*
 * Builds the templates of two windows during static initialisation: a list editor with its fields,
 * and a pair of lists side by side. Two functions fill a vector of controls in creation order,
 * which is also the tab order, and each vector goes straight into a static CDialogResource.
 * Positions are dialog units worked out from a few constants, so the editor's height follows from
 * its row height.
 */
#include "resources/category.h"

#include <vector>

#include "platform/resource.h"

namespace {

using Controls = std::vector<CControlTemplate>;

constexpr DWORD kListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;
// Row n has its box at kRowTop + n * kRow, from 121, five units under the list, to 166 for row 3;
// its label sits two units lower to line up with the text.
constexpr int kRowTop = 121, kRow = 15, kLabelWidth = 80, kFieldX = 88;

Controls EditorControls() {
    Controls c;
    c.push_back(Control("", IDC_CAT_LIST, CtlKind::ListView, kListStyle, 0, 0, 265, 116));
    c.push_back(LText("Description", IDC_CAT_NAME_LABEL, 6, kRowTop + 2, kLabelWidth, 8));
    c.push_back(EditText(IDC_CAT_NAME, kFieldX, kRowTop, 170, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(LText("File name of Picture", IDC_CAT_TEXT_LABEL, 6, kRowTop + kRow + 2, kLabelWidth, 8));
    c.push_back(EditText(IDC_CAT_TEXT, kFieldX, kRowTop + kRow, 170, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(LText("Price +", IDC_CAT_VALUE_LABEL, 6, kRowTop + 2 * kRow + 2, kLabelWidth, 8));
    c.push_back(EditText(IDC_CAT_VALUE, kFieldX, kRowTop + 2 * kRow, 70, 13, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP));
    c.push_back(LText("Number2", IDC_CAT_COMBO_LABEL, 6, kRowTop + 3 * kRow + 2, kLabelWidth, 8));
    // The height of 100 includes the dropped-down list, not just the closed box.
    c.push_back(ComboBox(IDC_CAT_COMBO, kFieldX, kRowTop + 3 * kRow, 120, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    c.push_back(CText("", IDC_CAT_NOTE, 4, kRowTop + 4 * kRow + 2, 257, 18));
    // The buttons start at 121 + 60 + 24 = 205 and end at 221; the window's height, 121 + 60 + 44
    // = 225, leaves four units below. A new row means raising the 4 here, in the note above and in
    // the template.
    const int y = kRowTop + 4 * kRow + 24;
    c.push_back(PushButton("Sort", IDC_CAT_SORT, 4, y, 48, 16, WS_TABSTOP));
    c.push_back(PushButton("New", IDC_CAT_NEW, 57, y, 48, 16, WS_TABSTOP));
    // Save is the default button, so Enter in a text field presses Save and not OK.
    c.push_back(DefPushButton("Save", IDC_CAT_SAVE, 110, y, 48, 16, WS_TABSTOP));
    c.push_back(PushButton("Delete", IDC_CAT_DELETE, 163, y, 48, 16, WS_TABSTOP));
    c.push_back(PushButton("OK", IDOK, 216, y, 46, 16, WS_TABSTOP));
    return c;
}

Controls SortControls() {
    Controls c;
    c.push_back(Control("", IDC_SORT_DEPTS, CtlKind::ListView, kListStyle, 4, 4, 130, 170));
    c.push_back(Control("", IDC_SORT_CATS, CtlKind::ListView, kListStyle, 140, 4, 130, 170));
    c.push_back(CText("Left mouse click to move down and right to move up.", IDC_SORT_HINT, 4, 180, 266, 9));
    c.push_back(DefPushButton("OK", IDOK, 110, 194, 56, 22, WS_TABSTOP));
    return c;
}

const CDialogResource Category({IDD_CATEGORY, 0, 0, 265, kRowTop + 4 * kRow + 44, "Add or Edit",
                                DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                EditorControls()});
const CDialogResource CategorySort({IDD_CATEGORY_SORT, 0, 0, 274, 220, "Sort",
                                    DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                    0, SortControls()});

}  // namespace
