/*
 * Builds four windows for making products: the chooser of ways to create one, the simple editor,
 * the new matrix form and the list of matrices. Each has a function that returns its controls as a
 * vector, and a static object at the end passes that vector on with the window's size and title.
 * The functions only lay out; texts, list entries and the reaction to clicks are supplied by
 * whoever runs the window. Positions are in dialog units, and the window sizes are separate
 * constants that must be kept in step with the layout.
 */
#include "resources/product_wizard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

using Controls = std::vector<CControlTemplate>;

constexpr DWORD kPopup = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kText = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kNumber = ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP;
// CBS_SORT orders the entries by text, so a position in the box says nothing about the order in
// which they were added.
constexpr DWORD kList = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;

Controls Wizard() {
    struct Row {
        const char* button;
        int id;
        const char* text;
        // The number of lines the text takes at a width of 250, counted by hand. Nothing measures
        // the text, so a longer one needs a larger count or its end is cut off.
        int lines;
    };
    const Row rows[] = {
        {"Full Edit", IDC_WZ_FULL_EDIT, "Open the advanced (Ziz) New product window.", 1},
        {"Basic Edit", IDC_WZ_BASIC_EDIT, "Open the simple (Basic) New product window.", 1},
        {"Case", IDC_WZ_CASE,
         "Create a Case product and a Single product.  The Single is taken from inventory and will open a new "
         "Case as necessary.  Example: a single bottle from a case of twelve.",
         3},
        {"Bulk", IDC_WZ_BULK,
         "Create a Bulk product and a Portion product.  The Portion takes inventory from the Bulk supply.  "
         "Example: a cup of flour from a bag of flour.",
         3},
        {"Kit", IDC_WZ_KIT,
         "Create a Kit product that is made up of Parts (other products).  Kits can be pre-assembled or "
         "assembled on the fly as they are sold.  The Parts must already have been created, by using the New "
         "button, before creating a kit.",
         4},
        {"Matrix", IDC_WZ_MATRIX,
         "Open the New Matrix window.  Creates a group of products from selected modifiers.  Example: shirts "
         "made from the size and color modifiers.  If there are 10 sizes and 5 colors, 50 shirt products will "
         "be made.",
         4},
    };
    Controls c;
    int y = 7;
    for (const Row& r : rows) {
        // A line takes 9 units. One line would give only 11, so the floor of 18 keeps room for the
        // button, which is 16 high; four lines give 38.
        const int height = std::max(18, r.lines * 9 + 2);
        c.push_back(PushButton(r.button, r.id, 7, y, 56, 16, WS_TABSTOP));
        c.push_back(LText(r.text, IDC_STATIC, 70, y, 250, r.lines * 9));
        y += height + 4;
        // The kit's example is a control of its own under the description. After the Kit row y is
        // 159; the example starts at 155, taking up the gap between rows, and y moves on by its
        // two lines to 177, where Matrix begins.
        if (r.id == IDC_WZ_KIT) {
            c.push_back(LText("Example: a dinner plate made from 3 products, a steak, potatoes and a salad.  Or, a "
                              "gift basket made from soap, towel and perfume products.",
                              IDC_STATIC, 70, y - 4, 250, 18));
            y += 18;
        }
    }
    // Also moved up by 4 to sit close under the Matrix row, since y already includes the gap after
    // it.
    c.push_back(LText("There are more matrix options under the Tools menu.", IDC_STATIC, 70, y - 4, 250, 9));
    y += 12;
    // By now y is 231, so the button ends at 247 and leaves 7 units in a window 254 high. A
    // further text line above would use up that margin.
    c.push_back(DefPushButton("Done", IDC_WZ_DONE, 264, y, 56, 16, WS_TABSTOP));
    return c;
}

// Adds one label and edit box on a line. The label sits 2 units lower so that its text lines up
// with the text inside the box. Both x positions are fixed, so only one field per line can be made
// this way.
void Field(Controls& c, const char* label, int labelId, int boxId, int y, int width, DWORD style = kText) {
    c.push_back(LText(label, labelId, 7, y + 2, 52, 8));
    c.push_back(EditText(boxId, 62, y, width, 13, style));
}

// The counterpart of Field() for a sorted drop-down. The second 120 is the height with the list
// open; the closed box takes its height from the font.
void Lookup(Controls& c, const char* label, int labelId, int boxId, int y) {
    c.push_back(LText(label, labelId, 7, y + 2, 52, 8));
    c.push_back(ComboBox(boxId, 62, y, 120, 120, kList));
}

