// The product editor is wider in its template than on the screen: right of the Save button lie
// the four groups of its tabs (Data, Functions, Options, Ordering), which the window slides into
// the tab control's area when it opens.
#include "resources/product_edit.h"

#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/menus.h"

namespace {

using Controls = std::vector<CControlTemplate>;

// Owner-drawn: the captions passed with this style are not painted by Windows, so the window has
// to draw the button faces.
constexpr DWORD kIconButton = BS_OWNERDRAW | WS_TABSTOP;
// The user can pick an entry but not type one. CBS_SORT orders entries by text, so an entry's
// index says nothing about the order of adding.
constexpr DWORD kLookup = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// Right-aligns the text but does not restrict it to digits, so code that reads these boxes must
// cope with other input. It lacks WS_TABSTOP, which Field() adds and direct uses must add
// themselves.
constexpr DWORD kNumber = ES_AUTOHSCROLL | ES_RIGHT;
// A box of 13 plus a gap of 2.
constexpr int kRow = 15;

// Appends copies in order, and that order becomes the tab order. The two arguments must not be the
// same vector, since inserting a vector's own range into itself is undefined.
void Add(Controls& to, const Controls& more) { to.insert(to.end(), more.begin(), more.end()); }

// A label and its edit box on one row.
Controls Field(const std::string& label, int labelId, int boxId, int x, int y, int labelWidth, int boxWidth,
               DWORD style = ES_AUTOHSCROLL) {
    // The label sits 2 lower to centre its 8 units against the 13 of the box. With x 7 and a label
    // width of 44, the box starts at 7 + 44 + 2 = 53.
    return {LText(label, labelId, x, y + 2, labelWidth, 8),
            EditText(boxId, x + labelWidth + 2, y, boxWidth, 13, style | WS_TABSTOP)};
}

Controls Lookup(const std::string& label, int labelId, int boxId, int x, int y, int labelWidth, int boxWidth) {
    // The height of 120 covers the dropped-down list, not the closed box, so lookups can stand 15
    // apart.
    return {LText(label, labelId, x, y + 2, labelWidth, 8), ComboBox(boxId, x + labelWidth + 2, y, boxWidth, 120, kLookup)};
}

// Collects the controls outside the tab groups. They end at x = 616, and the groups start beyond
// that.
Controls AlwaysShown() {
    Controls c;
    Add(c, Field("Item#", IDC_PE_ITEM_LABEL, IDC_PE_ITEM, 7, 7, 44, 100));
    Add(c, Field("UPC", IDC_PE_UPC_LABEL, IDC_PE_UPC, 7, 22, 44, 100));
    Add(c, Field("Desc", IDC_PE_DESC_LABEL, IDC_PE_DESC, 7, 37, 44, 180));
    c.push_back(LText("Desc", IDC_PE_LONG_DESC_LABEL, 7, 54, 44, 8));
    // Placed by hand because Field() makes boxes one row high; x = 53 keeps it in line with the
    // boxes around it.
    c.push_back(EditText(IDC_PE_LONG_DESC, 53, 52, 180, 34, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP));
    Add(c, Field("Cost", IDC_PE_COST_LABEL, IDC_PE_COST, 7, 92, 44, 60, kNumber));
    Add(c, Field("+ Shipping", IDC_PE_SHIPPING_LABEL, IDC_PE_SHIPPING, 120, 92, 50, 60, kNumber));
    c.push_back(LText("Avg Cost", IDC_PE_AVG_COST_LABEL, 7, 109, 44, 8));
    // A sunken static text, so the average cost looks like a box but cannot be edited.
    c.push_back(RText("", IDC_PE_AVG_COST, 53, 107, 60, 13, SS_SUNKEN));
    Add(c, Field("In Stock", IDC_PE_STOCK_LABEL, IDC_PE_STOCK, 7, 124, 44, 60, kNumber));
    Add(c, Field("Commission%", IDC_PE_COMMISSION_LABEL, IDC_PE_COMMISSION, 120, 124, 50, 60, kNumber));
    Add(c, Field("Points", IDC_PE_POINTS_LABEL, IDC_PE_POINTS, 7, 139, 44, 60, kNumber));
    Add(c, Field("Redeem", IDC_PE_REDEEM_LABEL, IDC_PE_REDEEM, 120, 139, 50, 60, kNumber));
    c.push_back(LText("Sell As", IDC_STATIC, 7, 156, 44, 8));
    // Has no CBS_SORT, so the entries keep the order in which they are added.
    c.push_back(ComboBox(IDC_PE_SELL_MODE, 53, 154, 60, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    Add(c, Field("Consignment%", IDC_PE_CONSIGNMENT_LABEL, IDC_PE_CONSIGNMENT, 120, 154, 50, 60, kNumber));

    c.push_back(GroupBox("Rental Duration", IDC_PE_RENT_GROUP, 7, 172, 226, 44));
    // WS_GROUP starts the set of radio buttons; choosing one clears the others up to the next
    // control with that style. Nothing with WS_GROUP may be put between these eight buttons.
    c.push_back(AutoRadioButton("Ask", IDC_PE_RENT_ASK, 14, 184, 28, 10, WS_GROUP | WS_TABSTOP));
    // Uses the seven numbers after IDC_PE_RENT_ASK, which must stay reserved. The buttons run from
    // x = 46 to x = 142.
    for (int i = 1; i <= 7; ++i) c.push_back(AutoRadioButton("", IDC_PE_RENT_ASK + i, 30 + 16 * i, 184, 14, 10));
    Add(c, Field("Rent Price", IDC_PE_RENT_PRICE_LABEL, IDC_PE_RENT_PRICE, 14, 198, 44, 60, kNumber));

    c.push_back(GroupBox("Picture File Name", IDC_STATIC, 240, 4, 118, 212));
    c.push_back(EditText(IDC_PE_PICTURE_FILE, 246, 16, 106, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    // SS_NOTIFY makes the static control report clicks, which it would otherwise not do.
    c.push_back(Control("", IDC_PE_PICTURE, CtlKind::Static, SS_BLACKFRAME | SS_NOTIFY, 246, 34, 106, 158));
    c.push_back(PushButton("Web Search", IDC_PE_WEB_SEARCH, 246, 197, 106, 14, WS_DISABLED));

    // The price rows: the level names above, prices, then markups.
    c.push_back(LText("Price", IDC_PE_PRICE_LABEL, 7, 239, 44, 8));
    c.push_back(LText("Markup%", IDC_PE_MARKUP_LABEL, 7, 254, 44, 8));
    // One column per price level, with name, price and markup numbered in parallel runs of six.
    // The columns are 48 wide and 51 apart; the sixth starts at 53 + 255 = 308 and ends at 356,
    // short of the tab control at 364.
    for (int n = 0; n < 6; ++n) {
        const int x = 53 + 51 * n;
        c.push_back(CText("Price " + std::to_string(n + 1), IDC_PE_LEVEL_NAME1 + n, x, 224, 48, 8));
        c.push_back(EditText(IDC_PE_PRICE1 + n, x, 237, 48, 13, kNumber | WS_TABSTOP));
        c.push_back(EditText(IDC_PE_MARKUP1 + n, x, 252, 48, 13, kNumber | WS_TABSTOP));
    }

    c.push_back(Control("", IDC_PE_TABS, CtlKind::Tab, WS_TABSTOP, 364, 4, 252, 262));
    CControlTemplate number = LText("", IDC_PE_PRODUCT_NUMBER, 364, 270, 20, 8);
    // Hides the product number while leaving its text available to code. The list stores a copy,
    // so the style has to change before the push_back.
    number.Style &= ~WS_VISIBLE;
    c.push_back(number);

    const int y = 276;
    c.push_back(PushButton("Left", IDC_PE_LEFT, 7, y, 56, 20, kIconButton));
    c.push_back(PushButton("Right", IDC_PE_RIGHT, 67, y, 56, 20, kIconButton));
    c.push_back(PushButton("Clear All", IDC_PE_CLEAR_ALL, 140, y, 62, 20, kIconButton));
    c.push_back(PushButton("Print", IDC_PE_PRINT, 206, y, 56, 20, kIconButton | WS_DISABLED));
    // Exit carries IDCANCEL, so Esc and the close box act like this button. Save has a number of
    // its own, and no control here carries IDOK.
    c.push_back(PushButton("Exit", IDCANCEL, 490, y, 60, 20, kIconButton));
    c.push_back(PushButton("Save", IDC_PE_SAVE, 556, y, 60, 20, kIconButton));
    return c;
}

// The first row of all four groups, 20 below the top of the tab control, which leaves room for its
// tabs.
constexpr int kTop = 24;

// Two columns: the fixed fields on the left and eight custom fields on the right. For x = 640 the
// second column starts at 760 and ends at 874, before the next group at 900.
Controls DataGroup(int x) {
    Controls c;
    const int lw = 50, bw = 62, x2 = x + lw + bw + 8;
    Add(c, Lookup("Dept", IDC_PE_DEPT_LABEL, IDC_PE_DEPT, x, kTop, lw, bw));
    Add(c, Lookup("Category", IDC_PE_CATEGORY_LABEL, IDC_PE_CATEGORY, x, kTop + kRow, lw, bw));
    Add(c, Lookup("Sub-Category", IDC_PE_SUBCATEGORY_LABEL, IDC_PE_SUBCATEGORY, x, kTop + 2 * kRow, lw, bw));
    Add(c, Lookup("Location", IDC_PE_LOCATION_LABEL, IDC_PE_LOCATION, x, kTop + 3 * kRow, lw, bw));
    c.push_back(LText("Tax", IDC_PE_TAX_LABEL, x, kTop + 4 * kRow + 2, lw, 8));
    // Unlike the lookups above, this list is unsorted and keeps the order in which its entries are
    // added.
    c.push_back(ComboBox(IDC_PE_TAX, x + lw + 2, kTop + 4 * kRow, bw, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    c.push_back(LText("Printers", IDC_PE_PRINTERS_LABEL, x, kTop + 5 * kRow + 2, lw, 8));
    c.push_back(PushButton("", IDC_PE_PRINTERS, x + lw + 2, kTop + 5 * kRow, bw, 13, WS_DISABLED));
    c.push_back(LText("Date", IDC_PE_DATE_LABEL, x, kTop + 6 * kRow + 2, lw, 8));
    c.push_back(Control("", IDC_PE_DATE, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, x + lw + 2, kTop + 6 * kRow,
                        bw, 13));
    Add(c, Field("Prompt", IDC_PE_PROMPT_LABEL, IDC_PE_PROMPT, x, kTop + 7 * kRow, lw, bw));
    Add(c, Field("Manufacture", IDC_PE_MANUFACTURE_LABEL, IDC_PE_MANUFACTURE, x, kTop + 8 * kRow, lw, bw));
    // Labels and boxes are paired by index, so both tables need the same order and at least eight
    // entries.
    for (int i = 0; i < 8; ++i)
        Add(c, Field("Custom" + std::to_string(i + 1), kPeCustomLabels[i], kPeCustomBoxes[i], x2, kTop + i * kRow, lw, bw));
    return c;
}

Controls FunctionsGroup(int x) {
    // Runs parallel to the captions below: a button added or moved here must be added or moved
    // there too, and both sizes and the loop limit must follow.
    const int ids[11] = {IDC_PE_MODIFIERS, IDC_PE_ADDONS,    IDC_PE_BUILD,     IDC_PE_INCLUDE, IDC_PE_DISCOUNTS,
                         IDC_PE_UPSELL,    IDC_PE_INSURANCE, IDC_PE_ALTERNATE, IDC_PE_BIGGER,  IDC_PE_SMALLER,
                         IDC_PE_CUSTOM_COM};
    const char* captions[11] = {"Modifiers",    "Add-ons",   "Build from Parts", "Include Item",
                                "Discounts",    "Upsell Offer", "Insurance%",    "Alternate",
                                "Next Bigger",  "Next Smaller", "Custom COM"};
    Controls c;
    // Fills six rows, then starts the second column: entry 7, Alternate, gets column 1, row 1, and
    // so x + 92 and y = 24 + 22 = 46. The buttons start disabled and need code to enable them.
    for (int i = 0; i < 11; ++i) {
        const int column = i / 6, row = i % 6;
        c.push_back(PushButton(captions[i], ids[i], x + column * 92, kTop + row * 22, 86, 18, WS_DISABLED));
    }
    return c;
}

Controls OptionsGroup(int x) {
    // The order must match kPeOptionBoxes, since caption i is given to box i; a swap in one list
    // alone would attach a text to the wrong option.
    const char* captions[20] = {"Service",          "Ask Price 1-6",      "Price Prompt",       "Qty Prompt",
                                "Total Prompt",     "Serial# Prompt",     "Description Prompt", "Password",
                                "No Search",        "No Show",            "Hide From WebGen",   "Discontinued",
                                "Out-of-stock Hold", "One Item per line", "Print Sales Label",  "Read Scale",
                                "No Seat Assignment", "Food Stamp Eligible", "Tax1 over 4.00",  "Inventory Priority"};
    Controls c;
    // Ten options to a column: entry 12, Out-of-stock Hold, gets column 1, row 2. The boxes start
    // disabled.
    for (int i = 0; i < 20; ++i) {
        const int column = i / 10, row = i % 10;
        c.push_back(AutoCheckBox(captions[i], kPeOptionBoxes[i], x + column * 114, kTop + row * 14, 110, 10,
                                 WS_DISABLED | WS_TABSTOP));
    }
    return c;
}

Controls OrderingGroup(int x) {
    Controls c;
    Add(c, Field("Order Point", IDC_PE_ORDER_POINT_LABEL, IDC_PE_ORDER_POINT, x, kTop, 44, 50, kNumber));
    Add(c, Field("Order Qty", IDC_PE_ORDER_QTY_LABEL, IDC_PE_ORDER_QTY, x + 108, kTop, 40, 50, kNumber));
    // One block per supplier with three rows. Blocks are 49 apart, the 45 of the rows plus a gap
    // of 4, so the fourth starts at 24 + 20 + 147 = 191 and ends at 234, above the tab control's
    // lower edge at 266.
    for (int n = 0; n < 4; ++n) {
        const int y = kTop + 20 + n * 49;
        const std::string number = std::to_string(n + 1);
        Add(c, Lookup("Supplier " + number, kPeSupplierLabels[n], kPeSupplierBoxes[n], x, y, 90, 110));
        Add(c, Field("Cost " + number, kPeSupplierCostLabels[n], kPeSupplierCosts[n], x, y + kRow, 90, 60, kNumber));
        Add(c, Field("ItemV " + number, kPeSupplierItemLabels[n], kPeSupplierItems[n], x, y + 2 * kRow, 90, 110));
    }
    return c;
}

// The starting x values must keep the groups apart and beyond the visible part. The widest group,
// Data, takes 234 units, which fits the tab control's 252; a wider group must respect both limits.
Controls All() {
    Controls c = AlwaysShown();
    Add(c, DataGroup(640));
    Add(c, FunctionsGroup(900));
    Add(c, OptionsGroup(1100));
    Add(c, OrderingGroup(1350));
    return c;
}

// The width of 1570 has to hold the last group, which ends at 1350 + 202 = 1552. DS_CENTER is
// absent, so the template does not ask for centring, which would go by this full width. The
// argument that is 0 in the simpler dialogs carries the menu here.
const CDialogResource ProductEdit({IDD_PRODUCT_EDIT, 0, 0, 1570, 303, "Product Edit",
                                   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                   IDR_PRODUCT_MENU, All()});

// Builds seven duration choices without captions, a line for the return time and two buttons. Code
// must supply the texts and can reach choice i as IDC_RENT_LENGTH1 + i.
Controls RentLengthControls() {
    Controls c;
    // Just the first button gets WS_GROUP and WS_TABSTOP: Tab enters the set once, and the arrow
    // keys move within it.
    for (int i = 0; i < 7; ++i)
        c.push_back(AutoRadioButton("", IDC_RENT_LENGTH1 + i, 14, 10 + i * 14, 120, 10, i == 0 ? WS_GROUP | WS_TABSTOP : 0));
    c.push_back(LText("", IDC_RENT_RETURN_TIME, 14, 112, 120, 8));
    c.push_back(DefPushButton("OK", IDOK, 20, 128, 50, 14));
    c.push_back(PushButton("Cancel", IDCANCEL, 78, 128, 50, 14));
    return c;
}

// The buttons span 20 to 128 of the 148 width, which leaves equal margins of 20.
const CDialogResource RentLength({IDD_RENT_LENGTH, 0, 0, 148, 150, "Select Duration",
                                  DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                  RentLengthControls()});

}  // namespace
