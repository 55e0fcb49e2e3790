/*
 * Builds the templates of the three payment windows by computing positions and control numbers in
 * loops, since each is mostly a grid. Every grid takes a base number from the header and adds the
 * cell's index, so the order of the loops decides which number lands where. The Payment Methods
 * grid instead takes its rows, columns and numbers from the header's tables and PayTypeBoxId.
 * Window heights are worked out from the same spacing as the controls and have to be changed
 * together with it.
 */
#include "resources/tender_windows.h"

#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

// ---- The tender window, 333 x 195 ----
constexpr int kPanelLeft = 223;
// Panel and window edge: 223 + 107 = 330, which leaves 3 of the window's 333 units.
constexpr int kPanelWidth = 107;
constexpr int kSmallTop = 142;

std::vector<CControlTemplate> PayTypeSelectControls() {
    std::vector<CControlTemplate> c;
    // Fills three columns row by row: n = 4 gives column 1, row 1, at 75, 27, with number 1486.
    // The fifth row ends at 113, just above the quick cash line at 117, so more buttons would need
    // that line moved.
    for (int n = 0; n < kPayTypeButtons; ++n)
        c.push_back(PushButton("", IDC_PTS_PAYTYPE + n, 3 + (n % 3) * 72, 5 + (n / 3) * 22, 69, 20,
                               BS_MULTILINE | WS_TABSTOP));
    c.push_back(PushButton("Exact", IDC_PTS_EXACT, 3, 117, 31, 20, WS_TABSTOP));
    const char* const quick[] = {"1.00", "2.00", "3.00", "5.00", "10.00", "15.00"};
    // The buttons follow Exact without a gap and end at 220, short of the panel at 223.
    for (int n = 0; n < 6; ++n) c.push_back(PushButton(quick[n], IDC_PTS_QUICK + n, 34 + n * 31, 117, 31, 20, WS_TABSTOP));
    struct Small { int Id, Label; const char* Text; };
    const Small small[] = {
        {IDC_PTS_FOODSTAMP, IDC_PTS_FOODSTAMP_LABEL, "Food Stamp"},
        {IDC_PTS_CALCULATOR, IDC_PTS_CALCULATOR_LABEL, "Calculator"},
        {IDC_PTS_HANDLING, IDC_PTS_HANDLING_LABEL, "Shipping"},
        {IDC_PTS_CASHBACK, IDC_PTS_CASHBACK_LABEL, "Cash Back"},
    };
    for (int n = 0; n < 4; ++n) {
        // Cells are 44 units wide. The 40-unit button starts 2 units inside its cell, which
        // centres it over the label spanning the whole cell.
        c.push_back(Control("", small[n].Id, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 5 + n * 44, kSmallTop, 40, 30));
        c.push_back(CText(small[n].Text, small[n].Label, 3 + n * 44, kSmallTop + 32, 44, 9, SS_NOPREFIX));
    }
    // Takes the fifth cell of the same row but has no label under it. Using IDCANCEL means Done
    // and Escape reach the window as the same command.
    c.push_back(Control("Done", IDCANCEL, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 5 + 4 * 44, kSmallTop, 40, 30));
    const int frameTops[] = {4, 37, 70, 103};
    // Numbers 1475 to 1478 go to the four equal frames, 33 units apart; the taller balance frame
    // is added separately and continues with 1479.
    for (int n = 0; n < 4; ++n)
        c.push_back(Control("", IDC_PTS_SUBTOTAL_FRAME + n, CtlKind::Static, SS_BLACKFRAME, kPanelLeft, frameTops[n],
                            kPanelWidth, 31));
    c.push_back(Control("", IDC_PTS_BALANCE_FRAME, CtlKind::Static, SS_BLACKFRAME, kPanelLeft, 136, kPanelWidth, 55));
    // The card reader types into this box; it is kept tiny and echoes nothing.
    c.push_back(EditText(IDC_PTS_SWIPE, 1, 186, 6, 6, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP));
    return c;
}

// Without WS_SYSMENU the title bar has no close box.
const CDialogResource PayTypeSelect({IDD_PAYTYPE_SELECT, 0, 0, 333, 195, "Pay Method",
                                     DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION, "MS Sans Serif", 10, 0,
                                     PayTypeSelectControls()});

// ---- "Payment Methods" ----
constexpr int kRowTop = 30;
constexpr int kRowPitch = 12;
// Left edges of the columns, in the same order as kPayTypeBoxRows; the two arrays are walked with
// one index and must keep equal length.
constexpr int kColumnX[5] = {20, 122, 172, 222, 272};  // description, drawer, application, processor, customer

// Indexed by pay type, not by screen row, so it has to reach the highest type shown, 18. Names can
// be blank, as for type 11.
const char* const kDefaultNames[19] = {"None", "Cash", "Terms", "Deposit / Layaway", "Debit Card", "Split", "VISA",
                                       "MC", "Discover", "AMEX", "Cheque", "", "Food Stamps", "Gift Card", "Credit",
                                       "Pay Out", "Quick Pay", "Undef 17", "Undef 18"};

