/*
 * Lays out a product search window: a row of buttons, a grid of filter fields, a hint and a result
 * list, with a small print menu. Three helpers turn a column and a row into coordinates by way of
 * shared position tables, so FinderControls names grid cells instead of positions. The dialog and
 * its menu are separate constant objects joined by the number IDR_LIST_DB_MENU, and both are built
 * at static initialization.
 */
#include "resources/list_db.h"

#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/menus.h"

namespace {

using Controls = std::vector<CControlTemplate>;

constexpr DWORD kIconButton = BS_OWNERDRAW | WS_TABSTOP;
constexpr DWORD kLookup = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// Columns and rows of the grid both count from 0 to 3. A field in column 0 ends at 48 + 72 = 120,
// just before the labels of column 1 at 125, so widening a field means moving the columns after
// it.
constexpr int kLabelX[4] = {4, 125, 243, 370};
constexpr int kFieldX[4] = {48, 170, 293, 416};
constexpr int kFieldWidth[4] = {72, 68, 72, 74};
constexpr int kRowY[4] = {34, 50, 66, 82};

struct CFinderButton {
    int Id;
    const char* Caption;
    DWORD Style;
};
const CFinderButton kButtons[] = {
    {IDC_LD_SEARCH, "Search  F6", kIconButton | BS_DEFPUSHBUTTON}, {IDC_LD_QUICK_ADD, "Quick Add", kIconButton},
    {IDC_LD_LIST_ALL, "List All  F5", WS_TABSTOP},                {IDC_LD_CLEAR, "Clear  F7", WS_TABSTOP},
    {IDC_LD_SEE_MORE, "See More", WS_TABSTOP},                    {IDC_LD_ALTERNATES, "Alternates", WS_TABSTOP},
    {IDCANCEL, "Cancel  (Esc)", WS_TABSTOP},
};

// The width is the space up to the field less 2: in column 0, 48 - 4 - 2 = 42. The label sits 2
// lower than the field to line up with the text inside.
CControlTemplate Label(const std::string& text, int id, int column, int row) {
    return LText(text, id, kLabelX[column], kRowY[row] + 2, kFieldX[column] - kLabelX[column] - 2, 8);
}
CControlTemplate Edit(int id, int column, int row) {
    return EditText(id, kFieldX[column], kRowY[row], kFieldWidth[column], 12, ES_AUTOHSCROLL | WS_TABSTOP);
}
// The height of 120 includes the dropped list, which is why it may exceed the 16 units between
// rows.
CControlTemplate Lookup(int id, int column, int row, DWORD style = kLookup) {
    return ComboBox(id, kFieldX[column], kRowY[row], kFieldWidth[column], 120, style);
}

Controls FinderControls() {
    Controls c;
    // A button's place follows from its order in kButtons: the seventh starts at 4 + 6 * 70 = 424
    // and ends at 490, in a dialog 495 wide.
    for (size_t i = 0; i < std::size(kButtons); ++i)
        c.push_back(PushButton(kButtons[i].Caption, kButtons[i].Id, 4 + static_cast<int>(i) * 70, 4, 66, 24,
                               kButtons[i].Style));

    c.push_back(Label("Item#", IDC_LD_ITEM_LABEL, 0, 0));
    c.push_back(Edit(IDC_LD_ITEM, 0, 0));
    // The labels have ids of their own, so code can find them and replace the texts given here.
    c.push_back(Label("Author", IDC_LD_CUSTOM1_LABEL, 1, 0));
    c.push_back(Edit(IDC_LD_CUSTOM1, 1, 0));
    c.push_back(Label("Department", IDC_LD_DEPT_LABEL, 2, 0));
    c.push_back(Lookup(IDC_LD_DEPT, 2, 0));
    c.push_back(Label("Edition", IDC_LD_EXTRA_LABEL, 3, 0));
    c.push_back(Lookup(IDC_LD_EXTRA, 3, 0));

    c.push_back(Label("Description", IDC_LD_DESC_LABEL, 0, 1));
    c.push_back(Edit(IDC_LD_DESC, 0, 1));
    c.push_back(Label("Feature", IDC_LD_CUSTOM2_LABEL, 1, 1));
    c.push_back(Edit(IDC_LD_CUSTOM2, 1, 1));
    c.push_back(Label("Size", IDC_LD_SIZE_LABEL, 2, 1));
    c.push_back(Lookup(IDC_LD_SIZE, 2, 1));
    // This list has no label, and it leaves out CBS_SORT, so its rows stay in the order they are
    // added.
    c.push_back(Lookup(IDC_LD_STOCK, 3, 1, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));

    c.push_back(Label("UPC", IDC_LD_UPC_LABEL, 0, 2));
    c.push_back(Edit(IDC_LD_UPC, 0, 2));
    c.push_back(Label("Supplier", IDC_LD_SUPPLIER_LABEL, 1, 2));
    c.push_back(Lookup(IDC_LD_SUPPLIER, 1, 2));
    c.push_back(Label("Color", IDC_LD_COLOR_LABEL, 2, 2));
    c.push_back(Lookup(IDC_LD_COLOR, 2, 2));

    c.push_back(Label("Prompt", IDC_LD_PROMPT_LABEL, 0, 3));
    c.push_back(Edit(IDC_LD_PROMPT, 0, 3));
    c.push_back(Label("Category", IDC_LD_CATEGORY_LABEL, 1, 3));
    c.push_back(Lookup(IDC_LD_CATEGORY, 1, 3));
    c.push_back(Label("Binding", IDC_LD_STYLE_LABEL, 2, 3));
    c.push_back(Lookup(IDC_LD_STYLE, 2, 3));

    c.push_back(LText("To select a product Click the Item# or press F4, use arrow keys, press enter.", IDC_LD_HINT, 4,
                      100, 486, 8));
    // LVS_SORTASCENDING sorts by item text as rows are inserted, so a row can land at another
    // index than the one asked for; fill its other columns by the index that the insertion
    // returns. With LVS_NOSORTHEADER the column headings do not act as buttons.
    c.push_back(Control("", IDC_LD_LIST, CtlKind::ListView,
                        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_NOSORTHEADER |
                            WS_BORDER | WS_TABSTOP,
                        2, 112, 491, 190));
    return c;
}

const CDialogResource ListDB({IDD_LIST_DB, 0, 0, 495, 305, "Find Product Advanced",
                              DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                              IDR_LIST_DB_MENU, FinderControls()});

// The dialog holds just the menu's number, so the two definitions can stand in either order.
const CMenuResource ListDBMenu(IDR_LIST_DB_MENU, {
    Popup("Print", {
        MenuItem("Products List", ID_LD_PRINT_LIST),
        MenuItem("Products List - No Price", ID_LD_PRINT_LIST_NO_PRICE),
    }),
});

}  // namespace
