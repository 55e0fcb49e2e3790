/*
 * Builds the window for adding a product: codes, prices and stock at the upper left, lookup lists
 * below them, custom texts and the picture on the right. Build appends the controls through Field,
 * a label with an edit, and Lookup, a label with a list and an edit for a new name. The order of
 * these calls is also the Tab order.
 */
#include "resources/quick_add.h"

#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

using Controls = std::vector<CControlTemplate>;

// CBS_DROPDOWNLIST allows no typing, which is why each lookup has a separate edit for a name not
// yet in the list.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kNumber = ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP;
constexpr DWORD kText = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr int kRow = 15;
constexpr int kLabelWidth = 50;
// Comes to 59, the same x that Field gives its box when called with x = 7, so lists and edits line
// up.
constexpr int kBoxX = 7 + kLabelWidth + 2;
constexpr int kNewX = 166;       // the new-name edits, beside their combos
constexpr int kRightX = 258;     // the custom texts and the picture
constexpr int kListTop = 152;

// The label sits 2 units lower than the box, so that its text is level with the text inside the
// box.
void Field(Controls& c, const char* label, int labelId, int boxId, int x, int y, int width, DWORD style = kText) {
    c.push_back(LText(label, labelId, x, y + 2, kLabelWidth, 8));
    c.push_back(EditText(boxId, x + kLabelWidth + 2, y, width, 13, style));
}

// A list's label, its combo and the edit for a new name.
void Lookup(Controls& c, const char* label, int labelId, int boxId, int newId, int y) {
    c.push_back(LText(label, labelId, 7, y + 2, kLabelWidth, 8));
    c.push_back(ComboBox(boxId, kBoxX, y, 100, 120, kList));
    c.push_back(EditText(newId, kNewX, y, 82, 13, kText));
}

Controls Build() {
    Controls c;
    Field(c, "Item#", IDC_QA_ITEM_LABEL, IDC_QA_ITEM, 7, 7, 100);
    Field(c, "UPC", IDC_QA_UPC_LABEL, IDC_QA_UPC, 7, 7 + kRow, 100);
    Field(c, "Description", IDC_QA_DESC_LABEL, IDC_QA_DESC, 7, 7 + 2 * kRow, 190);
    for (int k = 0; k < 3; ++k)
        c.push_back(CText("", IDC_QA_PRICE_HEAD1 + k, kBoxX + k * 64, 56, 60, 8));
    c.push_back(LText("Price", IDC_QA_PRICE_LABEL, 7, 68, kLabelWidth, 8));
    // The price ids are not consecutive (1336 is not among them), so they are listed here, unlike
    // the headings, which count up from 1985.
    const int prices[3] = {IDC_QA_PRICE1, IDC_QA_PRICE2, IDC_QA_PRICE3};
    for (int k = 0; k < 3; ++k) c.push_back(EditText(prices[k], kBoxX + k * 64, 66, 60, 13, kNumber));
    Field(c, "Stock", IDC_QA_STOCK_LABEL, IDC_QA_STOCK, 7, 84, 60, kNumber);
    Field(c, "Cost", IDC_QA_COST_LABEL, IDC_QA_COST, 7, 84 + kRow, 60, kNumber);
    Field(c, "Sale%", IDC_QA_SALE_LABEL, IDC_QA_SALE, 7, 84 + 2 * kRow, 60, kNumber);
    c.push_back(LText("Tax", IDC_QA_TAX_LABEL, 132, 86, 30, 8));
    c.push_back(ComboBox(IDC_QA_TAX, 164, 84, 84, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));

    // Ten rows, three fixed lookups and seven modifiers, set the height. The frame spans 141 to
    // 305 and the last edit ends at 300; another lookup needs a larger count here.
    c.push_back(GroupBox("New Entries", IDC_STATIC, kNewX - 4, kListTop - 11, 90, 10 * kRow + 14));
    Lookup(c, "Supplier", IDC_QA_SUPPLIER_LABEL, IDC_QA_SUPPLIER, IDC_QA_NEW_SUPPLIER, kListTop);
    Lookup(c, "Category", IDC_QA_CATEGORY_LABEL, IDC_QA_CATEGORY, IDC_QA_NEW_CATEGORY, kListTop + kRow);
    Lookup(c, "Department", IDC_QA_DEPT_LABEL, IDC_QA_DEPT, IDC_QA_NEW_DEPT, kListTop + 2 * kRow);
    const char* modifiers[7] = {"Size", "Color", "Binding", "Edition", "Condition", "Rating", "FabricType"};
    // The caption and the three id arrays are matched by position. For m = 6, "FabricType" comes
    // at y = 152 + 9 * 15 = 287.
    for (int m = 0; m < 7; ++m)
        Lookup(c, modifiers[m], kQaModifierLabels[m], kQaModifierBoxes[m], kQaNewModifiers[m], kListTop + (3 + m) * kRow);

    const char* customs[8] = {"Author", "Feature", "Publisher", "Pub. Date", "Model", "Artist", "Subject", "Custom 8"};
    // The eighth text is at y = 112; the next two fields continue the column at 127 and 142,
    // ending above the picture at 164.
    for (int i = 0; i < 8; ++i) Field(c, customs[i], kQaCustomLabels[i], kQaCustomTexts[i], kRightX, 7 + i * kRow, 110);
    Field(c, "Manufacture", IDC_QA_MANUFACTURE_LABEL, IDC_QA_MANUFACTURE, kRightX, 7 + 8 * kRow, 110);
    Field(c, "Pages", IDC_QA_CUSTOM_INT_LABEL, IDC_QA_CUSTOM_INT, kRightX, 7 + 9 * kRow, 50, kNumber);
    c.push_back(Control("", IDC_QA_PICTURE, CtlKind::Static, SS_BLACKFRAME, kRightX, 164, 162, 108));
    // SS_NOTIFY lets this static text report clicks, so it can serve as a button that takes no
    // focus.
    c.push_back(Control("Keyboard", IDC_QA_KEYBOARD, CtlKind::Static, SS_NOTIFY | SS_CENTER | SS_SUNKEN, kRightX,
                        282, 40, 16));
    c.push_back(DefPushButton("OK (F4)", IDOK, kRightX + 46, 282, 56, 16, WS_TABSTOP));
    // Ends at 420, level with the custom texts and the picture. Esc reaches a standard dialog as
    // IDCANCEL, so it needs no extra handling.
    c.push_back(PushButton("Cancel (Esc)", IDCANCEL, kRightX + 106, 282, 56, 16, WS_TABSTOP));
    return c;
}

const CDialogResource QuickAdd({IDD_QUICK_ADD, 0, 0, kRightX + 170, 312, "Add New Product",
                                DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                Build()});

}  // namespace
