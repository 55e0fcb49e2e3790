// "Discount Item Control": five numbered modes, the sale-date period and two happy hours.
#include "resources/sale_dates.h"

#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

using Controls = std::vector<CControlTemplate>;

constexpr DWORD kDate = DTS_SHORTDATEFORMAT | WS_TABSTOP;
// DTS_UPDOWN gives the time pickers spin arrows in place of the drop-down calendar, which offers
// dates.
constexpr DWORD kTime = DTS_TIMEFORMAT | DTS_UPDOWN | WS_TABSTOP;
// T and S each stand for two days, so a day is told by its place in the array: Sunday is 0 and
// Saturday 6.
constexpr const char* kDays[7] = {"S", "M", "T", "W", "T", "F", "S"};

// The pickers' ids come in one by one because those of the two happy hours interleave (2443 and
// 2445, 2444 and 2446). The days are seven ids in a row from firstDay: for the second happy hour,
// n = 3 gives 1517 + 3 = 1520, Wednesday, at x + 69.
void HappyHour(Controls& c, int x, int y, int startId, int endId, int firstDay) {
    c.push_back(LText("Start", IDC_STATIC, x, y + 2, 24, 8));
    c.push_back(Control("", startId, CtlKind::DateTime, kTime, x + 26, y, 50, 13));
    c.push_back(LText("End", IDC_STATIC, x + 86, y + 2, 20, 8));
    c.push_back(Control("", endId, CtlKind::DateTime, kTime, x + 108, y, 50, 13));
    c.push_back(LText("Check the Happy Hour days:", IDC_STATIC, x, y + 18, 120, 8));
    for (int n = 0; n < 7; ++n)
        c.push_back(AutoCheckBox(kDays[n], firstDay + n, x + n * 23, y + 30, 20, 10, WS_TABSTOP));
}

Controls SaleDates() {
    Controls c;
    // The radio group first, unbroken, then its numbers.
    for (int n = 0; n < 5; ++n)
        c.push_back(AutoRadioButton(n == 0 ? "Item Discount Off" : "", IDC_SD_MODE0 + n, 22, 10 + n * 16, 300, 10,
                                    n == 0 ? WS_GROUP | WS_TABSTOP : 0));
    // WS_GROUP on the first number closes the radio group, so arrow keys and automatic clearing
    // stay within the five modes.
    for (int n = 0; n < 5; ++n) c.push_back(LText(std::to_string(n + 1), IDC_STATIC, 10, 11 + n * 16, 8, 8, WS_GROUP));
    c.push_back(GroupBox("Sale Date", IDC_STATIC, 7, 92, 160, 52));
    c.push_back(LText("First Day", IDC_STATIC, 14, 106, 40, 8));
    c.push_back(Control("", IDC_SD_FIRST_DAY, CtlKind::DateTime, kDate, 60, 104, 96, 13));
    c.push_back(LText("Last Day", IDC_STATIC, 14, 124, 40, 8));
    c.push_back(Control("", IDC_SD_LAST_DAY, CtlKind::DateTime, kDate, 60, 122, 96, 13));
    c.push_back(GroupBox("Happy Hour", IDC_STATIC, 174, 92, 174, 120));
    // A block is 40 units high, so this one ends at 144 and the one at 158 ends at 198, inside the
    // group box that ends at 212.
    HappyHour(c, 181, 104, IDC_SD_START1, IDC_SD_END1, IDC_SD_DAYS1);
    HappyHour(c, 181, 158, IDC_SD_START2, IDC_SD_END2, IDC_SD_DAYS2);
    c.push_back(PushButton("Cancel", IDCANCEL, 230, 220, 56, 16, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 292, 220, 56, 16, WS_TABSTOP));
    return c;
}

const CDialogResource SaleDatesWindow({IDD_SALE_DATES, 0, 0, 356, 244, "Discount Item Control",
                                       DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       "MS Sans Serif", 8, 0, SaleDates()});

}  // namespace
