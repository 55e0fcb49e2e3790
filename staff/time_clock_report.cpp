/*
 * Shows a manager the time-card log for a range of days, opens single punches for correction and
 * prints three reports. Opening fills the employee box and picks the current week; after that a
 * change of day or employee goes through FillList, which reads the pickers again and rebuilds the
 * list. Each box entry carries an employee id as item data, 0 for everyone, and the list, its
 * printout and the summary take their form from it.
 */
#include "staff/time_clock_report.h"

#include <mutex>

#include "reportview/report_frame.h"
#include "resources/time_card.h"
#include "staff/time_log_edit.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/sounds.h"
#include "terms/datetext.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kAll = "  ALL";
constexpr COLORREF kListColour = RGB(235, 255, 255);
constexpr int kPrintListSlot = 49, kSummarySlot = 14, kPayrollSlot = 17;

std::string FirstLine() {
    // Only the line ends at the tail are cut, so that each title sets its own spacing below;
    // breaks inside the header stay.
    std::string line = Head.ReportHeaderText();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string Day(const CDateTime& d) { return FormatDateTime(d, 0); }

}  // namespace

BEGIN_MESSAGE_MAP(CTimeClockReport, CDialog)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TR_FIRST, OnRangeChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TR_LAST, OnRangeChange)
    ON_CBN_SELCHANGE(IDC_TR_EMPLOYEE, OnEmployeeChange)
    ON_NOTIFY(NM_CLICK, IDC_TR_LIST, OnClickList)
    ON_BN_CLICKED(IDC_TR_PRINT, OnPrintList)
    ON_BN_CLICKED(IDC_TR_SUMMARY, OnSummary)
    ON_BN_CLICKED(IDC_TR_PAYROLL, OnPayroll)
END_MESSAGE_MAP()

CTimeClockReport::CTimeClockReport(CWnd* parent)
    : CDialog(IDD_TIME_CLOCK_REPORT, parent), FirstDay(CDateTime::Now()), LastDay(CDateTime::Now()) {}

BOOL CTimeClockReport::OnInitDialog() {
    CDialog::OnInitDialog();
    First.SubclassDlgItem(IDC_TR_FIRST, this);
    Last.SubclassDlgItem(IDC_TR_LAST, this);
    Employee.SubclassDlgItem(IDC_TR_EMPLOYEE, this);
    List.SubclassDlgItem(IDC_TR_LIST, this);
    const struct {
        const char* caption;
        int width, format;
    } columns[] = {{"Name", 90, LVCFMT_LEFT},  {"In", 90, LVCFMT_LEFT},   {"Out", 90, LVCFMT_LEFT},
                   {"HH.hh", 49, LVCFMT_RIGHT}, {"Rate", 45, LVCFMT_RIGHT}, {"Total", 55, LVCFMT_RIGHT},
                   {"ID", 0, LVCFMT_LEFT}};
    // The last column has width 0: it carries each punch's key out of sight, and OnClickList reads
    // it back to find the record.
    for (int c = 0; c < 7; ++c) List.InsertColumn(c, columns[c].caption, columns[c].format, columns[c].width);
    List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);
    Employee.ResetContent();
    // Ids travel as item data, so an entry's position need not match the order of the employee
    // records; 0 is kept for everyone.
    Employee.SetItemData(Employee.AddString(kAll), 0);
    {
        std::lock_guard lock(TCDBMutex);
        TCDB.Load();
        for (int i = 0; i < TCDB.EmployeeCount; ++i) {
            const CEmployee& e = TCDB.Employees[i];
            Employee.SetItemData(Employee.AddString(TCDB.GetName(e.EmployeeId)), e.EmployeeId);
        }
    }
    Employee.SetCurSel(0);
    CDateTime first = CDateTime::Now().DateOnly();
    // Steps back from today's midnight to the first day of the week. With weekday 4 today and a
    // week starting on day 1, three days are taken off; the remainder turns a stored 7 into 0.
    for (int step = 0; step < 7; ++step) {
        CDateTime::Parts p;
        first.GetParts(p);
        if (p.DayOfWeek == TCDB.FirstDayOfWeek % 7) break;
        first.Value -= 1;
    }
    FirstDay = first;
    // Six days on plus 86399 of 86400 seconds is 23:59:59 of the seventh day.
    LastDay = CDateTime{first.Value + 6 + 86399.0 / 86400.0, CDateTime::valid};
    First.SetTime(FirstDay);
    Last.SetTime(LastDay);
    FillList();
    return TRUE;
}

// Widens the picked days to whole ones, whatever time of day a picker carries. FirstDay and
// LastDay are updated on the way, so the report titles, which print these fields, need this call
// first.
void CTimeClockReport::ReadRange(CDateTime& from, CDateTime& to) {
    First.GetTime(FirstDay);
    Last.GetTime(LastDay);
    from = FirstDay.DateOnly();
    to = CDateTime{LastDay.DateOnly().Value + 86399.0 / 86400.0, CDateTime::valid};
}

uint8_t CTimeClockReport::ChosenId() const {
    const int at = Employee.GetCurSel();
    return at < 0 ? 0 : static_cast<uint8_t>(Employee.GetItemData(at));
}

std::vector<CTimeCardEntry> CTimeClockReport::Entries() const {
    std::vector<CTimeCardEntry> entries;
    for (int i = 0; i < Employee.GetCount(); ++i) {
        const auto id = static_cast<uint8_t>(Employee.GetItemData(i));
        // The entry for everyone is left out, or it would be handed on as an employee with id 0.
        if (id != 0) entries.push_back({Employee.GetLBText(i), id});
    }
    return entries;
}

