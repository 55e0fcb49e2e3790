/*
 * Builds the templates of a report menu window and of four chart windows. The two trend charts
 * carry just a note and OK, so their control lists stand in the definitions; the other three
 * windows get theirs from functions that fill a vector and return it. AddDateRange is the shared
 * part of the hour and day charts and gives both the same control ids. These functions run during
 * static initialization and take their values from constants, parameters and locals.
 */
#include "resources/sales_charts.h"

#include <vector>

#include "platform/resource.h"
#include "resources/menus.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kPicture = BS_OWNERDRAW | WS_TABSTOP;

// The two date pickers of the hour charts in their "Date Range" group.
void AddDateRange(std::vector<CControlTemplate>& c, int x, int y) {
    c.push_back(GroupBox("Date Range", IDC_STATIC, x, y, 236, 34));
    c.push_back(LText("First Day:", IDC_STATIC, x + 8, y + 15, 36, 9));
    // The offsets count from the group's corner: the hour chart passes y 128 and its pickers stand
    // at 141, the day chart passes 274 and gets 287.
    c.push_back(Control("", IDC_CHART_FIRST_DAY, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, x + 44, y + 13,
                        68, 13));
    c.push_back(LText("Last Day:", IDC_STATIC, x + 122, y + 15, 36, 9));
    c.push_back(Control("", IDC_CHART_LAST_DAY, CtlKind::DateTime, DTS_SHORTDATEFORMAT | WS_TABSTOP, x + 158, y + 13,
                        68, 13));
}

// The note shares its id with the monthly graph's, so code can handle it alike in both windows. No
// control covers the area above y 215.
const CDialogResource TwelveMonth({IDD_12MONTH, 0, 0, 540, 236, "Weekly Sales Trend", kModal, "MS Sans Serif", 8, 0,
                                   {
                                       LText("* Margin over 400%", IDC_TREND_NOTE, 7, 220, 100, 9),
                                       DefPushButton("OK", IDOK, 483, 215, 50, 14, WS_TABSTOP),
                                   }});

const CDialogResource SalesMonth({IDD_SALES_MONTH, 0, 0, 500, 272, "Monthly Graph", kModal, "MS Sans Serif", 8, 0,
                                  {
                                      LText("* Margin over 400%", IDC_TREND_NOTE, 7, 256, 100, 9),
                                      DefPushButton("OK", IDOK, 443, 251, 50, 14, WS_TABSTOP),
                                  }});

std::vector<CControlTemplate> HourControls() {
    std::vector<CControlTemplate> c;
    AddDateRange(c, 7, 128);
    c.push_back(DefPushButton("OK", IDOK, 363, 148, 50, 14, WS_TABSTOP));
    return c;
}
const CDialogResource SalesHour({IDD_SALES_HOUR, 0, 0, 420, 170, "Sales by Hour Graph", kModal, "MS Sans Serif", 8, 0,
                                 HourControls()});

std::vector<CControlTemplate> DayControls() {
    std::vector<CControlTemplate> c;
    // The legend's frame has an id of its own, unlike the other group boxes here, so code can find
    // its rectangle.
    c.push_back(GroupBox("Legend", IDC_CHART_LEGEND, 412, 14, 100, 216));
    c.push_back(LText("Sales percentile normalized to the highest selling hour of the week.", IDC_STATIC, 412, 234, 100,
                      27));
    AddDateRange(c, 7, 274);
    c.push_back(DefPushButton("OK", IDOK, 463, 294, 50, 14, WS_TABSTOP));
    return c;
}
const CDialogResource SalesDay({IDD_SALES_DAY, 0, 0, 520, 316, "Sales by Day Graph", kModal, "MS Sans Serif", 8, 0,
                                DayControls()});

