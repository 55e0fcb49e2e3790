/*
 * Runs three job windows and the slot rules beneath them. The template window edits the stored job
 * list; the employee window takes a template's values into its fields, lets the user change them,
 * and puts them into the caller's record through PutJobInSlots; the choosing window ends with one
 * slot of an employee in TCDB. The first two keep the id of the job being edited in a hidden
 * label, where an empty text means none, and know a clicked row's job by the id in a zero-width
 * column. The stored job list is loaded again whenever a list is filled or a template clicked.
 */
#include "staff/jobs.h"

#include <mutex>
#include <string>

#include "platform/button.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/staff_windows.h"
#include "store/head.h"
#include "store/jobs.h"
#include "store/sounds.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermJobTemplate = 538;
constexpr int kTermPayRate = 484;
constexpr int kTermOvertimeRate = 486;
constexpr int kTermStatus = 429;
constexpr COLORREF kTemplatesColour = RGB(245, 255, 255);
constexpr COLORREF kEmployeeJobsColour = RGB(235, 255, 245);
// 0x8000 is WM_APP, where the range Windows leaves to applications begins, so no system message
// shares the number. CJobSelect posts it to itself and catches it in PreTranslateMessage.
constexpr UINT kMsgChooseAlone = 0x8000;
constexpr const char* kJobsFull = "Job descriptions are full";
constexpr const char* kNoFreeJobId = "No job id is free.\n\nDelete a job, or take a deleted job from the employees first.";
constexpr const char* kFourJobs = "Only 4 jobs are allowed.\r\nPlease edit on of the existing jobs.";

// One list column. A Term other than 0 takes the heading from the terminology table when the
// window opens, and Text is then ignored.
struct CColumn {
    int Term;  // 0: the text below
    const char* Text;
    int Width;
    int Format;
};
// Job Templates: the id in the last, hidden column.
const CColumn kTemplateColumns[] = {
    {0, "Job Description", 95, LVCFMT_LEFT}, {kTermPayRate, "", 60, LVCFMT_RIGHT},
    {kTermOvertimeRate, "", 60, LVCFMT_RIGHT}, {0, "Status", 60, LVCFMT_LEFT},
    {0, "", 30, LVCFMT_LEFT}, {0, "ID#", 0, LVCFMT_LEFT},
};
// Has to match the place of ID# in the array above, counted from 0. The column's width of 0 hides
// it, yet the click handler can still read its text.
constexpr int kTemplateIdColumn = 5;
// Employee Jobs, the templates: name, rates, id.
const CColumn kAvailableColumns[] = {
    {0, "Job Description", 95, LVCFMT_LEFT}, {kTermPayRate, "", 60, LVCFMT_RIGHT},
    {kTermOvertimeRate, "", 60, LVCFMT_RIGHT}, {0, "ID#", 0, LVCFMT_LEFT},
};
constexpr int kAvailableIdColumn = 3;
// Employee Jobs, the employee's slots: weekly flag, status and id hidden at the end.
const CColumn kSlotColumns[] = {
    {0, "Job Description", 102, LVCFMT_LEFT}, {kTermPayRate, "", 56, LVCFMT_RIGHT},
    {kTermOvertimeRate, "", 54, LVCFMT_RIGHT}, {kTermStatus, "", 60, LVCFMT_LEFT},
    {0, "", 35, LVCFMT_LEFT}, {0, "Freq ID", 0, LVCFMT_LEFT},
    {0, "Status ID", 0, LVCFMT_LEFT}, {0, "ID#", 0, LVCFMT_LEFT},
};
constexpr int kSlotWeeklyColumn = 5, kSlotStatusColumn = 6, kSlotIdColumn = 7;

// N is taken from the array, so a column added to a table needs no count changed here, only the
// matching index constants.
template <size_t N>
void AddColumns(CListCtrl& list, const CColumn (&columns)[N], COLORREF colour) {
    int n = 0;
    for (const CColumn& c : columns)
        list.InsertColumn(n++, c.Term ? TermTable.Term(c.Term) : c.Text, c.Format, c.Width);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list.SetBkColor(colour);
    list.SetTextBkColor(colour);
}

