/*
 * Builds the templates of the report prompts and of the sales totals window. Five prompts differ
 * only in title, heading and the party row, so PartyPromptControls() wraps the given party
 * controls in the shared date fields, presets and buttons. Those shared controls use the ids of
 * the "Date Range" prompt, so code working by id can address them in the same way.
 * ChooserControls() likewise serves both column choosers, and SalesCalcControls() lays out two
 * blocks of read-only figures. The builders run during static initialization, when the dialog
 * constants are made.
 */
#include "resources/report_prompts.h"

#include <string>
#include <vector>

#include "platform/resource.h"
#include "resources/report_windows.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// CBS_DROPDOWNLIST allows only a choice from the list, with no free typing; the scroll bar is for
// lists longer than the drop-down.
constexpr DWORD kPartyList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// ---- the party prompts, 308 x 198: the party on top, the days and day times below it, the
// presets on the right ----
constexpr int kPartyTop = 24;
constexpr int kFieldX = 80;

// The party controls bring their own coordinates and are not moved here, so they have to fit the
// strip between kPartyTop (24) and the first date field at 48.
std::vector<CControlTemplate> PartyPromptControls(const std::string& heading, std::vector<CControlTemplate> party) {
    constexpr DWORD kDay = DTS_LONGDATEFORMAT | DTS_RIGHTALIGN | WS_TABSTOP;
    // DTS_UPDOWN gives the time fields spin arrows; the day fields keep the drop-down calendar,
    // which DTS_RIGHTALIGN lines up with their right edge.
    constexpr DWORD kTime = DTS_TIMEFORMAT | DTS_UPDOWN | WS_TABSTOP;
    std::vector<CControlTemplate> c = {LText(heading, IDC_STATIC, 10, 8, 180, 9)};
    // Inserted ahead of the dates so that Tab reaches the party first.
    c.insert(c.end(), party.begin(), party.end());
    const std::vector<CControlTemplate> dates = {
        LText("First Day:", IDC_STATIC, 10, 50, 66, 9),
        Control("", IDC_SR_FIRST_DAY, CtlKind::DateTime, kDay, kFieldX, 48, 135, 14),
        LText("Last Day:", IDC_STATIC, 10, 70, 66, 9),
        Control("", IDC_SR_LAST_DAY, CtlKind::DateTime, kDay, kFieldX, 68, 135, 14),
        LText("Start of Day:", IDC_STATIC, 10, 98, 66, 9),
        Control("", IDC_SR_START_OF_DAY, CtlKind::DateTime, kTime, kFieldX, 96, 60, 14),
        LText("End of Day:", IDC_STATIC, 10, 118, 66, 9),
        Control("", IDC_SR_END_OF_DAY, CtlKind::DateTime, kTime, kFieldX, 116, 60, 14),
    };
    c.insert(c.end(), dates.begin(), dates.end());
    // The order here fixes the ids: entry n gets IDC_SR_ALL_DATES + n, so "This Year" at n = 6
    // becomes 1708, which is IDC_SR_THIS_YEAR. Reordering the texts would silently change what
    // each id stands for.
    const char* const presets[] = {"All Dates",    "Today's Date", "Yesterday's Date", "Last 7 Days",
                                   "Last 30 Days", "This Month",   "This Year"};
    // Only the first button carries WS_GROUP, which makes the seven one group where checking one
    // clears the others. WS_GROUP on each would let several stay checked.
    for (int n = 0; n < 7; ++n)
        c.push_back(AutoRadioButton(presets[n], IDC_SR_ALL_DATES + n, 220, kPartyTop + 2 + n * 15, 80, 10,
                                    (n == 0 ? WS_GROUP : 0) | WS_TABSTOP));
    c.push_back(CText("Date Range", IDC_SR_RANGE_TEXT, 10, 146, 288, 10));
    c.push_back(DefPushButton("OK", IDOK, 191, 174, 50, 15, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 248, 174, 50, 15, WS_TABSTOP));
    return c;
}

