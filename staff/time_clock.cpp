/*
 * Runs the time clock window: it lists employees with their state and today's hours, and takes
 * passwords to clock them in or out. TimeClockRows works out the rows from a copy of the employee
 * table and one read of the log, and FillList shows them. The minute timer, an accepted password
 * entry and the return from the employee window all rebuild the list through FillPunchList, so the
 * list of all employees lasts only until the next of these. Employee ids travel in a hidden
 * column, where a click finds them.
 */
#include "staff/time_clock.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/crypto.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/locale.h"
#include "platform/resource.h"
#include "platform/static.h"
#include "platform/text.h"
#include "platform/window_move.h"
#include "resources/staff_windows.h"
#include "staff/employee_dlg.h"
#include "staff/time_clock_report.h"
#include "store/access_check.h"
#include "store/employees.h"
#include "store/localset.h"
#include "store/timecard.h"
#include "terms/datetext.h"
#include "terms/termtable.h"

namespace {

constexpr UINT_PTR kMinuteTimer = 1;
constexpr int kRightNewEmployee = 29;
constexpr int kRightEditTimeClock = 89;
constexpr int kTermStaff = 12;
constexpr int kTermPassword = 428;
constexpr COLORREF kListColour = RGB(240, 240, 240);
constexpr int kShortDate = 0;
// Position of "ID" in kColumns; the two must change together.
constexpr int kIdColumn = 5;

struct CColumn {
    const char* Caption;
    int Width;
    int Format;
};
// Columns of width 0 are filled but not seen; "ID" is read back by OnClickList.
const CColumn kColumns[] = {
    {"Employee", 113, LVCFMT_LEFT}, {"In/Out", 43, LVCFMT_LEFT}, {"Date", 0, LVCFMT_LEFT},
    {"Time", 59, LVCFMT_LEFT},      {"Hours", 40, LVCFMT_RIGHT}, {"ID", 0, LVCFMT_LEFT},
};

struct CTool {
    int Id;
    const char* Text;
};
const CTool kTools[] = {
    {IDC_TC_LOGINOUT, "Log In/Out"}, {IDC_TC_PASSWORD, "Log In/Out"},
    {IDC_TC_SHOWALL, "Show All Employees"}, {IDC_TC_REPORTS, "Open Reports and time edit"},
    {IDC_TC_CLOSE, "Close"}, {IDC_TC_LIST, "Edit employee record"},
};

struct CPictureButton {
    int Id;
    UINT Icon;
};
const CPictureButton kPictures[] = {
    {IDC_TC_LOGINOUT, IDI_TC_LOGINOUT}, {IDC_TC_SHOWALL, IDI_TC_SHOWALL},
    {IDC_TC_REPORTS, IDI_TC_REPORTS}, {IDC_TC_CLOSE, IDI_TC_CLOSE},
};

// One job slot above inactive is enough, whichever slot is the current one.
bool Working(const CEmployee& e) {
    return std::any_of(std::begin(e.JobStatus), std::end(e.JobStatus),
                       [](uint8_t status) { return status > kJobStatusInactive; });
}

// Punches are stored to the minute, so the present time is cut the same way before the two are
// compared. An invalid time comes back unchanged.
CDateTime ToTheMinute(const CDateTime& time) {
    CDateTime::Parts p;
    if (!time.GetParts(p)) return time;
    return CDateTime::FromParts(p.Year, p.Month, p.Day, p.Hour, p.Minute);
}

}  // namespace

std::string TimeClockTimeText(const CDateTime& time) {
    CDateTime::Parts p;
    if (!time.GetParts(p)) return {};
    // Hours 0 and 12 both show as 12, and 13 shows as 01.
    const int hour = p.Hour % 12 == 0 ? 12 : p.Hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d ", hour, p.Minute);
    return text + LocaleAmPmText(p.Hour);
}

