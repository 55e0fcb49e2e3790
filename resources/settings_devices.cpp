/*
 * Builds the templates of three settings windows, each with a function that returns a vector of
 * controls and a constant constructed from it during static initialization. Repeated rows come
 * from loops over an index or a small table that pairs ids with texts, and single controls are
 * written out. The order in the vector matters, because the order of a dialog's controls sets the
 * tab order and where a WS_GROUP run begins and ends. Appending in another order can change
 * keyboard behaviour even where the window looks the same.
 */
#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/settings.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// There is no ES_NUMBER here, so the boxes take letters as well as digits; the Start/Stop
// Character box uses this style too.
constexpr DWORD kNumber = ES_AUTOHSCROLL | WS_TABSTOP;
// CBS_DROPDOWNLIST has no edit field, so a choice comes from the list. The font lists add
// CBS_SORT; the others keep the order in which entries are added.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// ---- Equipment Settings ----

constexpr int kRowTop = 20;
// A row is two lines, 15 units apart, so the sixth starts at 20 + 5 * 32 = 180 and its second line
// at 195, within the window's height of 236.
constexpr int kRowPitch = 32;

std::vector<CControlTemplate> EquipmentControls() {
    std::vector<CControlTemplate> c = {
        CText("Copies", IDC_STATIC, 180, 8, 24, 9),
        CText("Size", IDC_STATIC, 208, 8, 24, 9),
    };
    for (int i = 0; i < 6; ++i) {
        const int y = kRowTop + i * kRowPitch;
        // The index picks a whole row of ids: i = 2 gives the caption "#3" with id 2650, style
        // 2607, copies 2454, size 2968, items 2615 and font 2599. With an id for each caption, the
        // "#3" can be replaced at run time.
        c.push_back(LText("#" + std::to_string(i + 1), kEquipmentCaptionIds[i], 7, y + 2, 70, 9, SS_NOPREFIX));
        c.push_back(ComboBox(IDC_EQ_STYLE1 + i, 80, y, 95, 120, kList));
        c.push_back(EditText(IDC_EQ_COPIES1 + i, 180, y, 24, 13, kNumber));
        c.push_back(EditText(kEquipmentSizeIds[i], 208, y, 24, 13, kNumber));
        c.push_back(ComboBox(IDC_EQ_ITEMS1 + i, 80, y + 15, 95, 60, kList));
        c.push_back(ComboBox(IDC_EQ_FONT1 + i, 180, y + 15, 130, 140, kList | CBS_SORT));
    }
    // Kept apart and appended after the six rows, so that the tab order finishes the left side
    // first.
    const std::vector<CControlTemplate> right = {
        GroupBox("Cash Drawer", IDC_STATIC, 320, 4, 150, 46),
        ComboBox(IDC_EQ_DRAWER, 326, 16, 138, 140, kList),
        LText("", IDC_EQ_DRAWERPORT, 326, 34, 138, 9, SS_NOPREFIX),
        GroupBox("Pole Display", IDC_STATIC, 320, 54, 150, 64),
        ComboBox(IDC_EQ_POLETYPE, 326, 66, 138, 80, kList),
        ComboBox(IDC_EQ_POLEPORT, 326, 83, 138, 110, kList),
        ComboBox(IDC_EQ_POLELINES, 326, 100, 138, 40, kList),
        LText("Scale COM Port", IDC_STATIC, 320, 126, 80, 9),
        EditText(IDC_EQ_SCALEPORT, 410, 124, 30, 13, kNumber),
        AutoCheckBox("Cut Paper", IDC_EQ_CUTPAPER, 320, 142, 140, 10, WS_TABSTOP),
        LText("Generic Text Driver", IDC_STATIC, 320, 160, 85, 9),
        PushButton("ESC/POS", IDC_EQ_ESCPOS, 410, 158, 60, 14, WS_TABSTOP),
        AutoCheckBox("Send orders to Kitchen Monitor not Printer", IDC_EQ_MONITOR, 320, 178, 150, 10, WS_TABSTOP),
        LText("UPC embedded data", IDC_STATIC, 320, 196, 85, 9),
        PushButton("UPC", IDC_EQ_UPC, 410, 194, 60, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 348, 214, 58, 15),
        DefPushButton("OK", IDOK, 412, 214, 58, 15),
    };
    c.insert(c.end(), right.begin(), right.end());
    return c;
}

const CDialogResource Equipment({IDD_SETEQUIPMENT, 0, 0, 477, 236, "Equipment Settings", kModal, "MS Sans Serif", 8,
                                 0, EquipmentControls()});

// ---- Printer Options ----