const char* UnitText(bool weekly) { return weekly ? "Wk" : "Hr"; }

// The number a hidden id column or the "Job ID" label holds; 0 for none.
uint8_t IdOf(const std::string& text) {
    // "12" gives 1, then 12. "256" gives 2, 25, 256 and so 0, as does any text with a character
    // that is not a digit. Testing inside the loop also keeps a long text from overflowing the
    // int.
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        if (value > 255) return 0;
    }
    return static_cast<uint8_t>(value);
}

uint8_t StatusOf(const CComboBox& box) {
    // The row number is the status itself, because FillJobStatusCombo adds the words in status
    // order. With no selection GetCurSel is negative, and the job gets the Employee status.
    const int at = box.GetCurSel();
    return at < 0 || at > kMaxJobStatus ? kJobStatusEmployee : static_cast<uint8_t>(at);
}

// A slot can be worked only if it holds a job and its status is above Inactive; the choosing
// window and FirstUsableJobSlot share this test, so they agree on which slots count.
bool Usable(const CEmployee& e, int slot) { return e.JobId[slot] != 0 && e.JobStatus[slot] > kJobStatusInactive; }

void EmptySlot(CEmployee& e, int slot) {
    // Id 0 is what marks a slot as empty for the searches in PutJobInSlots; the other fields are
    // cleared so nothing of the old job stays behind.
    e.JobId[slot] = 0;
    e.PayRate[slot] = e.OvertimeRate[slot] = 0;
    e.JobStatus[slot] = 0;
    e.WeeklySalary[slot] = 0;
}

}  // namespace

std::string JobStatusWord(uint8_t status) {
    if (status > kMaxJobStatus) return "none";
    int term = 0;
    {
        // The lock covers only the copying of the term id; the word is looked up after it is
        // released, so HeadMutex is not held during the call into the term table.
        std::lock_guard lock(HeadMutex);
        term = Head.JobStatusTermIds[status];
    }
    return TermTable.Term(term);
}

void FillJobStatusCombo(CComboBox& box) {
    box.ResetContent();
    // The order must stay that of the status numbers, since the windows pass a status to SetCurSel
    // and StatusOf reads the row back as one.
    for (uint8_t status = 0; status <= kMaxJobStatus; ++status) box.AddString(JobStatusWord(status));
}

// Callers must pass a job id other than 0, as 0 means an empty slot. Only the weekly branch moves
// CurrentJob; an hourly save leaves it where it was.
bool PutJobInSlots(CEmployee& e, uint8_t jobId, float payRate, float overtimeRate, uint8_t status, bool weekly) {
    auto fill = [&](int slot) {
        e.JobId[slot] = jobId;
        e.PayRate[slot] = payRate;
        e.OvertimeRate[slot] = overtimeRate;
        e.JobStatus[slot] = status;
        e.WeeklySalary[slot] = weekly ? 1 : 0;
    };
    if (weekly) {
        // A weekly job is the employee's only job.
        for (int slot = 0; slot < kJobSlots; ++slot) EmptySlot(e, slot);
        fill(0);
        e.CurrentJob = 0;
        return true;
    }
    // Weekly and hourly jobs never share a record after a save. Emptying comes before the
    // searches, so a slot freed here can take the new job: weekly job 9 alone in slot 0, then
    // hourly job 7 saved, leaves 7 in slot 0.
    for (int slot = 0; slot < kJobSlots; ++slot)
        if (e.WeeklySalary[slot]) EmptySlot(e, slot);
    // The search for the same id runs over all slots before any empty one is taken, or the job
    // could end up twice. With ids 3, 0, 5, 0, saving job 5 updates slot 2, while saving job 7
    // fills slot 1.
    for (int slot = 0; slot < kJobSlots; ++slot)
        if (e.JobId[slot] == jobId) {
            fill(slot);
            return true;
        }
    for (int slot = 0; slot < kJobSlots; ++slot)
        if (e.JobId[slot] == 0) {
            fill(slot);
            return true;
        }
    // Reached only when every slot holds another hourly job. The record is then unchanged, since a
    // weekly slot emptied above would have been free to take.
    return false;
}