void CTimeClockReport::FillList() {
    CDateTime from, to;
    ReadRange(from, to);
    TCDB.Load();
    List.DeleteAllItems();
    const uint8_t id = ChosenId();
    const CTimeCardListing listing = id != 0 ? ListPunches(id, from, to) : ListHours(Entries(), from, to);
    for (const CTimeCardRow& row : listing.Rows) {
        const int at = List.InsertItem(List.GetItemCount(), row[0]);
        for (int c = 1; c < 7; ++c) List.SetItemText(at, c, row[static_cast<size_t>(c)]);
    }
    // The total and the hint belong to one employee's punches; both controls outlive a refill, so
    // the other branch has to clear them.
    if (id != 0) {
        SetDlgItemText(IDC_TR_TOTAL, "Total: " + listing.Total.Text());
        GetDlgItem(IDC_TR_HINT)->ShowWindow(SW_SHOW);
    } else {
        SetDlgItemText(IDC_TR_TOTAL, "");
        GetDlgItem(IDC_TR_HINT)->ShowWindow(SW_HIDE);
    }
}

void CTimeClockReport::OnRangeChange(NMHDR*, LRESULT* result) {
    FillList();
    if (result) *result = 0;
}

void CTimeClockReport::OnEmployeeChange() { FillList(); }

void CTimeClockReport::OnClickList(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    // Only the punch rows of one employee open the editor.
    if (row < 0 || ChosenId() == 0) return;
    const std::string key = List.GetItemText(row, 6);
    // std::stoul throws on empty text, so a row without a key has to leave here.
    if (key.empty()) return;
    CPunch punch;
    if (!punch.Read(static_cast<uint32_t>(std::stoul(key)))) return;
    // The editor needs both ends of a punch; one without a valid time at either end is turned down
    // with a sound.
    if (!punch.PunchIn.IsValid() || !punch.PunchOut.IsValid()) {
        PlayChord();
        return;
    }
    CTimeLogEdit edit(this);
    edit.Name = List.GetItemText(row, 0);
    edit.InDate = edit.InTime = punch.PunchIn;
    edit.OutDate = edit.OutTime = punch.PunchOut;
    edit.PayRate = punch.PayRate;
    edit.OvertimeRate = punch.OvertimeRate;
    if (edit.DoModal() != IDOK) return;
    // Rewritten from the stored punch, so a change made meanwhile elsewhere is not undone.
    CPunch::Correct(static_cast<uint32_t>(std::stoul(key)), punch.EmployeeId, edit.PunchIn(), edit.PunchOut(),
                    edit.PayRate, edit.OvertimeRate);
    // A new in time can move the punch out of the range, so the list is read again rather than
    // patched.
    FillList();
}

// Prints the rows as they stand in the list, without reading the log again; the range is read for
// the days in the title.
void CTimeClockReport::OnPrintList() {
    CDateTime from, to;
    ReadRange(from, to);
    CReportFields fields;
    fields.Title = FirstLine() + "\r\n\r\nTime Card Report\r\n\r\n" + Day(FirstDay) + " - " + Day(LastDay) + "\r\n";
    const bool one = ChosenId() != 0;
    if (one) {
        fields.Title += "\r\n\r\n";
        fields.Header = "Employee\tIn\tOut\tHH.hh\tRate\tTotal\r\n";
    } else {
        fields.Title += std::string(kAll) + "\r\n\r\n";
        fields.Header = "Name\tHours\r\n";
    }
    // Only the name is cut: times and money print whole.
    for (int r = 0; r < List.GetItemCount(); ++r) {
        std::string line = List.GetItemText(r, 0).substr(0, 14) + "\t";
        if (one) line += List.GetItemText(r, 1) + "\t" + List.GetItemText(r, 2) + "\t";
        line += List.GetItemText(r, 3) + "\t" + List.GetItemText(r, 4) + "\t" + List.GetItemText(r, 5) + "\r\n";
        fields.Body += line;
    }
    fields.AlignLeftUpTo(1);
    // The locale's date and time are longer than the slot's columns were made for.
    fields.FitColumns(2, kReportColumns);
    fields.Slot = kPrintListSlot;
    ShowReport(fields);
}

// Unlike the printed list, the body is worked out anew from the range, by day for a chosen
// employee and by employee for everyone.
void CTimeClockReport::OnSummary() {
    CDateTime from, to;
    ReadRange(from, to);
    CReportFields fields;
    fields.Title = FirstLine() + "\nTime Card Report\r\n" + Day(FirstDay) + " - " + Day(LastDay) + "\r\n";
    const uint8_t id = ChosenId();
    if (id != 0) {
        fields.Title += TCDB.GetName(id) + "\r\n\r\n";
        fields.Header = "Day\tHours\r\n";
    } else {
        fields.Header = "Employee\tHours\r\n";
    }
    fields.Body = SummaryBody(id, Entries(), from, to);
    fields.AlignLeftUpTo(1);
    fields.Slot = kSummarySlot;
    ShowReport(fields);
}

// The payroll depends on the range alone: the employee chosen in the box has no effect on it.
void CTimeClockReport::OnPayroll() {
    CDateTime from, to;
    ReadRange(from, to);
    CReportFields fields;
    fields.Title = FirstLine() + "\r\nPayroll Report\r\n" + Day(FirstDay) + " - " + Day(LastDay) + "\r\n";
    fields.Header = Word(169) + "\t" + Word(223) + "\t" + Word(448) + "\tHH.hh\tRate\tOT HH.hh\tOT Rate\r\n";
    fields.Body = PayrollBody(from, to);
    fields.AlignLeftUpTo(3);
    fields.FitColumns(2, kReportColumns);
    fields.Slot = kPayrollSlot;
    ShowReport(fields);
}
