/*
 * Turns two picked days and two day times into the period of a report. Opening the window,
 * choosing a preset, changing a day and pressing OK all end in BuildDateRange, which reads the
 * controls, joins days and times through PeriodBounds, stores the day times and shows the result.
 * The members are overwritten from the controls each time, so code that sets members must call
 * FillControls before BuildDateRange or its values are lost.
 */
#include "reportview/sales_range.h"

// "Date Range", the period prompt of the period reports.
#include <mutex>

#include "platform/msgbox.h"
#include "reportview/date_range.h"
#include "resources/report_windows.h"
#include "store/head.h"
#include "store/scans.h"

namespace {
constexpr const char* kRangeNotValid = "Date range is not valid.";
constexpr const char* kDayTimeFormat = "HH:mm";

// An invalid date on either side gives false, so an unset day raises no range message.
bool Later(const CDateTime& a, const CDateTime& b) { return a.IsValid() && b.IsValid() && a.Value > b.Value; }
}  // namespace

// The preset radio buttons need consecutive ids in preset order, because OnPreset takes the preset
// from the distance to the first id.
BEGIN_MESSAGE_MAP(CSalesRange, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SR_ALL_DATES, IDC_SR_THIS_YEAR, OnPreset)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SR_FIRST_DAY, OnDayChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SR_LAST_DAY, OnDayChange)
END_MESSAGE_MAP()

CSalesRange::CSalesRange(CWnd* parent)
    : CDialog(IDD_SALES_RANGE, parent), Start(CDateTime::Now()), End(Start), StartOfDay(Start), EndOfDay(Start) {}

BOOL CSalesRange::OnInitDialog() {
    CDialog::OnInitDialog();
    FirstDay.SubclassDlgItem(IDC_SR_FIRST_DAY, this);
    LastDay.SubclassDlgItem(IDC_SR_LAST_DAY, this);
    StartPicker.SubclassDlgItem(IDC_SR_START_OF_DAY, this);
    EndPicker.SubclassDlgItem(IDC_SR_END_OF_DAY, this);
    Start = FirstSalesDate();
    End = LastReportDay();
    StartPicker.SetFormat(kDayTimeFormat);
    EndPicker.SetFormat(kDayTimeFormat);
    {
        // Held for both copies, so the two times belong to the same state of Head.
        std::lock_guard lock(HeadMutex);
        StartOfDay = Head.StartOfDay;
        EndOfDay = Head.EndOfDay;
    }
    if (Later(Start, End)) AfxMessageBox(kRangeNotValid);
    FillControls();
    BuildDateRange();
    ApplyPreset(Preset);
    return TRUE;
}

void CSalesRange::ReadControls() {
    FirstDay.GetTime(Start);
    LastDay.GetTime(End);
    StartPicker.GetTime(StartOfDay);
    EndPicker.GetTime(EndOfDay);
    Preset = GetCheckedRadioButton(IDC_SR_ALL_DATES, IDC_SR_THIS_YEAR) - IDC_SR_ALL_DATES;
    // With no button checked the call above gives 0 and the difference is negative; such a result
    // becomes preset 0.
    if (Preset < 0 || Preset >= kPresetCount) Preset = 0;
}

void CSalesRange::FillControls() {
    FirstDay.SetTime(Start);
    LastDay.SetTime(End);
    StartPicker.SetTime(StartOfDay);
    EndPicker.SetTime(EndOfDay);
    if (Preset >= 0 && Preset < kPresetCount) CheckRadioButton(IDC_SR_ALL_DATES, IDC_SR_THIS_YEAR, IDC_SR_ALL_DATES + Preset);
}

void CSalesRange::BuildDateRange() {
    ReadControls();
    // Start and End go in as the picked days and come back as the period's bounds.
    PeriodBounds(Start, End, StartOfDay, EndOfDay, Start, End);
    // Only the two day times change: every other setting stays as stored, another register's too.
    const CDateTime startOfDay = StartOfDay, endOfDay = EndOfDay;
    (void)ChangeHead([&](CHead& head) {
        head.StartOfDay = startOfDay;
        head.EndOfDay = endOfDay;
    });
    SetDlgItemText(IDC_SR_RANGE_TEXT, PeriodText(Start, End));
}

void CSalesRange::ApplyPreset(int preset) {
    if (preset < 0 || preset >= kPresetCount) preset = kPresetAllDates;
    // "All Dates" goes back to the day times held since the last recomputation.
    if (preset != kPresetAllDates) ReadControls();
    CDateTime first, last;
    PresetDays(preset, CDateTime::Now().DateOnly(), preset == kPresetAllDates ? FirstSalesDate() : CDateTime{}, first,
               last);
    Start = first;
    End = last;
    // Must be set before FillControls, which checks the radio button that BuildDateRange then
    // reads back into Preset.
    Preset = preset;
    if (preset == kPresetAllDates && Later(Start, End)) AfxMessageBox(kRangeNotValid);
    FillControls();
    BuildDateRange();
}

void CSalesRange::OnPreset(UINT id) { ApplyPreset(static_cast<int>(id) - IDC_SR_ALL_DATES); }

void CSalesRange::OnDayChange(NMHDR*, LRESULT* result) {
    BuildDateRange();
    *result = 0;
}

void CSalesRange::OnOK() {
    // The time pickers have no handler in the message map, so a time edited last is picked up
    // here.
    BuildDateRange();
    EndDialog(IDOK);
}