bool RemoveJobFromSlots(CEmployee& e, uint8_t jobId) {
    for (int slot = 0; slot < kJobSlots; ++slot)
        if (e.JobId[slot] == jobId) {
            // The weekly flag goes too: the clock-in reads it from the current slot.
            EmptySlot(e, slot);
            return true;
        }
    return false;
}

int FirstUsableJobSlot(const CEmployee& e) {
    for (int slot = 0; slot < kJobSlots; ++slot)
        if (Usable(e, slot)) return slot;
    // Slot 0 also stands for "none usable", so a caller that must tell the two apart has to look
    // at the slot itself.
    return 0;
}

// ---- Job Templates ----

BEGIN_MESSAGE_MAP(CJobsDlg, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_JT_LIST, OnListClick)
    ON_BN_CLICKED(IDC_JT_SAVE, OnSave)
    ON_BN_CLICKED(IDC_JT_DELETE, OnDelete)
END_MESSAGE_MAP()

CJobsDlg::CJobsDlg(CWnd* parent) : CDialog(IDD_JOB_TEMPLATES, parent) {}

BOOL CJobsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The list and the combo box must be attached to their controls before columns, words or a
    // selection can be put into them.
    List.SubclassDlgItem(IDC_JT_LIST, this);
    AddColumns(List, kTemplateColumns, kTemplatesColour);
    Status.SubclassDlgItem(IDC_JT_STATUS, this);
    FillJobStatusCombo(Status);
    Status.SetCurSel(kJobStatusEmployee);
    SetWindowText(TermTable.Term(kTermJobTemplate));
    // An empty id makes the first Save add a job rather than update one, and Delete stays hidden
    // until a click in the list loads a stored job.
    SetDlgItemText(IDC_JT_ID, "");
    GetDlgItem(IDC_JT_ID)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_JT_DELETE)->ShowWindow(SW_HIDE);
    FillList();
    return TRUE;
}

void CJobsDlg::FillList() {
    // Rows are rebuilt from the stored list, so after a save or delete the window shows what is
    // stored, not what was typed.
    List.DeleteAllItems();
    CJobList jobs;
    (void)jobs.Load();
    for (int i = 0; i < jobs.Count; ++i) {
        List.InsertItem(i, jobs.NameAt(i));
        List.SetItemText(i, 1, FormatNumber(jobs.PayRate[i]));
        List.SetItemText(i, 2, FormatNumber(jobs.OvertimeRate[i]));
        List.SetItemText(i, 3, JobStatusWord(jobs.Status[i]));
        List.SetItemText(i, 4, UnitText(jobs.WeeklySalary[i]));
        List.SetItemText(i, kTemplateIdColumn, std::to_string(jobs.JobId[i]));
    }
}

void CJobsDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    CJobList jobs;
    (void)jobs.Load();
    // The row is matched by id and not by its number, because the list just loaded may have
    // changed since the rows were filled. If the id is gone the click does nothing and the fields
    // keep their contents.
    const int at = jobs.GetIndex(IdOf(List.GetItemText(row, kTemplateIdColumn)));
    if (at == kNoJobIndex) return;
    SetDlgItemText(IDC_JT_NAME, jobs.NameAt(at));
    SetDlgItemText(IDC_JT_PAY, FormatNumber(jobs.PayRate[at]));
    SetDlgItemText(IDC_JT_OT, FormatNumber(jobs.OvertimeRate[at]));
    SetDlgItemText(IDC_JT_ID, std::to_string(jobs.JobId[at]));
    // A stored status beyond the last word has no row in the combo box, so Employee is selected in
    // its place.
    Status.SetCurSel(jobs.Status[at] <= kMaxJobStatus ? jobs.Status[at] : kJobStatusEmployee);
    CheckDlgButton(IDC_JT_WEEKLY, jobs.WeeklySalary[at] ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_JT_SAVE)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_JT_DELETE)->ShowWindow(SW_SHOW);
}

