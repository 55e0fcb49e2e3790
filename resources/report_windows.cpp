/*
 * Describes the two report windows and the period prompt. Both "Summary" windows give their
 * caption, list and buttons the same ids, so code can address either by id, except that only the
 * small one has a chart title and only the large one a Landscape box. In the small window the
 * space right of the list holds no control but that title. The prompt is put together by
 * SalesRangeControls(), in the order Tab follows, while its dialog constant is built during static
 * initialization.
 */
#include "resources/report_windows.h"

#include <vector>

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Multi-line and read-only: the text can be scrolled and selected but not typed over. An edit
// control breaks lines at a carriage return plus line feed, so the caption text needs both.
constexpr DWORD kCaptionBox = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER;
// No LVS_SINGLESEL here, so several rows can be selected at once. SHOWSELALWAYS keeps the
// selection visible when the focus moves to a button such as Copy.
constexpr DWORD kReportList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// ---- "Summary", 441 x 313: the list on the left, the chart area beside it ----
const CDialogResource Summary({IDD_SUMMARY, 0, 0, 441, 313, "Summary", kModal, "Courier New", 9, 0,
                               {
                                   EditText(IDC_SUMMARY_CAPTION, 1, 7, 151, 57, kCaptionBox),
                                   Control("", IDC_SUMMARY_LIST, CtlKind::ListView, kReportList, 1, 68, 151, 204),
                                   CText("Title", IDC_SUMMARY_CHART_TITLE, 174, 4, 246, 8),
                                   PushButton("Save", IDC_SUMMARY_SAVE, 4, 275, 29, 14, WS_TABSTOP),
                                   PushButton("Email", IDC_SUMMARY_EMAIL, 62, 275, 29, 14, WS_TABSTOP),
                                   PushButton("Copy", IDC_SUMMARY_COPY, 4, 296, 29, 14, WS_TABSTOP),
                                   PushButton("Print", IDC_SUMMARY_PRINT, 62, 296, 29, 14, WS_TABSTOP),
                                   DefPushButton("OK", IDOK, 120, 296, 29, 14, WS_TABSTOP),
                               }});

// ---- the large "Summary", 459 x 274 ----
const CDialogResource SummaryLrg({IDD_SUMMARY_LRG, 0, 0, 459, 274, "Summary", kModal, "Courier New", 9, 0,
                                  {
                                      EditText(IDC_SUMMARY_CAPTION, 7, 6, 446, 57, kCaptionBox),
                                      Control("", IDC_SUMMARY_LIST, CtlKind::ListView, kReportList, 0, 63, 458, 189),
                                      AutoCheckBox("Landscape", IDC_SUMMARY_LANDSCAPE, 24, 258, 46, 10, WS_TABSTOP),
                                      PushButton("Save", IDC_SUMMARY_SAVE, 116, 258, 38, 12, WS_TABSTOP),
                                      PushButton("Copy", IDC_SUMMARY_COPY, 191, 258, 38, 12, WS_TABSTOP),
                                      PushButton("Email", IDC_SUMMARY_EMAIL, 267, 258, 38, 12, WS_TABSTOP),
                                      PushButton("Print", IDC_SUMMARY_PRINT, 341, 258, 38, 12, WS_TABSTOP),
                                      DefPushButton("OK", IDOK, 416, 258, 38, 12, WS_TABSTOP),
                                  }});

// ---- "Date Range", 307 x 187 ----
std::vector<CControlTemplate> SalesRangeControls() {
    constexpr DWORD kDay = DTS_LONGDATEFORMAT | DTS_RIGHTALIGN | WS_TABSTOP;
    // With DTS_UPDOWN the time is changed by spin arrows instead of a drop-down calendar.
    constexpr DWORD kTime = DTS_TIMEFORMAT | DTS_UPDOWN | WS_TABSTOP;
    std::vector<CControlTemplate> c = {
        LText("Date Selection", IDC_STATIC, 10, 8, 100, 9),
        LText("First Day:", IDC_STATIC, 10, 28, 48, 9),
        Control("", IDC_SR_FIRST_DAY, CtlKind::DateTime, kDay, 60, 26, 135, 14),
        LText("Last Day:", IDC_STATIC, 10, 48, 48, 9),
        Control("", IDC_SR_LAST_DAY, CtlKind::DateTime, kDay, 60, 46, 135, 14),
        LText("Start of Day:", IDC_STATIC, 10, 78, 48, 9),
        Control("", IDC_SR_START_OF_DAY, CtlKind::DateTime, kTime, 60, 76, 60, 14),
        LText("End of Day:", IDC_STATIC, 10, 98, 48, 9),
        Control("", IDC_SR_END_OF_DAY, CtlKind::DateTime, kTime, 60, 96, 60, 14),
    };
    // Entry n gets id 1702 + n, so this order must stay in step with the preset numbers 0 to 6 in
    // the header.
    const char* const presets[] = {"All Dates",    "Today's Date", "Yesterday's Date", "Last 7 Days",
                                   "Last 30 Days", "This Month",   "This Year"};
    // WS_GROUP on the first button alone ties the seven together, so that checking one clears the
    // others. They stand 14 units apart, from 26 down to 110, clear of the range text at 132.
    for (int n = 0; n < 7; ++n)
        c.push_back(AutoRadioButton(presets[n], IDC_SR_ALL_DATES + n, 210, 26 + n * 14, 90, 10,
                                    (n == 0 ? WS_GROUP : 0) | WS_TABSTOP));
    // Has its own id so that the text can be replaced at run time, for instance when the chosen
    // period changes.
    c.push_back(CText("Date Range", IDC_SR_RANGE_TEXT, 10, 132, 287, 10));
    c.push_back(DefPushButton("OK", IDOK, 190, 162, 50, 15, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 247, 162, 50, 15, WS_TABSTOP));
    return c;
}

const CDialogResource SalesRange({IDD_SALES_RANGE, 0, 0, 307, 187, "Date Range", kModal, "MS Sans Serif", 8, 0,
                                  SalesRangeControls()});

}  // namespace