// Two rows of four picture buttons, each with its caption under it, then the day's bounds.
std::vector<CControlTemplate> CenterControls() {
    std::vector<CControlTemplate> c;
    // Each row pairs a button with its caption because their ids follow no common step. Two rows
    // read "Week", so the text cannot tell those buttons apart; the ids do. The captions of the
    // two hour buttons take IDC_STATIC and cannot be looked up singly.
    const struct {
        const char* text;
        int button;
        const char* caption;
        int label;
    } kButtons[] = {
        {"Week", IDC_RCT_WEEK, "Trend Week", IDC_RCT_WEEK_LABEL},
        {"Month", IDC_RCT_MONTH, "Trend Month", IDC_RCT_MONTH_LABEL},
        {"Hour", IDC_RCT_HOUR, "Hour of Day", IDC_STATIC},
        {"Week", IDC_RCT_HOUR_OF_WEEK, "Hour of Week", IDC_STATIC},
        {"Best", IDC_RCT_BEST, "Best Selling", IDC_RCT_BEST_LABEL},
        {"Worst", IDC_RCT_WORST, "Worst Selling", IDC_RCT_WORST_LABEL},
        {"Top Customer", IDC_RCT_TOP_CUSTOMER, "Top Customers", IDC_RCT_TOP_CUSTOMER_LABEL},
        {"Dept", IDC_RCT_DEPT, "Department", IDC_RCT_DEPT_LABEL},
    };
    constexpr int kLeft = 10, kTop = 10, kWide = 70, kHigh = 36, kAcross = 80, kDown = 58;
    // The bound 8 is the number of rows in kButtons and must change with it. A ninth row would
    // start at y 126 and run into the day group at 130.
    for (int k = 0; k < 8; ++k) {
        // k % 4 is the column and k / 4 the row: k = 5, Worst, gets x = 10 + 1 * 80 = 90 and y =
        // 10 + 1 * 58 = 68, with its caption at 68 + 36 + 3 = 107.
        const int x = kLeft + (k % 4) * kAcross, y = kTop + (k / 4) * kDown;
        c.push_back(Control(kButtons[k].text, kButtons[k].button, CtlKind::Button, kPicture, x, y, kWide, kHigh));
        c.push_back(CText(kButtons[k].caption, kButtons[k].label, x, y + kHigh + 3, kWide, 9));
    }
    // The controls below take their height from kDay, so the whole block moves with this one
    // value; the button captions above end at 116.
    constexpr int kDay = 130;
    c.push_back(GroupBox("Define a Day", IDC_STATIC, 7, kDay, 236, 50));
    c.push_back(LText("Start of Day:", IDC_STATIC, 15, kDay + 15, 44, 9));
    c.push_back(Control("", IDC_RCT_START_OF_DAY, CtlKind::DateTime, DTS_TIMEFORMAT | DTS_UPDOWN | WS_TABSTOP, 60,
                        kDay + 13, 50, 13));
    c.push_back(LText("End of Day:", IDC_STATIC, 125, kDay + 15, 44, 9));
    c.push_back(Control("", IDC_RCT_END_OF_DAY, CtlKind::DateTime, DTS_TIMEFORMAT | DTS_UPDOWN | WS_TABSTOP, 170,
                        kDay + 13, 50, 13));
    c.push_back(LText("First Day:", IDC_STATIC, 15, kDay + 33, 44, 9));
    c.push_back(ComboBox(IDC_RCT_FIRST_DAY, 60, kDay + 31, 70, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    // Done keeps the id IDOK although it is owner-drawn. BS_OWNERDRAW cannot be joined with
    // BS_DEFPUSHBUTTON, so no button is marked default, and the dialog manager then sends IDOK for
    // Enter.
    c.push_back(Control("Done", IDOK, CtlKind::Button, kPicture, 263, kDay + 8, 64, 40));
    return c;
}
// The window gets IDR_REPORT_MENU in the place where the four charts pass 0.
const CDialogResource ReportCenter({IDD_REPORT_CENTER, 0, 0, 334, 202, "Report Center", kModal, "MS Sans Serif", 8,
                                    IDR_REPORT_MENU, CenterControls()});

}  // namespace