void CJobsDlg::OnSave() {
    // An id deleted meanwhile (here or at another register) is saved as a new job.
    uint8_t id = IdOf(GetDlgItemText(IDC_JT_ID));
    CJobList jobs;
    const CJobList::Saved saved =
        jobs.SaveJob(id, GetDlgItemText(IDC_JT_NAME), StatusOf(Status), IsDlgButtonChecked(IDC_JT_WEEKLY) == BST_CHECKED,
                     ParseNumber(GetDlgItemText(IDC_JT_PAY)), ParseNumber(GetDlgItemText(IDC_JT_OT)));
    // Both refusals return before the list is refilled, and the typed values stay in the fields
    // for another try.
    if (saved == CJobList::Saved::Full) {
        AfxMessageBox(kJobsFull);
        return;
    }
    if (saved == CJobList::Saved::NoFreeId) {
        AfxMessageBox(kNoFreeJobId);
        return;
    }
    FillList();
}

void CJobsDlg::OnDelete() {
    const uint8_t id = IdOf(GetDlgItemText(IDC_JT_ID));
    // No id means the fields hold no stored job, so there is nothing to delete.
    if (id == 0) return;
    CJobList jobs;
    (void)jobs.DeleteJob(id);
    // The deleted id is no longer this window's job: a Save now makes a new one.
    SetDlgItemText(IDC_JT_ID, "");
    GetDlgItem(IDC_JT_DELETE)->ShowWindow(SW_HIDE);
    FillList();
}

// ---- Employee Jobs ----

BEGIN_MESSAGE_MAP(CJob, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_EJ_TEMPLATES, OnTemplateClick)
    ON_NOTIFY(NM_CLICK, IDC_EJ_JOBS, OnJobClick)
    ON_BN_CLICKED(IDC_EJ_SAVE, OnSave)
    ON_BN_CLICKED(IDC_EJ_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_EJ_EDIT_TEMPLATES, OnEditTemplates)
END_MESSAGE_MAP()

CJob::CJob(CEmployee* employee, CWnd* parent) : CDialog(IDD_EMPLOYEE_JOBS, parent), Employee(employee) {}

BOOL CJob::OnInitDialog() {
    CDialog::OnInitDialog();
    Templates.SubclassDlgItem(IDC_EJ_TEMPLATES, this);
    AddColumns(Templates, kAvailableColumns, kTemplatesColour);
    Jobs.SubclassDlgItem(IDC_EJ_JOBS, this);
    AddColumns(Jobs, kSlotColumns, kEmployeeJobsColour);
    Status.SubclassDlgItem(IDC_EJ_STATUS, this);
    FillJobStatusCombo(Status);
    // Starts on the status of the employee's slot 0; a click in either list replaces it.
    Status.SetCurSel(Employee->JobStatus[0] <= kMaxJobStatus ? Employee->JobStatus[0] : kJobStatusEmployee);
    SetDlgItemText(IDC_EJ_ID, "");
    GetDlgItem(IDC_EJ_ID)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_EJ_DELETE)->ShowWindow(SW_HIDE);
    FillLists();
    return TRUE;
}

