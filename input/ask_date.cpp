/*
 * Runs the dialogs that ask for a date, a birth date, a month or a year. CAskDate takes input from
 * pads, a typed entry and a calendar, and passes it through Take, which checks the whole date
 * before it changes Year, Month and Day. Recompute then brings the controls into line with those
 * three fields.
 */
#include <charconv>

#include "input/pad.h"
#include "input/prompt_answers.h"
#include "input/prompts.h"
#include "platform/format.h"
#include "resources/prompts.h"

namespace {

int CurrentYear() {
    CDateTime::Parts today;
    CDateTime::Now().GetParts(today);
    return today.Year;
}

// The whole number that the pad's digits make; false for none or one too large to be a date part.
bool PadNumber(const std::string& digits, int& value) {
    value = 0;
    // The end test refuses text with something after the digits: "12a" reads as 12 but returns
    // false. As value may have changed by then, callers must look at the result first.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
}

}  // namespace

// ---- CGetDate ----
CGetDate::CGetDate(CWnd* parent) : CDialog(IDD_GETDATE, parent) {}

BOOL CGetDate::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!Caption.empty()) SetWindowText(Caption);
    // Date is both the starting value and the answer: it is shown here and replaced in OnOK.
    static_cast<CMonthCalCtrl*>(GetDlgItem(IDC_PROMPT_CALENDAR))->SetCurSel(Date);
    return TRUE;
}

void CGetDate::OnOK() {
    static_cast<CMonthCalCtrl*>(GetDlgItem(IDC_PROMPT_CALENDAR))->GetCurSel(Date);
    EndDialog(IDOK);
}

// ---- CAskDate ----
BEGIN_MESSAGE_MAP(CAskDate, CDialog)
    ON_BN_CLICKED(IDC_ASKDATE_DAY, OnDay)
    ON_BN_CLICKED(IDC_ASKDATE_MONTH, OnMonth)
    ON_BN_CLICKED(IDC_ASKDATE_YEAR, OnYear)
    ON_EN_KILLFOCUS(IDC_PROMPT_ENTRY, OnTypedDateLeft)
    ON_NOTIFY(MCN_SELCHANGE, IDC_PROMPT_CALENDAR, OnCalendar)
END_MESSAGE_MAP()

CAskDate::CAskDate(CWnd* parent) : CDialog(IDD_ASKDATE, parent) {}

BOOL CAskDate::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(Caption);
    Date = CDateTime::Now();
    CDateTime::Parts today;
    Date.GetParts(today);
    Day = today.Day;
    Month = today.Month;
    Year = today.Year;
    // Marks the selection as the program's own, so a change notice it raises is not taken for a
    // pick by the user.
    Recomputing = true;
    static_cast<CMonthCalCtrl*>(GetDlgItem(IDC_PROMPT_CALENDAR))->SetCurSel(Date);
    Recomputing = false;
    return TRUE;
}

BOOL CAskDate::PreTranslateMessage(MSG* msg) {
    // Enter moves on to the next control, as Tab does, so that a typed date is checked.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        // The focus change below may run this check again, which makes no difference: a refused
        // date has left the entry empty, and an accepted one gives the same result.
        if (focus && focus->GetDlgCtrlID() == IDC_PROMPT_ENTRY) OnTypedDateLeft();
        NextDlgCtrl();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// The three parts are judged together, so a new day is tested with the month and year already
// held. A refusal leaves the date and the controls as they were.
bool CAskDate::Take(int year, int month, int day) {
    if (!IsBirthDate(year, month, day, CurrentYear())) return false;
    Year = year;
    Month = month;
    Day = day;
    Recompute();
    return true;
}

void CAskDate::OnDay() {
    CPad pad;
    pad.Prompt = "Enter Day of Birth";
    int day = 0;
    if (pad.DoModal() == IDOK && PadNumber(pad.Text, day)) Take(Year, Month, day);
}

void CAskDate::OnYear() {
    CPad pad;
    pad.Prompt = "Enter Year of Birth";
    int year = 0;
    if (pad.DoModal() == IDOK && PadNumber(pad.Text, year)) Take(year, Month, Day);
}

void CAskDate::OnMonth() {
    CAskMonth ask;
    if (ask.DoModal() == IDOK) Take(Year, ask.Month, Day);
}

void CAskDate::OnTypedDateLeft() {
    const std::string typed = GetDlgItemText(IDC_PROMPT_ENTRY);
    // Passing through an empty entry must not count as a wrong date.
    if (typed.empty()) return;
    int year = 0, month = 0, day = 0;
    // Take runs when the text could be read; if either step fails, the entry is blanked and the
    // date held stays.
    if (!ReadTypedDate(typed, CurrentYear(), year, month, day) || !Take(year, month, day))
        SetDlgItemText(IDC_PROMPT_ENTRY, "");
}

void CAskDate::OnCalendar(NMHDR*, LRESULT* result) {
    *result = 0;
    // Without this return, the SetCurSel in Recompute could lead back into Take and Recompute.
    if (Recomputing) return;
    CDateTime picked;
    if (!static_cast<CMonthCalCtrl*>(GetDlgItem(IDC_PROMPT_CALENDAR))->GetCurSel(picked)) return;
    CDateTime::Parts parts;
    picked.GetParts(parts);
    // A day outside the birth years goes back to the date held.
    if (!Take(parts.Year, parts.Month, parts.Day)) Recompute();
}

void CAskDate::Recompute() {
    Recomputing = true;
    Date = CDateTime::FromParts(Year, Month, Day);
    static_cast<CMonthCalCtrl*>(GetDlgItem(IDC_PROMPT_CALENDAR))->SetCurSel(Date);
    Recomputing = false;
    SetDlgItemText(IDC_ASKDATE_DAY, StrFormatInt("%i", Day));
    SetDlgItemText(IDC_ASKDATE_MONTH, StrFormatInt("%i", Month));
    SetDlgItemText(IDC_ASKDATE_YEAR, StrFormatInt("%i", Year));
    CDateTime::Parts today;
    CDateTime::Now().GetParts(today);
    SetDlgItemText(IDC_ASKDATE_AGE, StrFormatInt("Age = %i", AgeOn(Year, Month, Day, today)));
}

// ---- CAskMonth and CAskYear ----
BEGIN_MESSAGE_MAP(CAskMonth, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHOICE_1, IDC_CHOICE_1 + 11, OnChoice)
END_MESSAGE_MAP()

CAskMonth::CAskMonth(CWnd* parent) : CDialog(IDD_ASKMONTH, parent) {}

void CAskMonth::OnChoice(UINT id) {
    // The twelve button ids are consecutive, so IDC_CHOICE_1 gives 1 and IDC_CHOICE_1 + 11 gives
    // 12.
    Month = static_cast<int32_t>(id - IDC_CHOICE_1) + 1;
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CAskYear, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHOICE_1, IDC_CHOICE_1 + 11, OnChoice)
END_MESSAGE_MAP()

CAskYear::CAskYear(CWnd* parent) : CDialog(IDD_ASKYEAR, parent) {}

BOOL CAskYear::OnInitDialog() {
    CDialog::OnInitDialog();
    const int year = CurrentYear();
    // Offers the current year and the eleven after it: 2030 would give 2030 to 2041.
    for (int i = 0; i < 12; ++i) SetDlgItemText(IDC_CHOICE_1 + i, StrFormatInt("%i", year + i));
    return TRUE;
}

void CAskYear::OnChoice(UINT id) {
    // The answer is the button's own label, so it has the full year as OnInitDialog wrote it.
    YearText = GetDlgItemText(static_cast<int>(id));
    EndDialog(IDOK);
}
