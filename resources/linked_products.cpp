// "Define Bulk Product" and "Define a Case" show two columns, the first product left and the
// second right; "Define Combo Kits" shows the first column alone, with "Choose Parts".
#include "resources/linked_products.h"

#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/menus.h"

namespace {

using Controls = std::vector<CControlTemplate>;

// CBS_SORT puts the rows in alphabetical order, so a row's index says nothing about the order of
// adding.
constexpr DWORD kLookup = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kText = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kNumber = ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP;
// A 13-high box and a gap of 4.
constexpr int kRow = 17;

// The label starts empty and has its own id, so its text has to come at run time. It sits 2 lower
// than the box to line up with the text inside, and its width of 50 leaves 2 units before the box.
void Field(Controls& c, int labelId, int boxId, int x, int y, int boxWidth, DWORD style = kText) {
    c.push_back(LText("", labelId, x, y + 2, 50, 8));
    c.push_back(EditText(boxId, x + 52, y, boxWidth, 13, style));
}

// The first product's boxes from top: item number, UPC, description, price, cost, stock.
void FirstColumn(Controls& c, int x, int y) {
    // With y = 18, as both callers pass, the rows start at 18, 35, 52, 69, 86 and 103; the last
    // ends at 116, inside the group box that ends at 123.
    Field(c, IDC_LP_ITEM1_LABEL, IDC_LP_ITEM1, x, y, 90);
    Field(c, IDC_LP_UPC1_LABEL, IDC_LP_UPC1, x, y + kRow, 90);
    Field(c, IDC_LP_DESC1_LABEL, IDC_LP_DESC1, x, y + 2 * kRow, 130);
    Field(c, IDC_LP_PRICE1_LABEL, IDC_LP_PRICE1, x, y + 3 * kRow, 60, kNumber);
    Field(c, IDC_LP_COST_LABEL, IDC_LP_COST, x, y + 4 * kRow, 60, kNumber);
    Field(c, IDC_LP_STOCK_LABEL, IDC_LP_STOCK, x, y + 5 * kRow, 60, kNumber);
}

// The four combos shared by the products, from y down.
void Combos(Controls& c, int x, int y) {
    const char* labels[4] = {"Dept", "Category", "Supplier", "Tax"};
    const int ids[4] = {IDC_LP_DEPT, IDC_LP_CATEGORY, IDC_LP_SUPPLIER, IDC_LP_TAX};
    for (int i = 0; i < 4; ++i) {
        c.push_back(LText(labels[i], IDC_STATIC, x, y + i * kRow + 2, 50, 8));
        // The tax combo, i == 3, goes without CBS_SORT: its row index is the tax code, so the rows
        // have to stay in the order they are added.
        c.push_back(ComboBox(ids[i], x + 52, y + i * kRow, 130, 120,
                             i == 3 ? CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP : kLookup));
    }
}

// Builds both two-column dialogs, which differ in the three texts passed in and share their
// control ids. The second column is the first moved 203 to the right, but without cost and stock:
// the units box takes the row where the first has its cost.
Controls Pair(const char* firstGroup, const char* secondGroup, const char* unitsLabel) {
    Controls c;
    c.push_back(GroupBox(firstGroup, IDC_STATIC, 7, 5, 196, 118));
    FirstColumn(c, 13, 18);
    c.push_back(GroupBox(secondGroup, IDC_STATIC, 210, 5, 196, 118));
    Field(c, IDC_LP_ITEM2_LABEL, IDC_LP_ITEM2, 216, 18, 90);
    Field(c, IDC_LP_UPC2_LABEL, IDC_LP_UPC2, 216, 18 + kRow, 90);
    Field(c, IDC_LP_DESC2_LABEL, IDC_LP_DESC2, 216, 18 + 2 * kRow, 130);
    Field(c, IDC_LP_PRICE2_LABEL, IDC_LP_PRICE2, 216, 18 + 3 * kRow, 60, kNumber);
    c.push_back(LText(unitsLabel, IDC_STATIC, 216, 18 + 4 * kRow + 2, 70, 8));
    // The units label is 70 wide instead of Field's 50, so its box starts at 216 + 72 = 288.
    c.push_back(EditText(IDC_LP_UNITS, 288, 18 + 4 * kRow, 40, 13, kNumber));
    Combos(c, 13, 130);
    c.push_back(PushButton("Save", IDC_LP_SAVE, 290, 150, 56, 16, WS_TABSTOP));
    c.push_back(DefPushButton("Done", IDOK, 350, 150, 56, 16, WS_TABSTOP));
    return c;
}

// Reuses the first column and the combos, so those ids are the same as in Pair; the second
// product's ids and the units box do not exist in this dialog.
Controls Kit() {
    Controls c;
    c.push_back(GroupBox("Kit", IDC_STATIC, 7, 5, 196, 118));
    FirstColumn(c, 13, 18);
    c.push_back(PushButton("Choose Parts", IDC_LP_CHOOSE_PARTS, 210, 18, 70, 16, WS_TABSTOP));
    Combos(c, 13, 130);
    c.push_back(PushButton("Save", IDC_LP_SAVE, 210, 170, 56, 16, WS_TABSTOP));
    c.push_back(DefPushButton("Done", IDOK, 270, 170, 56, 16, WS_TABSTOP));
    return c;
}

constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const CDialogResource Bulk({IDD_PRODUCT_BULK, 0, 0, 413, 204, "Define Bulk Product", kStyle, "MS Sans Serif", 8,
                            IDR_PRODUCT_MENU, Pair("Bulk", "Portion", "Portions in Bulk:")});
const CDialogResource Case({IDD_PRODUCT_CASE, 0, 0, 413, 204, "Define a Case", kStyle, "MS Sans Serif", 8,
                            IDR_PRODUCT_MENU, Pair("Case", "Single", "Singles in Case:")});
const CDialogResource Kits({IDD_PRODUCT_KITS, 0, 0, 333, 204, "Define Combo Kits", kStyle, "MS Sans Serif", 8,
                            IDR_PRODUCT_MENU, Kit()});

}  // namespace