// The height of 120 is that of the opened list, not of the closed box. Without a sort flag,
// entries keep the order in which they are added; with CBS_SORT an added string goes to its sorted
// place, so its index must be taken from the add call.
CControlTemplate PartyList(int id, DWORD sort = 0) { return ComboBox(id, kFieldX, kPartyTop, 135, 120, kPartyList | sort); }

const CDialogResource SalesCat({IDD_SALES_CAT, 0, 0, 308, 198, "Report By Category", kModal, "MS Sans Serif", 8, 0,
                                PartyPromptControls("Date Selection for Sales Summary",
                                                    {LText("Contains Category", IDC_STATIC, 10, kPartyTop + 2, 68, 9),
                                                     PartyList(IDC_SC_CATEGORY, CBS_SORT)})});

// The party is a button beside a read-only box instead of a list, so the name can't be typed and
// has to be set by code.
const CDialogResource SalesCustomer(
    {IDD_SALES_CUSTOMER, 0, 0, 308, 198, "Customer Report", kModal, "MS Sans Serif", 8, 0,
     PartyPromptControls("Date Selection for Sales Summary",
                         {PushButton("Customer", IDC_CR_CUSTOMER, 10, kPartyTop, 62, 14, WS_TABSTOP),
                          EditText(IDC_CR_CUSTOMER_NAME, kFieldX, kPartyTop, 135, 14, ES_AUTOHSCROLL | ES_READONLY)})});

// The caption has an id of its own instead of IDC_STATIC, so its wording can be changed at run
// time. The staff list is unsorted, unlike the cashier list below.
const CDialogResource SalespersonRange(
    {IDD_SALESPERSON_RANGE, 0, 0, 308, 198, "Salesperson Report", kModal, "MS Sans Serif", 8, 0,
     PartyPromptControls("Date Selection", {LText("Salesperson", IDC_SP_STAFF_CAPTION, 10, kPartyTop + 2, 68, 9),
                                            PartyList(IDC_SP_STAFF)})});

const CDialogResource CashierDetail(
    {IDD_CASHIER_DETAIL, 0, 0, 308, 198, "Cashier Report", kModal, "MS Sans Serif", 8, 0,
     PartyPromptControls("Date Selection for Sales Summary", {LText("Cashier", IDC_STATIC, 10, kPartyTop + 2, 68, 9),
                                                              PartyList(IDC_CD_CASHIER, CBS_SORT)})});

const CDialogResource ReportVendor({IDD_REPORT_VENDOR, 0, 0, 308, 198, "Report By Supplier", kModal, "MS Sans Serif", 8,
                                    0,
                                    PartyPromptControls("Date Selection",
                                                        {LText("Contains Supplier", IDC_STATIC, 10, kPartyTop + 2, 68, 9),
                                                         PartyList(IDC_RV_SUPPLIER)})});

// ---- the column choosers: ten boxes one below the other, OK and Cancel on the right ----
std::vector<CControlTemplate> ChooserControls(int buttonsX) {
    // The number of boxes comes from the id range: 1850 - 1841 = 9, and counting from 0 through 9
    // gives ten. The last one starts at 7 + 9 * 19 = 178; an eleventh would start at 197, below
    // the bottom edge of both dialogs.
    std::vector<CControlTemplate> c;
    for (int n = 0; n <= IDC_FIELD_LAST - IDC_FIELD_FIRST; ++n)
        c.push_back(ComboBox(IDC_FIELD_FIRST + n, 7, 7 + n * 19, 96, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, buttonsX, 7, 50, 14, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, buttonsX, 26, 50, 14, WS_TABSTOP));
    return c;
}

// buttonsX leaves a 7-unit right margin: 123 + 50 + 7 = 180 here, and 119 + 50 + 7 = 176 in the
// dialog below.
const CDialogResource ReportFields({IDD_REPORT_FIELDS, 0, 0, 180, 195, "Report Fields", kModal, "MS Sans Serif", 8, 0,
                                    ChooserControls(123)});