void CJob::FillLists() {
    CJobList jobs;
    (void)jobs.Load();
    // With no templates there is nothing to give the employee, so the template window opens first.
    // The list is loaded again afterwards, and may still be empty if the user added none.
    if (jobs.Count == 0) {
        CJobsDlg templates(this);
        templates.DoModal();
        (void)jobs.Load();
    }
    Templates.DeleteAllItems();
    for (int i = 0; i < jobs.Count; ++i) {
        Templates.InsertItem(i, jobs.NameAt(i));
        Templates.SetItemText(i, 1, FormatNumber(jobs.PayRate[i]));
        Templates.SetItemText(i, 2, FormatNumber(jobs.OvertimeRate[i]));
        Templates.SetItemText(i, kAvailableIdColumn, std::to_string(jobs.JobId[i]));
    }
    Jobs.DeleteAllItems();
    // Rows are counted apart from slots because empty slots and jobs without a template are
    // skipped. With ids 3, 0, 5, 0 and both templates present, job 5 is in slot 2 but on row 1.
    int row = 0;
    for (int slot = 0; slot < kJobSlots; ++slot) {
        const uint8_t id = Employee->JobId[slot];
        // A job whose template was deleted has no name to show, so it gets no row; it stays in the
        // record and still takes up its slot.
        if (id == 0 || jobs.GetIndex(id) == kNoJobIndex) continue;
        Jobs.InsertItem(row, jobs.GetName(id));
        Jobs.SetItemText(row, 1, FormatNumber(Employee->PayRate[slot]));
        Jobs.SetItemText(row, 2, FormatNumber(Employee->OvertimeRate[slot]));
        Jobs.SetItemText(row, 3, JobStatusWord(Employee->JobStatus[slot]));
        Jobs.SetItemText(row, 4, UnitText(Employee->WeeklySalary[slot]));
        Jobs.SetItemText(row, kSlotWeeklyColumn, std::to_string(Employee->WeeklySalary[slot]));
        Jobs.SetItemText(row, kSlotStatusColumn, std::to_string(Employee->JobStatus[slot]));
        Jobs.SetItemText(row, kSlotIdColumn, std::to_string(id));
        ++row;
    }
}

void CJob::OnTemplateClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = Templates.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    CJobList jobs;
    (void)jobs.Load();
    const int at = jobs.GetIndex(IdOf(Templates.GetItemText(row, kAvailableIdColumn)));
    if (at == kNoJobIndex) return;
    // The template only supplies starting values: rates and status changed here go into the
    // employee's slot on Save, and the template stays as it is.
    SetDlgItemText(IDC_EJ_NAME, jobs.NameAt(at));
    SetDlgItemText(IDC_EJ_PAY, FormatNumber(jobs.PayRate[at]));
    SetDlgItemText(IDC_EJ_OT, FormatNumber(jobs.OvertimeRate[at]));
    SetDlgItemText(IDC_EJ_ID, std::to_string(jobs.JobId[at]));
    Status.SetCurSel(jobs.Status[at] <= kMaxJobStatus ? jobs.Status[at] : kJobStatusEmployee);
    CheckDlgButton(IDC_EJ_WEEKLY, jobs.WeeklySalary[at] ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_EJ_SAVE)->ShowWindow(SW_SHOW);
    // Delete takes a job from the employee's slots, so it is offered only after a click in the
    // employee's own list.
    GetDlgItem(IDC_EJ_DELETE)->ShowWindow(SW_HIDE);
}

void CJob::OnJobClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = Jobs.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // The fields come from the row itself, not from the template, so the employee's own rates
    // appear even where they differ from the template's.
    SetDlgItemText(IDC_EJ_NAME, Jobs.GetItemText(row, 0));
    SetDlgItemText(IDC_EJ_PAY, Jobs.GetItemText(row, 1));
    SetDlgItemText(IDC_EJ_OT, Jobs.GetItemText(row, 2));
    // The hidden column holds the flag as a number, so IdOf gives 0 for an hourly job and another
    // value for a weekly one.
    CheckDlgButton(IDC_EJ_WEEKLY, IdOf(Jobs.GetItemText(row, kSlotWeeklyColumn)) ? BST_CHECKED : BST_UNCHECKED);
    Status.SetCurSel(IdOf(Jobs.GetItemText(row, kSlotStatusColumn)));
    SetDlgItemText(IDC_EJ_ID, Jobs.GetItemText(row, kSlotIdColumn));
    GetDlgItem(IDC_EJ_SAVE)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_EJ_DELETE)->ShowWindow(SW_SHOW);
}

