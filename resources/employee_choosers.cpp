/*
 * Builds the two employee choosers from one layout, a grid of blank name buttons over a row with
 * Add, TimeClock and Cancel. ChooserControls places the controls while ChooserWidth and
 * ChooserHeight size the window, and all three rely on GridWidth and GridBottom, so a changed
 * constant moves both. The two dialogs use the same control IDs and differ in button count,
 * columns and title.
 */
#include "resources/employee_choosers.h"

#include <vector>

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int kMargin = 7;
constexpr int kNameWidth = 70;
constexpr int kNameHeight = 28;
constexpr int kGap = 4;
constexpr int kFirstRow = 22;
constexpr int kBottomHeight = 32;

// There is one gap fewer than there are columns: five columns take 5 * 70 + 4 * 4 = 366 units.
int GridWidth(int columns) { return columns * kNameWidth + (columns - 1) * kGap; }
int GridBottom(int rows) { return kFirstRow + rows * kNameHeight + (rows - 1) * kGap; }

std::vector<CControlTemplate> ChooserControls(int buttons, int columns) {
    // Rounds up so that a partly filled last row still counts; columns must not be zero.
    const int rows = (buttons + columns - 1) / columns;
    const int width = GridWidth(columns);
    std::vector<CControlTemplate> c = {LText("", IDC_CHOOSER_MESSAGE, kMargin, kMargin, width, 10)};
    for (int i = 0; i < buttons; ++i)
        c.push_back(PushButton("", IDC_CHOOSER_NAME1 + i, kMargin + (i % columns) * (kNameWidth + kGap),
                               kFirstRow + (i / columns) * (kNameHeight + kGap), kNameWidth, kNameHeight,
                               WS_TABSTOP));
    const int y = GridBottom(rows) + 8;
    c.push_back(PushButton("Add", IDC_CHOOSER_ADD, kMargin, y, kNameWidth, kBottomHeight, WS_TABSTOP));
    // BS_OWNERDRAW leaves the painting, caption included, to the dialog's code.
    c.push_back(Control("TimeClock", IDC_CHOOSER_TIMECLOCK, CtlKind::Button, BS_OWNERDRAW | WS_TABSTOP,
                        kMargin + kNameWidth + kGap, y, kNameWidth, kBottomHeight));
    c.push_back(PushButton("Cancel", IDCANCEL, kMargin + width - kNameWidth, y, kNameWidth, kBottomHeight, WS_TABSTOP));
    return c;
}

int ChooserWidth(int columns) { return 2 * kMargin + GridWidth(columns); }
// The row count and the 8-unit gap must match those in ChooserControls. For 25 buttons in 5
// columns the grid ends at 178, and 178 + 8 + 32 + 7 gives a height of 225.
int ChooserHeight(int buttons, int columns) {
    return GridBottom((buttons + columns - 1) / columns) + 8 + kBottomHeight + kMargin;
}

const CDialogResource CashierSelect({IDD_CASHIER_SELECT, 0, 0, ChooserWidth(kCashierColumns),
                                     ChooserHeight(kCashierButtons, kCashierColumns), "Select Cashier", kModal,
                                     "MS Sans Serif", 8, 0, ChooserControls(kCashierButtons, kCashierColumns)});

const CDialogResource StaffSelect({IDD_STAFF_SELECT, 0, 0, ChooserWidth(kStaffColumns),
                                   ChooserHeight(kStaffButtons, kStaffColumns), "Select Staff", kModal,
                                   "MS Sans Serif", 8, 0, ChooserControls(kStaffButtons, kStaffColumns)});

}  // namespace