const CDialogResource SalesDetailFields({IDD_SALES_DETAIL_FIELDS, 0, 0, 176, 194, "Sales Detail Fields", kModal,
                                         "MS Sans Serif", 8, 0, ChooserControls(119)});

// ---- "Sales", 280 x 158: the sums on the left, the figures worked from them on the right ----
struct CFigureRow {
    const char* Label;
    // IDC_STATIC where the wording is fixed; an id of its own where code may need to rename or
    // hide the label, as with the taxes.
    int LabelId;
    int Box;
};

std::vector<CControlTemplate> SalesCalcControls() {
    constexpr DWORD kFigure = ES_RIGHT | ES_READONLY | ES_AUTOHSCROLL | WS_BORDER;
    // Row n starts at 36 + 13 * n. The seventh row starts at 114 and ends at 126, just inside the
    // group box, which ends at 128, so another row needs a taller box and window.
    constexpr int kTop = 36, kRow = 13;
    std::vector<CControlTemplate> c = {
        CText("Sales For Today", IDC_SCALC_TITLE, 7, 4, 266, 18),
        GroupBox("", IDC_STATIC, 7, 24, 130, 104),
        GroupBox("", IDC_STATIC, 143, 24, 130, 104),
    };
    const CFigureRow left[] = {
        {"Subtotal Taxed", IDC_STATIC, IDC_SCALC_TAXED},
        {"Subtotal Untaxed", IDC_STATIC, IDC_SCALC_UNTAXED},
        {"Tax 1", IDC_SCALC_TAX1_LABEL, IDC_SCALC_TAX1},
        {"Tax 2", IDC_SCALC_TAX2_LABEL, IDC_SCALC_TAX2},
        {"Tax 3", IDC_SCALC_TAX3_LABEL, IDC_SCALC_TAX3},
        {"Handling", IDC_SCALC_HANDLING_LABEL, IDC_SCALC_HANDLING},
        {"Total", IDC_SCALC_TOTAL_LABEL, IDC_SCALC_TOTAL},
    };
    // The bound is written out and must match the number of entries in left; the loop over right
    // has its own bound of 6.
    for (int n = 0; n < 7; ++n) {
        c.push_back(LText(left[n].Label, left[n].LabelId, 12, kTop + 2 + n * kRow, 62, 9));
        c.push_back(EditText(left[n].Box, 76, kTop + n * kRow, 56, 12, kFigure));
    }
    const CFigureRow right[] = {
        {"Total Cost", IDC_STATIC, IDC_SCALC_TOTAL_COST},
        {"Gross Profit", IDC_STATIC, IDC_SCALC_GROSS_PROFIT},
        {"Number of Sales", IDC_STATIC, IDC_SCALC_COUNT},
        {"Sale Average", IDC_STATIC, IDC_SCALC_SALE_AVERAGE},
        {"Profit Average", IDC_STATIC, IDC_SCALC_PROFIT_AVERAGE},
        {"Gross Margin%", IDC_STATIC, IDC_SCALC_GROSS_MARGIN},
    };
    for (int n = 0; n < 6; ++n) {
        c.push_back(LText(right[n].Label, right[n].LabelId, 148, kTop + 2 + n * kRow, 62, 9));
        c.push_back(EditText(right[n].Box, 212, kTop + n * kRow, 56, 12, kFigure));
    }
    c.push_back(LText("* Raw sales information including gift cards", IDC_STATIC, 7, 132, 160, 9));
    c.push_back(PushButton("Print", IDC_SCALC_PRINT, 166, 137, 50, 14, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 223, 137, 50, 14, WS_TABSTOP));
    return c;
}

const CDialogResource SalesCalc({IDD_SALES_CALC, 0, 0, 280, 158, "Sales", kModal, "MS Sans Serif", 8, 0,
                                 SalesCalcControls()});

}  // namespace
