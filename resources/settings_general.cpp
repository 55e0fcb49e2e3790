/*
 * Lays out three dialogs in dialog units: tax and precision, general settings, and the choice of
 * one invoice field. For each, a function fills a vector of controls, and a constant
 * CDialogResource takes that vector during static initialisation, so the functions run once then
 * rather than each time a window opens. The general settings are driven by a table of options,
 * whose entries give their column and whether they are shown; rows are counted out per column.
 */
#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/settings.h"

// The id tells the options apart, since captions repeat: 3003 and 3006 both read "List only %s
// sales". The %s goes into the template as it stands. The last number indexes the five-element
// column arrays without a check, so it must stay within 0 to 4. The order of entries is the order
// of rows within a column.
const CGeneralOptionPlace kGeneralOptionPlace[kGeneralOptionPlaces] = {
    {3000, "Must select %s", true, 0},
    {3001, "Must select a %s", true, 0},
    {3002, "List only Todays sales", true, 0},
    {3003, "List only %s sales", true, 0},
    {3004, "List only Open sales", true, 0},
    {3005, "Mute Sound", true, 0},
    {3006, "List only %s sales", true, 0},
    {3007, "Show Navigate window", true, 0},
    {3008, "Hide Windows menu bar", true, 0},
    {3009, "Must select Table (Local)", false, 0},
    {3010, "On Screen Keyboard.", true, 0},
    {3011, "Blind Closing Reports", true, 0},
    {3012, "Hide Finish Button", false, 0},
    {3013, "Don't Maximize order window", true, 0},
    {3014, "Ask for Seat# (Local)", false, 0},
    {3015, "Show Alternate Products", true, 0},
    {3016, "Custom COM Command", true, 0},
    {3017, "%s Closing Report", true, 1},
    {3018, "%s Z-Out", true, 1},
    {3019, "%s must log in each sale", true, 1},
    {3020, "Must enter Cash paid", true, 1},
    {3021, "Must select Payment type", true, 1},
    {3022, "Always Cash payment", true, 1},
    {3023, "Always Terms payment", true, 1},
    {3024, "Show Change Window", true, 1},
    {3025, "Show Print Option", true, 1},
    {3026, "Show Club Option", true, 1},
    {3027, "One item (qty) per line", true, 1},
    {3028, "Ask for Check#", true, 1},
    {3029, "Bad Check search", true, 1},
    {3030, "Offer Store Credit on Returns", true, 1},
    {3031, "Offer to Redeem Points", true, 1},
    {3032, "Print Open Drawer Receipt", true, 1},
    {3033, "Print Payout Receipt", true, 1},
    {3034, "Email Receipt Automatically", true, 1},
    {3035, "Show Low Stock at Clock In", true, 1},
    {3036, "Show duplicate UPC matches", true, 1},
    {3037, "%s Closing Report", false, 1},
    {3038, "Check for Drivers Lic.", true, 1},
    {3039, "Check for credit cards", true, 1},
    {3040, "Show %s in List", true, 2},
    {3041, "Gray buttons", true, 2},
    {3042, "Full product description", true, 2},
    {3043, "Show product pictures", true, 2},
    {3044, "Show %s Buttons", true, 2},
    {3045, "Enlarge buttons mouseover", true, 2},
    {3046, "Ask how many customer's", false, 2},
    {3047, "Quick-Add Window", true, 4},
    {3048, "Online Search Window", true, 4},
    {3049, "Margin Watch On", true, 3},
    {3050, "Out of Stock Warning", true, 3},
};

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Without ES_NUMBER these fields accept a decimal point, as a rate like 7.25 needs; the three
// decimals fields add that flag themselves.
constexpr DWORD kNumber = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// ---- Tax & Precision ----

