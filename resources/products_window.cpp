/*
 * Builds the product list window, its column chooser, its menu bar and the popup for a row. The
 * search fields sit in a grid of four columns and four rows: Label(), Edit() and Lookup() turn a
 * column and row into a position through the tables, so a label and its field line up when they
 * are given the same pair. The dialog names its menu by id, not by object, so the menu can be
 * defined after it. Command ids are the link between the menus and the code that acts on them.
 */
#include "resources/products_window.h"

#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/menus.h"

namespace {

using Controls = std::vector<CControlTemplate>;

// With BS_OWNERDRAW the system paints nothing on the button, neither frame nor caption; the dialog
// has to draw it when asked.
constexpr DWORD kIconButton = BS_OWNERDRAW | WS_TABSTOP;
constexpr DWORD kLookup = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// The first three field columns end 5 units before the next label: column 0 ends at 48 + 72 = 120
// and column 1 starts at 125. Column 3 ends at 490 in a window 495 wide. Moving or widening one
// column means checking its neighbour.
constexpr int kLabelX[4] = {4, 125, 243, 370};
constexpr int kFieldX[4] = {48, 170, 293, 416};
constexpr int kFieldWidth[4] = {72, 68, 72, 74};
// Fields are 12 high, so the last row ends at 108, above the list at 113.
constexpr int kRowY[4] = {48, 64, 80, 96};

// Caption is the button's own text, which an owner-drawn button does not show by itself; Below is
// the visible text under it. They can differ, as in "Done" above "Exit".
struct CIconButton {
    int Id;
    int X;
    const char* Caption;
    const char* Below;
};
// The buttons stand 56 units apart. The last one carries IDOK, so leaving by it reaches the dialog
// as the standard OK command.
const CIconButton kButtons[] = {
    {IDC_PW_SEARCH, 9, "Search", "Search"},        {IDC_PW_LIST_ALL, 65, "List All", "List All"},
    {IDC_PW_CLEAR, 121, "Clear", "Clear"},         {IDC_PW_NEW, 177, "New Product", "New"},
    {IDC_PW_EDIT, 233, "Edit", "Edit"},            {IDC_PW_DELETE, 289, "Delete", "Delete"},
    {IDC_PW_PRINT, 345, "Print", "Print"},         {IDC_PW_SEE_MORE, 401, "See More", "More"},
    {IDOK, 457, "Done", "Exit"},
};

// The width is what lies between label and field, less 2: column 0 gives 48 - 4 - 2 = 42. A longer
// text wraps out of the 8-unit height and is lost.
CControlTemplate Label(const std::string& text, int id, int column, int row) {
    return LText(text, id, kLabelX[column], kRowY[row] + 2, kFieldX[column] - kLabelX[column] - 2, 8);
}
CControlTemplate Edit(int id, int column, int row) {
    return EditText(id, kFieldX[column], kRowY[row], kFieldWidth[column], 12, ES_AUTOHSCROLL | WS_TABSTOP);
}
// The 120 is the height of the opened list. The style can be replaced for a box that must not be
// sorted.
CControlTemplate Lookup(int id, int column, int row, DWORD style = kLookup) {
    return ComboBox(id, kFieldX[column], kRowY[row], kFieldWidth[column], 120, style);
}

Controls ProductsControls() {
    Controls c;
    for (const CIconButton& b : kButtons) {
        c.push_back(PushButton(b.Caption, b.Id, b.X, 4, 29, 25, kIconButton));
        // Starts 5 units to the left and is 39 wide against the button's 29, which centres the
        // text under the button.
        c.push_back(CText(b.Below, IDC_STATIC, b.X - 5, 31, 39, 8));
    }
    c.push_back(Label("Item#", IDC_PW_ITEM_LABEL, 0, 0));
    c.push_back(Edit(IDC_PW_ITEM, 0, 0));
    c.push_back(Label("Department", IDC_PW_DEPT_LABEL, 1, 0));
    c.push_back(Lookup(IDC_PW_DEPT, 1, 0));
    c.push_back(Label("Size", IDC_PW_SIZE_LABEL, 2, 0));
    c.push_back(Lookup(IDC_PW_SIZE, 2, 0));
    // IDC_STATIC is shared by several controls, so this label cannot be singled out by id. Labels
    // with an id of their own can be reworded while the window is open.
    c.push_back(Label("Qty Search", IDC_STATIC, 3, 0));
    c.push_back(Edit(IDC_PW_LOW_QTY, 3, 0));

    c.push_back(Label("Description", IDC_PW_DESC_LABEL, 0, 1));
    c.push_back(Edit(IDC_PW_DESC, 0, 1));
    c.push_back(Label("Category", IDC_PW_CATEGORY_LABEL, 1, 1));
    c.push_back(Lookup(IDC_PW_CATEGORY, 1, 1));
    c.push_back(Label("Color", IDC_PW_COLOR_LABEL, 2, 1));
    c.push_back(Lookup(IDC_PW_COLOR, 2, 1));
    c.push_back(Label("Change All", IDC_STATIC, 3, 1));
    c.push_back(Edit(IDC_PW_CHANGE_ALL, 3, 1));

    c.push_back(Label("UPC", IDC_PW_UPC_LABEL, 0, 2));
    c.push_back(Edit(IDC_PW_UPC, 0, 2));
    c.push_back(Label("Supplier", IDC_PW_SUPPLIER_LABEL, 1, 2));
    c.push_back(Lookup(IDC_PW_SUPPLIER, 1, 2));
    // The caption and the id differ here, as they do for "Author", "Feature" and "Edition" below;
    // code must go by the id.
    c.push_back(Label("Binding", IDC_PW_STYLE_LABEL, 2, 2));
    c.push_back(Lookup(IDC_PW_STYLE, 2, 2));
    // The only field of the grid without a label. It leaves out CBS_SORT, so its entries keep the
    // order in which they are added.
    c.push_back(Lookup(IDC_PW_STOCK, 3, 2, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));

    c.push_back(Label("Author", IDC_PW_CUSTOM1_LABEL, 0, 3));
    c.push_back(Edit(IDC_PW_CUSTOM1, 0, 3));
    c.push_back(Label("Feature", IDC_PW_CUSTOM2_LABEL, 1, 3));
    c.push_back(Edit(IDC_PW_CUSTOM2, 1, 3));
    c.push_back(Label("Edition", IDC_PW_EXTRA_LABEL, 2, 3));
    c.push_back(Lookup(IDC_PW_EXTRA, 2, 3));
    c.push_back(Label("Location", IDC_PW_LOCATION_LABEL, 3, 3));
    c.push_back(Lookup(IDC_PW_LOCATION, 3, 3));

    // LVS_SORTASCENDING places rows by the text of their first column, so a row's position is not
    // the order of insertion and later cells need the index that the insertion returned.
    // LVS_NOSORTHEADER stops the headings from acting as buttons, so a left click on one does not
    // report a column click.
    c.push_back(Control("", IDC_PW_LIST, CtlKind::ListView,
                        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_NOSORTHEADER |
                            WS_BORDER | WS_TABSTOP,
                        2, 113, 491, 203));
    return c;
}

const CDialogResource Products({IDD_PRODUCTS, 0, 0, 495, 318, "Products",
                                DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                IDR_PRODUCTS_MENU, ProductsControls()});

Controls ColumnControls() {
    Controls c;
    // Fills downwards, eleven boxes to a column: n = 13 is column 1, row 2, at x = 107, y = 33.
    // Three columns fit the width of 314, so more than 33 boxes would run out of the window. The
    // captions start empty.
    for (int n = 0; n < kPcBoxes; ++n)
        c.push_back(AutoCheckBox("", IDC_PC_FIRST_BOX + n, 7 + (n / 11) * 100, 7 + (n % 11) * 13, 95, 10, WS_TABSTOP));
    // Below the eleventh row, which ends at 147, so it stays clear of a full third column.
    c.push_back(DefPushButton("OK", IDOK, 257, 150, 50, 14));
    return c;
}

const CDialogResource ProductColumns({IDD_PRODUCT_COLUMNS, 0, 0, 314, 171, "Hide These Fields",
                                      DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif",
                                      8, 0, ColumnControls()});

// The text after a tab is only shown at the right of the item; it does not make the key work,
// which needs separate handling. A doubled ampersand shows as one. The four items called "Extra"
// differ only in their ids, which run downwards from 33129 to 33126, so their order here matters
// to anyone matching them with fields.
const CMenuResource ProductsMenu(IDR_PRODUCTS_MENU, {
    Popup("File", {
        MenuItem("Delete All Products", ID_PW_DELETE_ALL),
        MenuItem("Delete Listed Products", ID_PW_DELETE_LISTED),
        MenuSeparator(),
        Later("Import Products", 33046),
        Later("Export Products", 33007),
        Later("Export Products in List", 33276),
        Later("Export Label Fields (List)", 33016),
        MenuSeparator(),
        MenuItem("Print Products List", ID_PW_PRINT_LIST),
        MenuItem("Print Products List - No Price", ID_PW_PRINT_LIST_NO_PRICE),
        MenuItem("Print Products Stock List", 33164),
        MenuSeparator(),
        NoAction("Choose Product Label Printer...", 33268),
        MenuItem("Product Label Layout", 33271),
        MenuItem("Print Product Labels", ID_PW_PRINT_LABELS),
    }),
    Popup("Edit", {
        MenuItem("Hide Product\tCtrl+H", ID_PW_HIDE_PRODUCT),
        MenuItem("Duplicate\tCtrl+D", ID_PW_DUPLICATE),
    }),
    Popup("Settings", {
        MenuItem("Supplier", 33049),
        MenuItem("Categories", 33050),
        MenuItem("Departments", 33051),
        MenuSeparator(),
        MenuItem("Product Size", 33052),
        MenuItem("Product Color", 33053),
        MenuItem("Product Style", 33054),
        MenuItem("Product Extra", 33055),
        MenuItem("Extra", 33129),
        MenuItem("Extra", 33128),
        MenuItem("Extra", 33127),
        MenuItem("Extra", 33126),
        MenuSeparator(),
        MenuItem("Club Discounts", 33056),
        MenuItem("Currency && Terminology", 32990),
    }),
    Popup("Change", {
        MenuItem("Add to All Listed Qty from Change All", 32856),
        MenuItem("Add to All Listed Costs from Change All", 32857),
        MenuItem("Add to All Listed Ship Cost from Change All", 33012),
        MenuItem("Add to All Listed Price from Change All", 32858),
        MenuSeparator(),
        MenuItem("Fill All Listed Costs with Change All", 32852),
        MenuItem("Fill All Listed Supplier with Change All", 32848),
        MenuItem("Fill All Listed Categories with Change All", 32890),
        MenuItem("Fill All Listed Departments with Change All", 32945),
        MenuItem("Fill All Listed Prices with Change All", 33178),
        MenuItem("Fill All Listed Qty with Change All", 32855),
        MenuItem("Fill All Listed Sale% with Change All", 32869),
        MenuItem("Fill All Listed Ship Cost with Change All", 33010),
        MenuSeparator(),
        MenuItem("Multiply All Listed Costs by % from Change All", 32853),
        MenuItem("Multiply All Listed Price by % from Change All", 32854),
        MenuItem("Multiply All Listed Ship Cost by % from Change All", 33013),
        MenuSeparator(),
        NoAction("Short Cut - Use Right Mouse Button on Columns", 32900),  // a hint, no command
    }),
    Popup("Remote", {
        NoAction("Settings", 33323),
        NoAction("Store Reports", 33327),
        MenuSeparator(),
        MenuItem("List Updated Products", 33317),
        MenuItem("List Non-Updated Products", 33320),
        MenuItem("Send Products in List to Stores", 33316),
        MenuSeparator(),
        MenuItem("Set Update Flag\tCtrl-S", 33318),
        MenuItem("Set Update Flag to All Listed", 33325),
        MenuItem("Clear Update Flag\tCtrl-A", 33319),
        MenuItem("Clear Update Flag to All Listed", 33326),
        MenuSeparator(),
        MenuItem("Send Inventory Report", 33333),
        MenuItem("Send Today's Sales Report", 33329),
        MenuItem("Send Sales Summary Report", 33331),
        MenuItem("Check For Product Updates", 33321),
        MenuItem("Exchange Activity", 33336),
    }),
    Popup("Tools", {
        MenuItem("Define Product && Case", 33223),
        MenuItem("Define Product && Bulk Supply", 33224),
        MenuItem("Define Product Kits", 33225),
        MenuSeparator(),
        Later("Recipe", 33367),
        NoAction("Inventory Check", 33071),
        MenuItem("Set Avg Cost to Cost", 33170),
        MenuItem("Show / Hide more fields", ID_PW_SHOW_HIDE),
        MenuSeparator(),
        MenuItem("New Matrix", ID_PW_NEW_MATRIX),
        MenuItem("List Matrix", ID_PW_LIST_MATRIX),
    }),
});

// The items sit inside one popup because a context menu is shown from a submenu, not from the bar
// itself. "Duplicate" reuses the id from the Edit menu and so gives the same command, while "Hide
// Product" has a separate id name from the one in the Edit menu.
const CMenuResource RowPopup(IDR_PRODUCT_ROW_POPUP, {
    Popup("Product", {
        MenuItem("Edit Product", ID_PW_EDIT_PRODUCT),
        MenuItem("Delete Product", ID_PW_DELETE_PRODUCT),
        MenuItem("Hide Product", ID_PW_HIDE_ROW),
        MenuItem("Duplicate", ID_PW_DUPLICATE),
    }),
});

}  // namespace