std::vector<CTimeClockRow> TimeClockRows(bool all, const CDateTime& when) {
    const CDateTime now = ToTheMinute(when);
    const CDateTime today = now.DateOnly();
    // The last second of today, 86,399 / 86,400 of a day after midnight.
    const CDateTime dayEnd{today.Value + (86400.0 - 1) / 86400.0, CDateTime::valid};
    std::vector<CEmployee> employees;
    {
        std::lock_guard lock(TCDBMutex);
        TCDB.Load();
        // Copied so that the lock is released before the log is read.
        employees.assign(TCDB.Employees, TCDB.Employees + TCDB.EmployeeCount);
    }
    // One read of the log for everyone's closed punches today.
    const auto hours = CPunch::HoursInRangeById(today, dayEnd);
    std::vector<CTimeClockRow> rows;
    for (const CEmployee& e : employees) {
        if (!all && !Working(e)) continue;
        CTimeClockRow row;
        row.Name = FieldText(e.Name);
        row.InOut = e.ClockedIn ? "In" : "    Out";
        if (e.LastPunch.IsValid() && e.LastPunch.Value != 0) {
            row.Date = FormatDateTime(e.LastPunch, kShortDate);
            row.Time = TimeClockTimeText(e.LastPunch);
        }
        CWorkedTime worked = hours[e.EmployeeId];
        // The log gives closed punches only, so the running shift is added here from its punch-in.
        // It counts in full even if it began yesterday: in at 22:00 and now 01:30 adds 3:30. A
        // punch-in later than now adds 0.
        if (e.ClockedIn && e.LastPunch.IsValid())
            worked.Seconds += std::max<int64_t>(0, ElapsedSeconds(e.LastPunch, false, now, false));
        row.Hours = worked.Text();
        row.EmployeeId = e.EmployeeId;
        // Inserting at the front lists the employees in reverse table order.
        rows.insert(rows.begin(), row);
    }
    return rows;
}

BEGIN_MESSAGE_MAP(CTimeClock, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_NOTIFY(NM_CLICK, IDC_TC_LIST, OnClickList)
    ON_STN_CLICKED(IDC_TC_LOGINOUT, OnLogInOut)
    ON_STN_CLICKED(IDC_TC_SHOWALL, OnShowAll)
    ON_STN_CLICKED(IDC_TC_REPORTS, OnReports)
    ON_STN_CLICKED(IDC_TC_CLOSE, OnCloseButton)
END_MESSAGE_MAP()

CTimeClock::CTimeClock(CWnd* parent) : CDialog(IDD_TIME_CLOCK, parent) {}

CTimeClock::~CTimeClock() {
    // The dialog owns the bitmap that LoadAsBitmap handed over in OnInitDialog.
    if (SkinBitmap) DeleteBitmap(SkinBitmap);
}

BOOL CTimeClock::OnInitDialog() {
    CDialog::OnInitDialog();
    // If the picture does not load, the window keeps its plain shape.
    if (Skin.LoadAsBitmap(LocalSet.GetFileName("Picture") + "TCSkin.gif", SkinBitmap)) {
        if (auto region = BitmapToRegion(SkinBitmap, 255, 255, 255, this)) SetWindowRgn(region.get(), TRUE);
    }
    Calendar.SubclassDlgItem(IDC_TC_CALENDAR, this);
    Calendar.SetCurSel(CDateTime::Now());
    List.SubclassDlgItem(IDC_TC_LIST, this);
    int n = 0;
    for (const CColumn& c : kColumns) List.InsertColumn(n++, c.Caption, c.Format, c.Width);
    List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);
    List.SetTextColor(RGB(0, 0, 0));
    for (const CPictureButton& p : kPictures) {
        HICON icon = LoadIcon(p.Icon);
        static_cast<CStatic*>(GetDlgItem(p.Id))->SetIcon(icon);
        DestroyIcon(icon);
    }
    FillPunchList();
    StartMinuteTimer();
    ToolTip.Create(this);
    ToolTip.Activate(TRUE);
    for (const CTool& t : kTools) ToolTip.AddTool(GetDlgItem(t.Id), t.Text);
    return TRUE;
}

