/*
 * Shows the activity log of one day in a list and hands back the sale of the row chosen. Each
 * change of day, activity or record text goes through Refill to FillList, which reads the matching
 * rows into Rows and the list together. Rows and the list share one order, and both Print and OK
 * rely on it.
 */
#include "staff/log_dlg.h"

#include "reportview/report_frame.h"
#include "resources/activity_log.h"
#include "store/head.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermRecord = 52;
constexpr COLORREF kListColour = RGB(235, 255, 255);
// One width per caption of ActivityColumns: a further caption needs a further width here.
constexpr int kColumnWidths[] = {125, 110, 60, 170, 70};

}  // namespace

// Static, so it outlives the window; opening the window and ResetStaffState both set it to 0.
int CLogDlg::ActivityFilter = 0;

BEGIN_MESSAGE_MAP(CLogDlg, CDialog)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_AL_DAY, OnDayChange)
    ON_CBN_SELCHANGE(IDC_AL_FILTER, OnFilterChange)
    ON_EN_CHANGE(IDC_AL_RECORD, OnRecordChange)
    ON_BN_CLICKED(IDC_AL_PRINT, OnPrint)
END_MESSAGE_MAP()

CLogDlg::CLogDlg(CWnd* parent) : CDialog(IDD_ACTIVITY_LOG, parent), Day(CDateTime::Now()) {}

BOOL CLogDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    DayPicker.SubclassDlgItem(IDC_AL_DAY, this);
    Filter.SubclassDlgItem(IDC_AL_FILTER, this);
    List.SubclassDlgItem(IDC_AL_LIST, this);
    const std::vector<std::string> captions = ActivityColumns();
    for (size_t c = 0; c < captions.size(); ++c)
        List.InsertColumn(static_cast<int>(c), captions[c], LVCFMT_LEFT, kColumnWidths[c]);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);
    SetDlgItemText(IDC_AL_RECORD_LABEL, TermTable.Term(kTermRecord));
    Filter.ResetContent();
    // Added in code order, so OnFilterChange can use the selected position as the activity code.
    for (int code = 0; code < kRightCount; ++code) Filter.AddString(ActivityWord(static_cast<unsigned>(code)));
    // The list opens with every activity, as the filter box shows.
    ActivityFilter = 0;
    Filter.SetCurSel(0);
    DayPicker.SetTime(Day);
    RecordText.clear();
    SetDlgItemText(IDC_AL_RECORD, RecordText);
    FillList(List, Day, RecordText);
    return TRUE;
}

void CLogDlg::FillList(CListCtrl& list, const CDateTime& day, const std::string& text) {
    std::vector<CActivityRow> rows;
    // On failure Rows stays as it was too, so it still matches the list.
    if (!ActivityRows(day, text, ActivityFilter, rows)) return;
    Rows = std::move(rows);
    list.DeleteAllItems();
    list.SetItemCount(static_cast<int>(Rows.size()));
    for (const CActivityRow& r : Rows) {
        const int at = list.InsertItem(list.GetItemCount(), r.Date);
        list.SetItemText(at, 1, r.Employee);
        list.SetItemText(at, 2, r.Register);
        list.SetItemText(at, 3, r.Activity);
        list.SetItemText(at, 4, r.Record);
    }
}

void CLogDlg::Refill() {
    DayPicker.GetTime(Day);
    FillList(List, Day, RecordText);
}

void CLogDlg::OnDayChange(NMHDR*, LRESULT* result) {
    Refill();
    if (result) *result = 0;
}

void CLogDlg::OnFilterChange() {
    const int chosen = Filter.GetCurSel();
    // No selection is a negative position and counts as 0, every activity.
    ActivityFilter = chosen < 0 ? 0 : chosen;
    Refill();
}

void CLogDlg::OnRecordChange() {
    RecordText = GetDlgItemText(IDC_AL_RECORD);
    Refill();
}

void CLogDlg::OnPrint() {
    DayPicker.GetTime(Day);
    CReportFields fields;
    // Prints the rows already listed, without reading the log again.
    ActivityLogPrint(Day, Rows, fields);
    ShowReport(fields);
}

void CLogDlg::OnOK() {
    const int selected = List.GetNextItem(-1, LVNI_SELECTED);
    // Set before the base class ends the dialog, since RunActivityLog reads it right after
    // DoModal.
    Chosen = selected >= 0 && selected < static_cast<int>(Rows.size()) ? Rows[static_cast<size_t>(selected)].Invoice : -1;
    CDialog::OnOK();
}

int32_t RunActivityLog() {
    CLogDlg log;
    if (log.DoModal() != IDOK) return -1;
    return log.Chosen;
}
