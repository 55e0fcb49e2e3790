/*
 * Builds the customer window's template during static initialisation. Controls lays out the
 * address boxes on the left, a tab control with the notes under it on the right, and the picture
 * buttons along the bottom. The controls of the four tab pages are created side by side beyond the
 * tab control, where they do not cover one another. Captions and address boxes take their ids from
 * running counts, so the order of the rows also decides the numbering.
 */
#include "resources/customer_new.h"

#include "platform/resource.h"

namespace {

constexpr int kRow = 14;
// Settings starts at 480, Levels at 680, Metrics at 820 and History at 980, so a page can grow
// only as far as the start of the next.
constexpr int kPage = 480;  // the pages lie right of the tab control until the window opens
constexpr DWORD kPictureButton = BS_OWNERDRAW | WS_TABSTOP;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> c;
    // Caption rows: row 3 holds city, state and postal code, row 4 both phones.
    const int boxesInRow[15] = {1, 1, 1, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Counts boxes across rows, while captions count rows: row 3 has caption 3 but fields 3 to 5,
    // row 4 has fields 6 and 7, and row 5 has field 8. The 15 rows make 18 fields.
    int field = 0;
    for (int row = 0; row < 15; ++row) {
        const int y = 7 + row * kRow;
        c.push_back(LText("", IDC_CN_CAPTION1 + row, 7, y + 2, 54, 8));
        // Splits 150 units among the row's boxes with gaps of four: a single box gets 150, two get
        // 73 each, and three get (150 - 8) / 3 = 47, the remainder being dropped.
        const int width = (150 - 4 * (boxesInRow[row] - 1)) / boxesInRow[row];
        for (int b = 0; b < boxesInRow[row]; ++b, ++field)
            c.push_back(EditText(IDC_CN_FIELD1 + field, 63 + b * (width + 4), y, width, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    c.push_back(LText("Billing Address", IDC_CN_BILLING_LABEL, 7, 221, 54, 8));
    // ES_WANTRETURN makes Enter start a new line here instead of pressing a default button.
    c.push_back(EditText(IDC_CN_BILLING, 63, 219, 150, 34, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP));

    c.push_back(Control("", IDC_CN_TABS, CtlKind::Tab, WS_TABSTOP, 222, 7, 214, 166));
    // The rows above use caption offsets 0 to 14; offset 15 is the heading of the notes box.
    c.push_back(LText("", IDC_CN_CAPTION1 + 15, 222, 178, 60, 8));
    c.push_back(EditText(IDC_CN_NOTES, 222, 188, 214, 65, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP));

    // Settings
    const int s = kPage, t = 28;
    c.push_back(AutoCheckBox("Club", IDC_CN_CLUB, s, t, 40, 10, WS_TABSTOP));
    c.push_back(AutoCheckBox("Exempt Tax 1", IDC_CN_TAX1, s + 44, t, 60, 10, WS_TABSTOP));
    c.push_back(AutoCheckBox("2", IDC_CN_TAX2, s + 106, t, 22, 10, WS_TABSTOP));
    c.push_back(AutoCheckBox("3", IDC_CN_TAX3, s + 130, t, 22, 10, WS_TABSTOP));
    c.push_back(LText("Debt Limit", IDC_CN_DEBT_LABEL, s, t + 16, 60, 8));
    c.push_back(EditText(IDC_CN_DEBT_LIMIT, s + 64, t + 14, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(LText("Order Limit", IDC_CN_ORDER_LABEL, s, t + 30, 60, 8));
    c.push_back(EditText(IDC_CN_ORDER_LIMIT, s + 64, t + 28, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(AutoCheckBox("Quick Terms", IDC_CN_QUICK_TERMS, s + 130, t + 29, 60, 10, WS_TABSTOP));
    c.push_back(LText("Terms", IDC_CN_TERMS_LABEL, s, t + 44, 60, 8));
    c.push_back(ComboBox(IDC_CN_TERMS, s + 64, t + 42, 124, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    c.push_back(LText("Mailing List#", IDC_CN_MAILING_LABEL, s, t + 58, 60, 8));
    c.push_back(EditText(IDC_CN_MAILING, s + 64, t + 56, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(LText("Customer Type", IDC_CN_TYPE_LABEL, s, t + 72, 60, 8));
    c.push_back(ComboBox(IDC_CN_TYPE, s + 64, t + 70, 124, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    c.push_back(LText("Birthday", IDC_CN_BIRTHDAY_LABEL, s, t + 88, 60, 8));
    c.push_back(Control("", IDC_CN_BIRTHDAY, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, s + 64, t + 86, 80, 12));
    c.push_back(LText("Last Mailing", IDC_CN_MAILED_LABEL, s, t + 104, 60, 8));
    c.push_back(Control("", IDC_CN_MAILED, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, s + 64, t + 102, 80, 12));

    // Levels
    for (int n = 0; n < 8; ++n)
        c.push_back(AutoRadioButton("", IDC_CN_LEVEL1 + n, kPage + 200, t + n * kRow, 120, 10,
                                    n == 0 ? WS_GROUP | WS_TABSTOP : 0));

    // Metrics
    const int m = kPage + 340;
    // labels and texts are read with the same index, so keep them in step, and keep the 7 in the
    // loop equal to their length.
    const int labels[] = {IDC_CN_COUNT_LABEL, IDC_CN_TOTAL_LABEL, IDC_CN_AVERAGE_LABEL, IDC_CN_FIRST_LABEL,
                          IDC_CN_LAST_LABEL, IDC_CN_POINTS_LABEL, IDC_CN_BALANCE_LABEL};
    const char* texts[] = {"Purchase Count", "Purchase Total", "Purchase Avg", "First Purchase",
                           "Last Purchase", "Points", "Debt"};
    for (int n = 0; n < 7; ++n) c.push_back(LText(texts[n], labels[n], m, t + 2 + n * 16, 60, 8));
    // The values are placed by hand to match the loop's steps of 16: 2, 18 and 34 are rows 0 to 2,
    // and the taller fields after them start two units higher than their labels, 48 against 50. A
    // new step must be carried through here too.
    c.push_back(LText("", IDC_CN_COUNT, m + 64, t + 2, 60, 8));
    c.push_back(LText("", IDC_CN_TOTAL, m + 64, t + 18, 60, 8));
    c.push_back(LText("", IDC_CN_AVERAGE, m + 64, t + 34, 60, 8));
    // Disabled pickers show the dates without letting the user alter them; the read-only boxes
    // below also refuse typing but let their text be selected and copied.
    c.push_back(Control("", IDC_CN_FIRST, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_DISABLED, m + 64, t + 48, 80, 12));
    c.push_back(Control("", IDC_CN_LAST, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_DISABLED, m + 64, t + 64, 80, 12));
    c.push_back(EditText(IDC_CN_POINTS, m + 64, t + 80, 60, 12, ES_AUTOHSCROLL | ES_READONLY));
    c.push_back(EditText(IDC_CN_BALANCE, m + 64, t + 96, 60, 12, ES_AUTOHSCROLL | ES_READONLY));

    // History
    c.push_back(Control("", IDC_CN_HISTORY, CtlKind::ListView,
                        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, kPage + 500, 24, 204,
                        128));
    c.push_back(LText("Click to add a sale or item.", IDC_CN_HISTORY_NOTE, kPage + 500, 156, 204, 8));

    const int y = 258;
    c.push_back(Control("Google Map", IDC_CN_MAP, CtlKind::Button, kPictureButton, 7, y, 66, 27));
    c.push_back(Control("Print", IDC_CN_PRINT, CtlKind::Button, kPictureButton, 77, y, 66, 27));
    // Created greyed, so it takes no clicks until the window's code enables it.
    c.push_back(Control("Payment", IDC_CN_PAYMENT, CtlKind::Button, kPictureButton | WS_DISABLED, 147, y, 66, 27));
    c.push_back(Control("OK", IDOK, CtlKind::Button, kPictureButton, 300, y, 66, 27));
    c.push_back(Control("Cancel", IDCANCEL, CtlKind::Button, kPictureButton, 370, y, 66, 27));
    return c;
}

// The width of 1300 takes in the parked pages, which reach 980 + 204 = 1184; the controls outside
// the pages end at 436.
const CDialogResource CustomerNew({IDD_CUSTOMER_NEW, 0, 0, 1300, 292, "Customer",
                                   DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                   Controls()});

}  // namespace