void CTimeClock::StartMinuteTimer() {
    const int64_t first = ClockNow() + 60;
    const int64_t second = ClockNow();
    SetTimer(kMinuteTimer, static_cast<UINT>((first - second) * 1000));
}

void CTimeClock::OnTimer(UINT_PTR id) {
    if (id != kMinuteTimer) return;
    // Each tick stops the timer and sets it anew, so the next wait is worked out afresh.
    KillTimer(kMinuteTimer);
    StartMinuteTimer();
    FillPunchList();
}

void CTimeClock::FillPunchList() { FillList(false); }
void CTimeClock::FillAllList() { FillList(true); }

void CTimeClock::FillList(bool all) {
    List.DeleteAllItems();
    const auto rows = TimeClockRows(all, CDateTime::Now());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const CTimeClockRow& r = rows[i];
        List.InsertItem(i, r.Name);
        List.SetItemText(i, 1, r.InOut);
        List.SetItemText(i, 2, r.Date);
        List.SetItemText(i, 3, r.Time);
        List.SetItemText(i, 4, r.Hours);
        List.SetItemText(i, kIdColumn, std::to_string(r.EmployeeId));
    }
    // Each refill gives the focus back to the password box, so the next employee can type at once.
    GetDlgItem(IDC_TC_PASSWORD)->SetFocus();
}

BOOL CTimeClock::PreTranslateMessage(MSG* msg) {
    ToolTip.RelayEvent(msg);
    const bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    // Tab and Enter submit the password whatever control has the focus. Returning TRUE keeps the
    // dialog from also moving the focus or pressing its default button.
    if (key && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN)) {
        auto* box = static_cast<CEdit*>(GetDlgItem(IDC_TC_PASSWORD));
        std::string typed = box->GetWindowText();
        // Emptied before the punch, because punching can open further windows and the password
        // would stay in the box meanwhile.
        box->Wipe();
        // The result is not used: an unknown password only refreshes the list.
        if (!typed.empty()) TCDB.PunchByPassword(typed);
        WipeText(typed);
        FillPunchList();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CTimeClock::OnPaint() {
    // Made even without a picture, because it marks the window as painted; otherwise WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    if (!Skin.IsLoaded()) return;
    const CSize size = Skin.GetSize(&dc);
    Skin.Render(&dc, 0, 0, size.cx, size.cy);
}

// The window has no caption: a press on its surface moves it.
void CTimeClock::OnLButtonDown(UINT, CPoint) { DragWindowWithMouse(this); }

void CTimeClock::OnClickList(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    // Counted from 1, so 0 means that no row was selected.
    ClickedRow = row + 1;
    if (row < 0) return;
    const int id = std::atoi(List.GetItemText(row, kIdColumn).c_str());
    {
        // A password given for this one employee never outlasts his window.
        CKeepSecurity keep;
        if (AccessRefused(kRightNewEmployee)) return;
        CEmployeeDlg employee(this);
        // Ids are one byte: anything outside 1 to 255 becomes 0 rather than being cut down to
        // another employee's id.
        employee.EmployeeId = static_cast<uint8_t>(id > 0 && id < 256 ? id : 0);
        employee.DoModal();
    }
    // The employee's name or jobs may have changed in the window.
    FillPunchList();
}

void CTimeClock::OnLogInOut() {
    std::string entered;
    const std::string prompt = TermTable.Term(kTermStaff) + " " + TermTable.Term(kTermPassword);
    if (AskPasswordPad(prompt, entered)) {
        if (!entered.empty()) TCDB.PunchByPassword(entered);
        FillPunchList();
    }
    // Also covers the paths where PunchByPassword, which wipes its own argument, was not called.
    WipeText(entered);
}

void CTimeClock::OnShowAll() { FillAllList(); }

void CTimeClock::OnReports() {
    // Must come before AccessRefused, so that it spans both the check and the report window.
    CKeepSecurity keep;
    if (AccessRefused(kRightEditTimeClock)) return;
    CTimeClockReport report(this);
    report.DoModal();
}

void CTimeClock::OnCloseButton() { EndDialog(IDCANCEL); }