void CJob::OnSave() {
    const uint8_t id = IdOf(GetDlgItemText(IDC_EJ_ID));
    // A job can be given only after a click in one of the lists has put its id in the label; a
    // name typed alone saves nothing.
    if (id == 0) return;
    // Writes straight into the caller's record, so the change is there as soon as Save is pressed,
    // before this window closes.
    if (PutJobInSlots(*Employee, id, ParseNumber(GetDlgItemText(IDC_EJ_PAY)), ParseNumber(GetDlgItemText(IDC_EJ_OT)),
                      StatusOf(Status), IsDlgButtonChecked(IDC_EJ_WEEKLY) == BST_CHECKED))
        PlayDing();
    else
        AfxMessageBox(kFourJobs);
    FillLists();
}

void CJob::OnDelete() {
    (void)RemoveJobFromSlots(*Employee, IdOf(GetDlgItemText(IDC_EJ_ID)));
    FillLists();
}

void CJob::OnEditTemplates() {
    CJobsDlg templates(this);
    templates.DoModal();
    // Templates may have been renamed or deleted in the window just closed, which changes both
    // lists here.
    FillLists();
}

// ---- Select Job ----

BEGIN_MESSAGE_MAP(CJobSelect, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SJ_JOB1, IDC_SJ_JOB1 + kJobSlots - 1, OnJob)
END_MESSAGE_MAP()

CJobSelect::CJobSelect(int employeeIndex, CWnd* parent) : CDialog(IDD_SELECT_JOB, parent), EmployeeIndex(employeeIndex) {}

BOOL CJobSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    // Reads the table from its file again, so the choice is made from the stored jobs. Load takes
    // and releases TCDBMutex itself; the lock below is for reading the record.
    TCDB.Load();
    CJobList jobs;
    (void)jobs.Load();
    // Counts the usable jobs, which decides below whether the user is asked at all.
    int shown = 0;
    {
        std::lock_guard lock(TCDBMutex);
        const CEmployee& e = TCDB.Employees[EmployeeIndex];
        for (int slot = 0; slot < kJobSlots; ++slot) {
            // Relies on the button ids following one another from IDC_SJ_JOB1, one for each slot;
            // OnJob turns an id back into a slot in the same way.
            CWnd* button = GetDlgItem(IDC_SJ_JOB1 + slot);
            if (!Usable(e, slot)) {
                button->ShowWindow(SW_HIDE);
                continue;
            }
            button->SetWindowText(jobs.GetName(e.JobId[slot]));
            button->ShowWindow(SW_SHOW);
            ++shown;
        }
    }
    // With one job or none there is nothing to choose.
    if (shown < 2) PostMessage(kMsgChooseAlone);
    return TRUE;
}

void CJobSelect::ChooseFirstUsable() {
    {
        // The lock is held only while the record is read and is released before the dialog is
        // ended.
        std::lock_guard lock(TCDBMutex);
        Slot = FirstUsableJobSlot(TCDB.Employees[EmployeeIndex]);
    }
    EndDialog(IDOK);
}

BOOL CJobSelect::PreTranslateMessage(MSG* msg) {
    // The posted message arrives once the dialog's message loop runs, so the window ends there and
    // not in the middle of OnInitDialog. The handle test leaves the same number sent to a child
    // control alone.
    if (msg->message == kMsgChooseAlone && msg->hwnd == m_hWnd) {
        ChooseFirstUsable();
        return TRUE;
    }
    // Enter or Escape takes the first job that could be chosen, never a released one.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        ChooseFirstUsable();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// The close box too ends with a job that can be worked.
void CJobSelect::OnCancel() { ChooseFirstUsable(); }

void CJobSelect::OnJob(UINT id) {
    // The third button, IDC_SJ_JOB1 + 2, gives slot 2. Buttons of unusable slots are hidden, so a
    // click can only name a usable one.
    Slot = static_cast<int>(id) - IDC_SJ_JOB1;
    EndDialog(IDOK);
}