struct COptionPlace {
    // The check box's id. The ids follow no order in the table, so each is stored and cannot be
    // worked out from its place.
    int Id;
    const char* Caption;
};
// Two columns of the print options, in the order they stand.
const COptionPlace kOptionPlaces[] = {
    {2183, "Print Cashier Name"}, {2185, "Print Salesperson Name"}, {2186, "Print Payment Type"},
    {2187, "Print a T for taxed items"}, {2203, "Print Order# (0-99)"}, {2189, "Print Tax on Receipt"},
    {2200, "Center Company (Roll Receipt)"}, {2201, "Center Header (Roll Receipt)"}, {2191, "Print Modifiers on Receipt"},
    {2193, "Print Modifiers on List"}, {2214, "Compact Modifiers"}, {1510, "Compact Add-ons"},
    {2194, "Print Customer Address"}, {2199, "Print Billing Address"}, {2196, "Print Shipping Address"},
    {2197, "Print Description 2"}, {2206, "Group receipt items"}, {2212, "Print Item Count"},
    {2218, "Print Barcoded Record# on Roll"}, {2208, "Print location on List"}, {2209, "Print location on Receipt"},
    {1511, "Print Savings amount"}, {1512, "Print Discount on Roll"},
};

std::vector<CControlTemplate> PrinterControls() {
    std::vector<CControlTemplate> c = {GroupBox("Roll Receipt Style", IDC_STATIC, 7, 4, 200, 112)};
    // Value 5 ("2 ...") stands second, so the captions read 1 to 6 down the group.
    struct CRollPlace {
        // Added to IDC_PO_ROLL1 to make the button's id, so a row can move on screen without
        // changing what a stored value means.
        int Value;
        const char* Caption;
        // Positions are written out because the fourth caption takes two lines and 20 units, which
        // breaks an even step.
        int Y;
        int Height;
    };
    // Value 0 must stay first: the loop below gives WS_GROUP to that value, and lower down it
    // would split the radio group in two.
    const CRollPlace places[] = {
        {0, "1 Qty  Description                9.89", 16, 10},
        {5, "2 Description                     9.89", 29, 10},
        {1, "3 Description      Item#          9.89", 42, 10},
        {2, "4 Qty  Description\n  Item#    10.99 - 1.10           9.89", 55, 20},
        {3, "5 Description    Qty    Price   Extend", 78, 10},
        {4, "6 Qty  Description        Extend  Tax%", 91, 10},
    };
    // BS_MULTILINE lets the line break in the fourth caption take effect. The ids come from the
    // values, so the buttons are numbered 1702, 1707, 1703, 1704, 1705 and 1706 down the group.
    for (const CRollPlace& p : places)
        c.push_back(AutoRadioButton(p.Caption, IDC_PO_ROLL1 + p.Value, 14, p.Y, 188, p.Height,
                                    (p.Value == 0 ? WS_GROUP | WS_TABSTOP : 0) | BS_MULTILINE));
    // Twelve boxes fill a column: k = 11 stands at x 215, y 129, and k = 12 starts the second
    // column at x 340, y 8. The 23 options leave room for one more; a 25th would start at x 465 in
    // a window 467 wide.
    for (size_t k = 0; k < std::size(kOptionPlaces); ++k)
        c.push_back(AutoCheckBox(kOptionPlaces[k].Caption, kOptionPlaces[k].Id, 215 + static_cast<int>(k / 12) * 125,
                                 8 + static_cast<int>(k % 12) * 11, 122, 10, WS_TABSTOP));
    // Font and size ids share no fixed distance (2593 and 2469, 2601 and 2451), so each pair is
    // listed.
    const struct {
        const char* Label;
        int Font;
        int Size;
    } fonts[] = {{"Report", IDC_PO_REPORTFONT, IDC_PO_REPORTSIZE},
                 {"Company", IDC_PO_COMPANYFONT, IDC_PO_COMPANYSIZE},
                 {"Barcode", IDC_PO_BARCODEFONT, IDC_PO_BARCODESIZE}};
    c.push_back(CText("Size", IDC_STATIC, 175, 122, 24, 9));
    // The bound 3 here and the 5 in the loop further down are the tables' lengths written as
    // numbers, so a new row in either table needs its bound raised.
    for (int k = 0; k < 3; ++k) {
        const int y = 133 + k * 16;
        c.push_back(LText(fonts[k].Label, IDC_STATIC, 7, y + 2, 40, 9));
        c.push_back(ComboBox(fonts[k].Font, 50, y, 120, 140, kList | CBS_SORT));
        c.push_back(EditText(fonts[k].Size, 175, y, 24, 13, kNumber));
    }
    const struct {
        const char* Label;
        int Id;
    } numbers[] = {{"Small Font Size", IDC_PO_SMALLSIZE},
                   {"Paper Roll Width (inches)", IDC_PO_ROLLWIDTH},
                   {"Line Feeds after Printing Roll", IDC_PO_FEEDSAFTER},
                   {"Line Feeds before Printing Label", IDC_PO_FEEDSBEFORE},
                   {"Start/Stop Character for Barcode", IDC_PO_STARTSTOP}};
    for (int k = 0; k < 5; ++k) {
        // The rows run from 186 to 250, and the last box ends at 263 of the window's 274.
        const int y = 186 + k * 16;
        c.push_back(LText(numbers[k].Label, IDC_STATIC, 7, y + 2, 125, 9));
        c.push_back(EditText(numbers[k].Id, 135, y, 35, 13, kNumber));
    }
    // The starting text can be replaced through the control's id; SS_NOPREFIX then keeps an
    // ampersand in the new text visible.
    c.push_back(LText("Receipt Offer: none selected", IDC_PO_OFFER, 215, 150, 200, 9, SS_NOPREFIX));
    c.push_back(PushButton("Set", IDC_PO_SET, 420, 147, 40, 14, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 340, 252, 58, 15));
    c.push_back(PushButton("Cancel", IDCANCEL, 402, 252, 58, 15));
    return c;
}