Controls SimpleEdit() {
    Controls c;
    constexpr int kRow = 16;
    Field(c, "Item#", IDC_PS_ITEM_LABEL, IDC_PS_ITEM, 7, 120);
    Field(c, "UPC", IDC_PS_UPC_LABEL, IDC_PS_UPC, 7 + kRow, 120);
    Field(c, "Description", IDC_PS_DESC_LABEL, IDC_PS_DESC, 7 + 2 * kRow, 200);
    Field(c, "Price", IDC_PS_PRICE_LABEL, IDC_PS_PRICE, 7 + 3 * kRow, 60, kNumber);
    // Placed by hand because it shares the price's line: the price box ends at 122, the markup
    // label starts at 132.
    c.push_back(LText("Markup%", IDC_PS_MARKUP_LABEL, 132, 7 + 3 * kRow + 2, 40, 8));
    c.push_back(EditText(IDC_PS_MARKUP, 174, 7 + 3 * kRow, 40, 13, kNumber));
    Field(c, "Cost", IDC_PS_COST_LABEL, IDC_PS_COST, 7 + 4 * kRow, 60, kNumber);
    Field(c, "Stock", IDC_PS_STOCK_LABEL, IDC_PS_STOCK, 7 + 5 * kRow, 60, kNumber);
    Lookup(c, "Department", IDC_PS_DEPT_LABEL, IDC_PS_DEPT, 7 + 6 * kRow);
    Lookup(c, "Category", IDC_PS_CATEGORY_LABEL, IDC_PS_CATEGORY, 7 + 7 * kRow);
    Lookup(c, "Supplier", IDC_PS_SUPPLIER_LABEL, IDC_PS_SUPPLIER, 7 + 8 * kRow);
    c.push_back(LText("Tax", IDC_PS_TAX_LABEL, 7, 7 + 9 * kRow + 2, 52, 8));
    // Not made with Lookup(), whose style sorts: here the entries stay in the order they are
    // added.
    c.push_back(ComboBox(IDC_PS_TAX, 62, 7 + 9 * kRow, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    // Starts at 274, just clear of the description box, the widest field, which ends at 262.
    c.push_back(GroupBox("Picture File Name", IDC_PS_PICTURE_GROUP, 274, 4, 150, 150));
    c.push_back(EditText(IDC_PS_PICTURE_NAME, 280, 16, 138, 13, kText));
    // SS_NOTIFY makes the static control report mouse clicks to the dialog; without it a click on
    // the picture goes unnoticed.
    c.push_back(Control("", IDC_PS_PICTURE, CtlKind::Static, SS_BLACKFRAME | SS_NOTIFY, 280, 34, 138, 114));
    const int y = 7 + 10 * kRow + 8;
    c.push_back(PushButton("Left", IDC_PS_LEFT, 7, y, 30, 16, WS_TABSTOP));
    c.push_back(PushButton("Right", IDC_PS_RIGHT, 40, y, 30, 16, WS_TABSTOP));
    c.push_back(PushButton("Modifiers", IDC_PS_MODIFIERS, 142, y, 60, 16, WS_TABSTOP));
    c.push_back(PushButton("Full Edit", IDC_PS_FULL_EDIT, 208, y, 60, 16, WS_TABSTOP));
    c.push_back(DefPushButton("Save", IDC_PS_SAVE, 298, y, 60, 16, WS_TABSTOP));
    c.push_back(PushButton("Exit", IDC_PS_EXIT, 364, y, 60, 16, WS_TABSTOP));
    return c;
}

// Lays out five numbered steps, 20 units or so apart. The numbers are plain text: the template
// creates every button enabled, so keeping to the order is up to the dialog's code. No button here
// is made the default.
Controls MatrixNew() {
    Controls c;
    c.push_back(LText("1", IDC_STATIC, 7, 9, 8, 8));
    c.push_back(LText("Matrix Name", IDC_STATIC, 18, 9, 90, 8));
    c.push_back(EditText(IDC_MN_NAME, 110, 7, 110, 13, kText));
    c.push_back(LText("2", IDC_STATIC, 7, 27, 8, 8));
    c.push_back(LText("Item# Base, a 4 digit number will be added", IDC_STATIC, 18, 27, 160, 8));
    c.push_back(EditText(IDC_MN_BASE, 180, 25, 80, 13, kText));
    c.push_back(LText("3", IDC_STATIC, 7, 47, 8, 8));
    c.push_back(PushButton("Matrix Base", IDC_MN_BASE_PRODUCT, 18, 44, 70, 16, WS_TABSTOP));
    c.push_back(LText("Base product definition that all products will have in common", IDC_STATIC, 94, 47, 200, 8));
    c.push_back(LText("4", IDC_STATIC, 7, 67, 8, 8));
    c.push_back(PushButton("Modifiers Used", IDC_MN_MODIFIERS, 18, 64, 70, 16, WS_TABSTOP));
    c.push_back(LText("A product will be created for each Modifier permutation", IDC_STATIC, 94, 67, 200, 8));
    c.push_back(LText("5", IDC_STATIC, 7, 87, 8, 8));
    c.push_back(PushButton("Create Matrix", IDC_MN_CREATE, 18, 84, 70, 16, WS_TABSTOP));
    c.push_back(LText("Create all the products in matrix", IDC_STATIC, 94, 87, 200, 8));
    c.push_back(PushButton("Cancel", IDCANCEL, 238, 108, 56, 16, WS_TABSTOP));
    return c;
}

Controls MatrixList() {
    Controls c;
    c.push_back(LText("Click to list all products in matrix", IDC_STATIC, 7, 7, 160, 8));
    // A report list shows nothing until it has a column. LVS_SORTASCENDING places each row by its
    // text on insertion, so further cells must be set at the index the insertion returned, not at
    // the one asked for.
    c.push_back(Control("", IDC_ML_LIST, CtlKind::ListView,
                        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_TABSTOP,
                        7, 18, 160, 150));
    c.push_back(DefPushButton("OK", IDOK, 111, 172, 56, 16, WS_TABSTOP));
    return c;
}

const CDialogResource WizardDialog({IDD_PRODUCT_WIZARD, 0, 0, 328, 254, "New Product", kPopup, "MS Sans Serif", 8, 0,
                                    Wizard()});
const CDialogResource SimpleEditDialog({IDD_PRODUCT_SIMPLE_EDIT, 0, 0, 432, 198, "Product Simple Edit", kPopup,
                                        "MS Sans Serif", 8, 0, SimpleEdit()});
const CDialogResource MatrixNewDialog({IDD_MATRIX_NEW, 0, 0, 302, 132, "New Matrix", kPopup, "MS Sans Serif", 8, 0,
                                       MatrixNew()});
const CDialogResource MatrixListDialog({IDD_MATRIX_LIST, 0, 0, 174, 194, "List All Matrix", kPopup, "MS Sans Serif",
                                        8, 0, MatrixList()});

}  // namespace