std::vector<CControlTemplate> PayTypesControls() {
    std::vector<CControlTemplate> c = {
        LText("Payment Description", IDC_STATIC, kColumnX[0], 7, 96, 18),
        CText("Open\nDrawer", IDC_STATIC, kColumnX[1], 7, 46, 18),
        CText("Open\nApplication", IDC_STATIC, kColumnX[2], 7, 46, 18),
        CText("Use Processor", IDC_STATIC, kColumnX[3], 7, 46, 18),
        CText("Requires\nCustomer", IDC_STATIC, kColumnX[4], 7, 46, 18),
    };
    // r is the place on screen and t the pay type found there. The second line, r = 1, shows type
    // 5, so it sits at y = 42 and reads "Split".
    for (size_t r = 0; r < kPayTypeRows.size(); ++r) {
        const uint8_t t = kPayTypeRows[r];
        const int y = kRowTop + static_cast<int>(r) * kRowPitch;
        if (CanUseProcessor(t)) c.push_back(LText("CC", IDC_STATIC, 7, y + 1, 12, 8));
        for (size_t col = 0; col < kPayTypeBoxRows.size(); ++col) {
            // col counts columns on screen, while row is the line of the pay-type table behind it;
            // the second column shows table row 5.
            const int row = kPayTypeBoxRows[col];
            const std::string text = col == 0 ? kDefaultNames[t] : "Yes";
            const int x = col == 0 ? kColumnX[0] : kColumnX[col] + 10;
            // For VISA, type 6, the description box is 1511 + 5 = 1516 and the drawer box 1571 + 5
            // = 1576. PayTypeBoxId is the shared rule for these numbers, so code reading the boxes
            // should call it too.
            c.push_back(AutoCheckBox(text, PayTypeBoxId(t, row), x, y, col == 0 ? 96 : 34, 10, WS_TABSTOP));
        }
    }
    // Everything under the grid hangs from this value, 30 + 15 * 12 + 4 = 214, and moves down by
    // itself when a pay type is added.
    const int below = kRowTop + static_cast<int>(kPayTypeRows.size()) * kRowPitch + 4;
    c.push_back(AutoCheckBox("Cash Back", IDC_PT_CASHBACK, kColumnX[0], below, 96, 10, WS_TABSTOP));
    c.push_back(LText("CC: Credit Card Payment.\nThe payment descriptions can be changed in Terminology. But the "
                      "payment function will remain the same.",
                      IDC_STATIC, 7, below + 16, 312, 26));
    c.push_back(LText("Open this application when processing a sale (not for MerchantWare, PCCharge or Hypercom).  "
                      "It can be used to run an Open Drawer applet.",
                      IDC_STATIC, 7, below + 44, 312, 18));
    c.push_back(LText("Application", IDC_STATIC, 7, below + 68, 40, 8));
    c.push_back(EditText(IDC_PT_APPLICATION, 50, below + 66, 210, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    c.push_back(PushButton("Locate...", IDC_PT_LOCATE, 264, below + 65, 55, 14, WS_TABSTOP));
    const int buttons = below + 88;
    c.push_back(PushButton("Hypercom", IDC_PT_HYPERCOM, 7, buttons, 55, 16, WS_TABSTOP));
    c.push_back(PushButton("PCCharge", IDC_PT_PCCHARGE, 66, buttons, 55, 16, WS_TABSTOP));
    c.push_back(PushButton("Terminology", IDC_PT_TERMINOLOGY, 125, buttons, 60, 16, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 205, buttons, 55, 16, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 264, buttons, 55, 16, WS_TABSTOP));
    return c;
}

// The height repeats the sum for below, then adds 88 to reach the button row and 23 for its
// 16-unit buttons and a 7-unit margin, 325 in all. A change to the spacing in PayTypesControls has
// to be made here as well.
const CDialogResource PayTypes({IDD_PAYTYPES, 0, 0, 326,
                                kRowTop + static_cast<int>(kPayTypeRows.size()) * kRowPitch + 4 + 88 + 23,
                                "Payment Methods", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "MS Sans Serif", 8, 0, PayTypesControls()});

// ---- "Credit Card Select": two columns of three card buttons, each with its label ----
std::vector<CControlTemplate> CardSelectControls() {
    std::vector<CControlTemplate> c;
    // Fills downwards first, unlike the pay-type grid: n = 4 is the second column's middle slot,
    // at 133, 41. Button and label share the index, so label 1611 + n always belongs to card 1601
    // + n.
    for (int n = 0; n < kCardSelectSlots; ++n) {
        const int x = 7 + (n / 3) * 126, y = 7 + (n % 3) * 34;
        c.push_back(Control("", IDC_CCS_CARD + n, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, x, y, 36, 30));
        c.push_back(LText("", IDC_CCS_LABEL + n, x + 40, y + 11, 82, 9, SS_NOPREFIX));
    }
    c.push_back(Control("Cancel", IDCANCEL, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP, 152, 7 + 3 * 34 + 4, 100, 30));
    return c;
}

// The height adds up the margin, three slots of 34, a gap of 4, the 30-unit Cancel button and the
// lower margin: 150.
const CDialogResource CardSelect({IDD_PAYTYPE_CCSELECT, 0, 0, 259, 7 + 3 * 34 + 4 + 30 + 7, "Credit Card Select",
                                  DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0,
                                  CardSelectControls()});

}  // namespace