std::vector<CControlTemplate> TaxControls() {
    std::vector<CControlTemplate> c;
    // Label and field ids are counted up from the first, so the three ids of each kind must stay
    // consecutive. The rows come at y = 10, 27 and 44.
    for (int i = 0; i < 3; ++i) {
        const int y = 10 + i * 17;
        c.push_back(RText("Tax%", IDC_TAX_LABEL1 + i, 7, y + 2, 70, 9, SS_NOPREFIX));
        c.push_back(EditText(IDC_TAX_RATE1 + i, 81, y, 45, 13, kNumber));
    }
    // WS_GROUP here and on the Quebec check box bounds the radio group to these two buttons, so
    // choosing one clears the other.
    c.push_back(AutoRadioButton("Tax Added", IDC_TAX_ADDED, 135, 8, 120, 10, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoRadioButton("Tax Included (VAT)", IDC_TAX_INCLUDED, 135, 21, 120, 10));
    c.push_back(AutoCheckBox("Tax2 Applied to Tax1 (Quebec)", IDC_TAX_QUEBEC, 135, 38, 125, 10, WS_GROUP | WS_TABSTOP));
    c.push_back(AutoCheckBox("Show Taxes Separately", IDC_TAX_SEPARATELY, 135, 51, 125, 10, WS_TABSTOP));
    c.push_back(RText("Round Cash Sales", IDC_STATIC, 7, 66, 70, 9));
    c.push_back(EditText(IDC_TAX_ROUNDING, 81, 64, 45, 13, kNumber));
    const char* const decimals[] = {"Quantity Decimals", "Tax% Decimals", "Markup% && Discount% Decimals"};
    for (int i = 0; i < 3; ++i) {
        const int y = 88 + i * 17;
        c.push_back(RText(decimals[i], IDC_STATIC, 7, y + 2, 118, 9));
        c.push_back(EditText(IDC_TAX_QTY_DECIMALS + i, 130, y, 25, 13, ES_NUMBER | kNumber));
        c.push_back(LText("0.12", IDC_TAX_SAMPLE1 + i, 162, y + 2, 90, 9, SS_NOPREFIX));
    }
    c.push_back(LText("Each product can be set to have:  No Tax, Tax1, Tax2, Tax3 or All taxes.  Set the Tax "
                      "options for each product in the product edit window.",
                      IDC_STATIC, 7, 142, 250, 26));
    c.push_back(DefPushButton("Ok", IDOK, 141, 174, 55, 15));
    c.push_back(PushButton("Cancel", IDCANCEL, 202, 174, 55, 15));
    return c;
}

const CDialogResource TaxTable({IDD_TAXTABLE, 0, 0, 264, 196, "Tax & Precision", kModal, "MS Sans Serif", 8, 0,
                                TaxControls()});

// ---- General Settings ----

constexpr int kPitch = 11;
constexpr int kColumnWidth = 146;
// Frames start 3 units left of these and are 150 wide, so the first three span 4 to 154, 157 to
// 307 and 310 to 460. The last three groups share one x and are stacked.
constexpr int kColumnX[5] = {7, 160, 313, 313, 313};
constexpr int kColumnTop[5] = {16, 16, 16, 100, 168};
const char* const kGroups[5] = {"Local Settings", "Global Settings", "Sales Screen", "Product Watch",
                                "New Product Action"};
// Not computed from the number of rows, so a new option may need a taller frame: column 0 has 14
// shown boxes, the last at y = 16 + 13 * 11 = 159 and ending at 169, just inside the frame's
// bottom at 4 + 166 = 170.
constexpr int kGroupHeight[5] = {166, 258, 80, 64, 36};

std::vector<CControlTemplate> GeneralControls() {
    std::vector<CControlTemplate> c;
    for (int g = 0; g < 5; ++g)
        c.push_back(GroupBox(kGroups[g], IDC_STATIC, kColumnX[g] - 3, kColumnTop[g] - 12, kColumnWidth + 4, kGroupHeight[g]));
    int rows[5] = {};
    int hiddenRow = 0;
    for (const CGeneralOptionPlace& o : kGeneralOptionPlace) {
        // Hidden entries skip the row counter, so they leave no gap in their column. The fifth
        // lands at x = 7 + 4 * 64 = 263, across the Map Key field, so these boxes cannot simply be
        // shown where they stand.
        if (!o.Shown) {
            // Kept hidden by the window; placed in a row of their own at the foot.
            c.push_back(AutoCheckBox(o.Caption, o.Id, 7 + hiddenRow * 64, 314, 60, 10, WS_TABSTOP));
            ++hiddenRow;
            continue;
        }
        // Uses the row, then moves on for that column alone. Option 3010 follows nine shown boxes
        // and the hidden 3009, so it gets row 9 and y = 16 + 99 = 115.
        const int y = kColumnTop[o.Column] + rows[o.Column]++ * kPitch;
        c.push_back(AutoCheckBox(o.Caption, o.Id, kColumnX[o.Column], y, kColumnWidth - 4, 10, WS_TABSTOP));
    }
    // Product Watch: the margin below its two boxes.
    c.push_back(LText("Warn if Product margin is below this %", IDC_STATIC, 313, 124, 140, 9));
    c.push_back(EditText(IDC_SET_MARGIN, 313, 135, 40, 13, kNumber));
    // Numbers and lists under the local options.
    struct Field {
        const char* Label;
        int Id;
        bool List;
    };
    const Field left[] = {{"Register#", IDC_SET_REGISTER, false}, {"Font Size", IDC_SET_FONTSIZE, false},
                          {"Regular Hr/wk", IDC_SET_HOURS, false}, {"1st Day of Wk", IDC_SET_FIRSTDAY, true},
                          {"Categories", IDC_SET_CATEGORIES, true}, {"After Sale Open", IDC_SET_AFTERSALE, true}};
    for (size_t k = 0; k < std::size(left); ++k) {
        const int y = 176 + static_cast<int>(k) * 16;
        c.push_back(LText(left[k].Label, IDC_STATIC, 7, y + 2, 60, 9));
        c.push_back(left[k].List ? ComboBox(left[k].Id, 70, y, 80, 100, kList) : EditText(left[k].Id, 70, y, 40, 13, kNumber));
    }
    c.push_back(LText("Font", IDC_STATIC, 313, 212, 60, 9));
    c.push_back(ComboBox(IDC_SET_FONT, 313, 222, 146, 140, kList | CBS_SORT));
    c.push_back(LText("Product Search", IDC_STATIC, 313, 240, 60, 9));
    c.push_back(ComboBox(IDC_SET_SEARCH, 313, 250, 146, 60, kList));
    // Hidden: the automatic tip and the invoice field chooser.
    c.push_back(EditText(IDC_SET_AUTOTIP, 160, 264, 30, 12, kNumber));
    c.push_back(EditText(IDC_SET_TIPGROUP, 195, 264, 30, 12, kNumber));
    c.push_back(PushButton("Show Field", IDC_SET_SHOWFIELD, 230, 264, 60, 12, WS_TABSTOP));
    for (int k = 0; k < 2; ++k) {
        const int y = 280 + k * 17;
        c.push_back(LText(k ? "Application 2" : "Application 1", IDC_STATIC, 7, y + 2, 50, 9));
        c.push_back(EditText(k ? IDC_SET_APP2 : IDC_SET_APP1, 60, y, 330, 13, ES_AUTOHSCROLL | WS_TABSTOP));
        c.push_back(PushButton("Locate...", k ? IDC_SET_LOCATE2 : IDC_SET_LOCATE1, 395, y, 64, 13, WS_TABSTOP));
    }
    c.push_back(LText("Map Key", IDC_STATIC, 7, 316, 50, 9));
    c.push_back(EditText(IDC_SET_MAPKEY, 60, 314, 270, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 339, 312, 58, 15));
    c.push_back(PushButton("Cancel", IDCANCEL, 401, 312, 58, 15));
    return c;
}

// Has to stay below kGeneralOptionPlace: objects in one source file are initialised from top to
// bottom, and GeneralControls() reads that table during this step.
const CDialogResource Settings({IDD_SETTINGS, 0, 0, 466, 334, "General Settings", kModal, "MS Sans Serif", 8, 0,
                                GeneralControls()});

// ---- Select Invoice field to show ----

std::vector<CControlTemplate> ExtraFieldControls() {
    std::vector<CControlTemplate> c;
    // Two columns of seven: i = 9 gives column 1, row 2, so x = 104 and y = 36. WS_GROUP on the
    // first button alone makes all fourteen one group, so a choice clears the rest across both
    // columns. Ids run on from IDC_XTRA_FIRST.
    for (int i = 0; i < 14; ++i)
        c.push_back(AutoRadioButton("", IDC_XTRA_FIRST + i, 14 + (i / 7) * 90, 10 + (i % 7) * 13, 86, 10,
                                    i == 0 ? WS_GROUP | WS_TABSTOP : 0));
    c.push_back(DefPushButton("OK", IDOK, 56, 104, 55, 15));
    c.push_back(PushButton("Cancel", IDCANCEL, 116, 104, 55, 15));
    return c;
}

const CDialogResource ShowXtraField({IDD_SHOWXTRAFIELD, 0, 0, 196, 126, "Select Invoice field to show", kModal,
                                     "MS Sans Serif", 8, 0, ExtraFieldControls()});

}  // namespace