const CDialogResource PrinterOptions({IDD_SETTINGSPRINTER, 0, 0, 467, 274, "Printer Options", kModal,
                                      "MS Sans Serif", 8, 0, PrinterControls()});

// ---- Settings Starter ----

std::vector<CControlTemplate> StarterControls() {
    std::vector<CControlTemplate> c = {
        LText("All these functions are optional and can be done at any time, as you need.  Most of these functions "
              "are under the Settings menu.  It's recommended that you get familiar with all the options, many of "
              "which are in the menu Settings / General.",
              IDC_STATIC, 7, 7, 330, 27),
    };
    const struct {
        int Id;
        const char* Caption;
        // A doubled ampersand shows as one: these texts are created without SS_NOPREFIX, so a
        // single one would underline the next letter instead.
        const char* Text;
    } buttons[] = {
        {IDC_ST_TAX, "Tax", "Setup tax rates - Settings | Taxes && Precision"},
        {IDC_ST_PRINTER, "Printer", "Choose receipt printer - File | Choose Receipt Printer"},
        {IDC_ST_ADDPRODUCTS, "Add Products", "Add products with Simple Edit"},
        {IDC_ST_PRODUCTCONTROL, "Product Control", "Add && Edit products - Products | Product Control"},
        {IDC_ST_JOBS, "Jobs", "Define jobs before employees.  Settings | Jobs"},
        {IDC_ST_EMPLOYEES, "Employees", "Add employees - Settings | Employees"},
        {IDC_ST_GENERAL, "General", "Gerneral options - Settings | General"},
        {IDC_ST_PAYTYPES, "Pay Types", "Select payment types - Settings | Payment Types"},
        {IDC_ST_SECURITY, "Security", "Turn security on and enter a password - Settings | Security"},
        {IDC_ST_TOOLS, "Select Tools", "Select which tools/functions will be on the sales screen"},
    };
    // The loop follows the table's length, but the space does not. The tenth row is at 40 + 9 * 18
    // = 202 and ends at 216; an eleventh at 220 would run into the group box at 224.
    for (size_t k = 0; k < std::size(buttons); ++k) {
        const int y = 40 + static_cast<int>(k) * 18;
        c.push_back(PushButton(buttons[k].Caption, buttons[k].Id, 7, y, 70, 14, WS_TABSTOP));
        // The tools text alone gets its own id, so code can address this one line; the other nine
        // share IDC_STATIC.
        c.push_back(LText(buttons[k].Text, buttons[k].Id == IDC_ST_TOOLS ? IDC_ST_TOOLS_TEXT : IDC_STATIC, 84, y + 3,
                          253, 9));
    }
    // WS_GROUP on each "Unchanged" starts a radio group, and on the check box it ends the second.
    // Without the one in the middle, picking a kitchen choice would clear the service choice.
    const std::vector<CControlTemplate> rest = {
        GroupBox("Set Defaults", IDC_STATIC, 7, 224, 330, 66),
        AutoRadioButton("Unchanged", IDC_ST_SERVICE_UNCHANGED, 14, 236, 100, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Table Service", IDC_ST_TABLE, 14, 249, 100, 10),
        AutoRadioButton("Fast Service", IDC_ST_FAST, 14, 262, 100, 10),
        AutoRadioButton("Bar Service", IDC_ST_BAR, 14, 275, 100, 10),
        AutoRadioButton("Unchanged", IDC_ST_KITCHEN_UNCHANGED, 130, 236, 200, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Kitchen Printer", IDC_ST_KITCHEN_PRINTER, 130, 249, 200, 10),
        AutoRadioButton("Use Register Printer for Kitchen List", IDC_ST_REGISTER_PRINTER, 130, 262, 200, 10),
        AutoRadioButton("Kitchen Monitor", IDC_ST_MONITOR, 130, 275, 200, 10),
        AutoCheckBox("Show this window at startup.", IDC_ST_SHOWATSTART, 7, 300, 150, 10, WS_GROUP | WS_TABSTOP),
        DefPushButton("OK", IDOK, 279, 298, 58, 15),
    };
    c.insert(c.end(), rest.begin(), rest.end());
    return c;
}

// The template has no Cancel button, but the close box and Esc still send IDCANCEL by default.
const CDialogResource Starter({IDD_SETTINGSSTARTER, 0, 0, 344, 320, "Settings Starter", kModal, "MS Sans Serif", 8, 0,
                               StarterControls()});

}  // namespace
