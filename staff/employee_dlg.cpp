/*
 * Runs the window that lists, edits, stores, deletes and prints employees, and provides storing
 * and printing of a single record as free functions. The controls hold the working copy:
 * ShowEmployee fills them from the table, BuildRecord reads them back into a record, and
 * StoreRecord writes that to TCDB. EmployeeId ties the controls to a stored employee, with 0
 * meaning a new one. HighestLevel limits which employees are listed or shown and which level can
 * be given. Direct reads and writes of the table's entries are made under TCDBMutex, and editing
 * works on copies.
 */
#include "staff/employee_dlg.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>

#include "platform/commdlg.h"
#include "platform/crypto.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "products/product_rules.h"
#include "resources/staff_windows.h"
#include "staff/jobs.h"
#include "store/head.h"
#include "store/jobs.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// The window posts this to itself, so that ShowPage runs after the message being handled has
// finished.
constexpr UINT kMsgShowPage = 0x8000;
constexpr int kTermEmployee = 169;
constexpr int kTermFirstLevel = 295;
constexpr int kTermScreenName = 492;
constexpr int kTermJob = 483;
constexpr int kTermSecurityLevel = 493;
constexpr int kTermPayRate = 484;
constexpr int kTermOvertimeRate = 486;
constexpr int kTermPhone = 488;  // 488-491: the four numbers' words
constexpr int kPageMargin = 15;
constexpr int kWindowMargin = 10;
constexpr COLORREF kListColour = RGB(245, 255, 255);
// Columns of width 0 that carry raw numbers. BuildRecord reads them back, so these positions must
// match the order of kJobColumns.
constexpr int kJobWeeklyColumn = 5, kJobStatusColumn = 6, kJobIdColumn = 7;
constexpr int kListIdColumn = 4;
constexpr int kDateAndTime = 1;
constexpr const char* kNoName = "Enter a screen name for this employee";
constexpr const char* kNoJob = "Please select a job first";
constexpr const char* kPictureFilter = "gif (*.gif)|*.gif|jpg (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*||";

// Each page's controls are one range of ids; its first id is its leftmost label.
struct CPage {
    int First, Last;
};
// The page code walks the ids from First to Last. A control added outside its page's range would
// be neither moved onto the tab area nor hidden with its page.
const CPage kPages[kEmployeePages] = {
    {IDC_EM_NAME_LABEL, IDC_EM_NOTES}, {IDC_EM_FIRST_LABEL, IDC_EM_BIRTHDAY}, {IDC_EM_NUMBER_LABEL, IDC_EM_ADD_JOB}};
const char* const kTabs[kEmployeePages] = {"General  ", "Contact  ", "Payroll  "};

// The edits and the record fields they hold, each cut to its field's width less one.
struct CTextField {
    int Id;
    size_t Offset, Size;
};
#define EMPLOYEE_FIELD(id, field) {id, offsetof(CEmployee, field), sizeof(CEmployee::field)}
// The macro takes offset and width from the record itself, but the second to fourth phone rows
// spell out 18 bytes per number, at offsets 18, 36 and 54. A change to the width of a phone number
// must be made in those rows too. The four phone edits also need consecutive ids.
const CTextField kTextFields[] = {
    EMPLOYEE_FIELD(IDC_EM_NAME, Name),           EMPLOYEE_FIELD(IDC_EM_PASSWORD, EmployeePassword),
    EMPLOYEE_FIELD(IDC_EM_INFO1, Info1),         EMPLOYEE_FIELD(IDC_EM_INFO2, Info2),
    EMPLOYEE_FIELD(IDC_EM_NOTES, Notes),         EMPLOYEE_FIELD(IDC_EM_FIRST, FirstName),
    EMPLOYEE_FIELD(IDC_EM_MIDDLE, MiddleInitial), EMPLOYEE_FIELD(IDC_EM_LAST, LastName),
    EMPLOYEE_FIELD(IDC_EM_ADDRESS1, Address1),   EMPLOYEE_FIELD(IDC_EM_ADDRESS2, Address2),
    EMPLOYEE_FIELD(IDC_EM_CITY, City),           EMPLOYEE_FIELD(IDC_EM_STATE, State),
    EMPLOYEE_FIELD(IDC_EM_POSTAL, PostalCode),   EMPLOYEE_FIELD(IDC_EM_PHONE1, Phones[0]),
    {IDC_EM_PHONE1 + 1, offsetof(CEmployee, Phones) + 18, 18}, {IDC_EM_PHONE1 + 2, offsetof(CEmployee, Phones) + 36, 18},
    {IDC_EM_PHONE1 + 3, offsetof(CEmployee, Phones) + 54, 18}, EMPLOYEE_FIELD(IDC_EM_EMAIL, Email),
    EMPLOYEE_FIELD(IDC_EM_NUMBER, EmployeeNumber), EMPLOYEE_FIELD(IDC_EM_TAXID, TaxId),
    EMPLOYEE_FIELD(IDC_EM_PAYROLL, PayrollId),
};
#undef EMPLOYEE_FIELD

// Reaches a field by its byte offset, which suits only the character arrays listed in kTextFields;
// callers pass f.Size along to bound the access.
char* FieldOf(CEmployee& e, const CTextField& f) { return reinterpret_cast<char*>(&e) + f.Offset; }

struct CLabel {
    int Id, Term;
};
const CLabel kLabels[] = {
    {IDC_EM_NAME_LABEL, kTermScreenName}, {IDC_EM_PASSWORD_LABEL, 428}, {IDC_EM_LEVEL_LABEL, kTermSecurityLevel},
    {IDC_EM_INFO1_LABEL, 472},  {IDC_EM_INFO2_LABEL, 473},   {IDC_EM_REVIEW_LABEL, 481},
    {IDC_EM_FIRST_LABEL, 494},  {IDC_EM_LAST_LABEL, 495},    {IDC_EM_ADDRESS_LABEL, 60},
    {IDC_EM_PHONE_LABEL, kTermPhone}, {IDC_EM_EMAIL_LABEL, 477}, {IDC_EM_BIRTHDAY_LABEL, 480},
    {IDC_EM_NUMBER_LABEL, 475}, {IDC_EM_TAXID_LABEL, 476},   {IDC_EM_PAYROLL_LABEL, 474},
    {IDC_EM_HIRE_LABEL, 478},   {IDC_EM_RELEASE_LABEL, 479},
};

struct CColumn {
    int Term;  // 0: the text below
    const char* Text;
    int Width;
    int Format;
};
// "ID#" has width 0 and must stay at kListIdColumn, from where clicks and deletion take the
// employee's id.
const CColumn kEmployeeColumns[] = {
    {144, "", 105, LVCFMT_LEFT}, {429, "", 57, LVCFMT_LEFT}, {310, "", 75, LVCFMT_LEFT},
    {kTermJob, "", 65, LVCFMT_LEFT}, {0, "ID#", 0, LVCFMT_LEFT},
};
const CColumn kJobColumns[] = {
    {kTermJob, "", 60, LVCFMT_LEFT}, {0, "Pay", 46, LVCFMT_RIGHT}, {0, "OT", 46, LVCFMT_RIGHT},
    {429, "", 51, LVCFMT_LEFT},      {0, "", 30, LVCFMT_LEFT},     {0, "Freq ID", 0, LVCFMT_LEFT},
    {0, "Status ID", 0, LVCFMT_LEFT}, {0, "ID#", 0, LVCFMT_LEFT},
};

template <size_t N>
void AddColumns(CListCtrl& list, const CColumn (&columns)[N]) {
    int n = 0;
    for (const CColumn& c : columns)
        list.InsertColumn(n++, c.Term ? TermTable.Term(c.Term) : c.Text, c.Format, c.Width);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list.SetBkColor(kListColour);
    list.SetTextBkColor(kListColour);
}

// The level words are consecutive terms, so level 2 is term 297.
std::string LevelWord(uint8_t level) { return TermTable.Term(kTermFirstLevel + level); }

// The number a hidden column holds; 0 for none.
unsigned NumberOf(const std::string& text) {
    unsigned value = 0;
    for (char c : text) {
        // Testing the value before each further digit keeps it from overflowing. "255" gives 255,
        // "256" is rejected at the return, and "2560" is rejected here at its fourth character.
        if (c < '0' || c > '9' || value > 255) return 0;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 255 ? value : 0;
}

// The stored employee of this id, when there is one.
bool StoredEmployee(uint8_t id, CEmployee& e) {
    std::lock_guard lock(TCDBMutex);
    const int at = TCDB.GetIndex(id);
    if (id == 0 || at < 0) return false;
    e = TCDB.Employees[at];
    return true;
}

std::string JoinedStatusWords(const CEmployee& e) {
    CJobList jobs;
    (void)jobs.Load();
    std::string text;
    for (int slot = 0; slot < kJobSlots; ++slot) {
        // Slots that are empty, or whose job is no longer in the job list, add no word.
        if (e.JobId[slot] == 0 || jobs.GetIndex(e.JobId[slot]) == kNoJobIndex) continue;
        if (!text.empty()) text += ", ";
        text += JobStatusWord(e.JobStatus[slot]);
    }
    return text;
}

}  // namespace

// With security off all levels may be given; with it on, none above the level in LocalSet, so a
// SecurityLevel of 2 allows 0 to 2 as long as the maximum is not lower.
uint8_t HighestLevelToGive() {
    if (LocalSet.SecurityOn == 0) return kMaxSecurityLevel;
    return std::min<uint8_t>(LocalSet.SecurityLevel, kMaxSecurityLevel);
}

bool StoreEmployeeRecord(CEmployee& record) {
    if (FieldText(record.Name).empty()) {
        AfxMessageBox(kNoName);
        return false;
    }
    // A nonzero result from Update clears the id, and the record is then added as a new employee.
    // The record receives the id that Add assigned, and an id of 0 from Add means it was not
    // stored.
    if (record.EmployeeId != 0 && TCDB.Update(record) != 0) record.EmployeeId = 0;
    if (record.EmployeeId == 0) {
        const uint8_t id = TCDB.Add(record);
        if (id == 0) return false;
        record.EmployeeId = id;
    }
    return true;
}

// ---- The printed record ----

namespace {

constexpr double kPageUnits = 992.0;

// A cursor over the printed page. Positions across are given in units of 1/992 of the clip width,
// so the layout does not depend on the printer's resolution: on a clip 4960 pixels wide a unit is
// 5 pixels, and the value column at 300 starts 1500 pixels in.
class CRecordPage {
public:
    explicit CRecordPage(CDC& dc) : Dc(dc) {
        Dc.GetClipBox(&Clip);
        Unit = Clip.Width() / kPageUnits;
        int points = 0;
        {
            std::lock_guard lock(HeadMutex);
            points = Head.ReportFontSize;
        }
        // Converts points to device pixels, with the negative sign asking for character height
        // instead of cell height: 10 points at 600 dpi become -83.
        Font.CreateFont(-MulDiv(points, Dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                        OUT_DEVICE_PRECIS, 0, PROOF_QUALITY, DEFAULT_PITCH, FieldText(LocalSet.ReportFont));
        Old = Dc.SelectObject(&Font);
        LineHeight = Dc.GetTextExtent("Font Height").cy;
        Top = Clip.top + 2 * LineHeight;
    }
    // Runs before the member Font is destroyed, so the font is no longer selected in the device
    // context when it is deleted.
    ~CRecordPage() { Dc.SelectObject(Old); }
    CRecordPage(const CRecordPage&) = delete;
    CRecordPage& operator=(const CRecordPage&) = delete;

    // Leaves Top where it is, which lets Pair draw the label and the value on one line; moving on
    // is up to the caller through Down.
    void Text(const std::string& text, int fromUnits = 100) {
        CRect box(Clip.left + X(fromUnits), Top, Clip.left + X(900), Clip.bottom);
        Dc.DrawText(text, &box, DT_WORDBREAK | DT_NOPREFIX);
    }
    void Pair(const std::string& label, const std::string& value) {
        Text(label);
        Text(value, 300);
        Down(1);
    }
    void Down(int lines) { Top += lines * LineHeight; }

private:
    int X(int units) const { return static_cast<int>(units * Unit); }
    CDC& Dc;
    CRect Clip;
    double Unit = 1;
    CFont Font;
    CFont* Old = nullptr;
    int LineHeight = 0;
    int Top = 0;
};

void DrawRecord(CDC& dc, const CEmployee& e) {
    CRecordPage page(dc);
    page.Text("Employee Record");
    page.Down(2);
    page.Text(FieldText(e.FirstName) + " " + FieldText(e.MiddleInitial) + " " + FieldText(e.LastName));
    for (const std::string& line : {FieldText(e.Address1), FieldText(e.Address2)})
        if (!line.empty()) {
            page.Down(1);
            page.Text(line);
        }
    if (!FieldText(e.City).empty()) {
        page.Down(1);
        page.Text(FieldText(e.City) + ", " + FieldText(e.State) + " " + FieldText(e.PostalCode));
    }
    page.Down(2);
    page.Pair(TermTable.Term(kTermScreenName), FieldText(e.Name));
    const std::pair<int, std::string> optional[] = {
        {472, FieldText(e.Info1)},          {473, FieldText(e.Info2)}, {474, FieldText(e.PayrollId)},
        {475, FieldText(e.EmployeeNumber)}, {476, FieldText(e.TaxId)}, {477, FieldText(e.Email)},
    };
    // Empty texts are left out together with their labels, and so are empty phones, invalid dates
    // and rates of 0 further down.
    for (const auto& [term, value] : optional)
        if (!value.empty()) page.Pair(TermTable.Term(term), value);
    for (int n = 0; n < 4; ++n)
        if (std::string phone = FieldText(e.Phones[n]); !phone.empty()) page.Pair(TermTable.Term(kTermPhone + n), phone);
    const std::pair<int, CDateTime> dates[] = {
        {478, e.HireDate}, {479, e.ReleaseDate}, {480, e.Birthday}, {481, e.ReviewDate}};
    for (const auto& [term, date] : dates)
        if (date.IsValid()) page.Pair(TermTable.Term(term), FormatDateTime(date, kDateAndTime));
    page.Pair(TermTable.Term(kTermJob), JobStatusWord(e.JobStatus[0]));
    page.Pair(TermTable.Term(kTermSecurityLevel), std::to_string(e.EmployeeLevel));
    for (int slot = 0; slot < 2; ++slot)
        if (e.PayRate[slot] != 0) page.Pair(TermTable.Term(kTermPayRate), FormatNumber(e.PayRate[slot]));
    for (int slot = 0; slot < 2; ++slot)
        if (e.OvertimeRate[slot] != 0) page.Pair(TermTable.Term(kTermOvertimeRate), FormatNumber(e.OvertimeRate[slot]));
}

}  // namespace

void PrintEmployeeRecord(const CEmployee& record) {
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    if (dialog.DoModal() != IDOK) return;
    CDC dc;
    if (!dc.Attach(dialog.TakePrinterDC())) return;
    DOCINFO info;
    info.lpszDocName = "Employee";
    // When the document cannot be started the page is skipped, but the device context is still
    // released below.
    if (dc.StartDoc(&info) > 0) {
        dc.StartPage();
        DrawRecord(dc, record);
        dc.EndPage();
        dc.EndDoc();
    }
    // Detaching first takes the handle away from the CDC, so that its destructor does not release
    // it a second time.
    DeletePrinterDC(dc.Detach());
    LocalSet.RestoreDefaultPrinter();
}

// ---- The window ----

BEGIN_MESSAGE_MAP(CEmployeeDlg, CDialog)
    ON_WM_PAINT()
    ON_NOTIFY(NM_CLICK, IDC_EM_LIST, OnListClick)
    ON_NOTIFY(TCN_SELCHANGE, IDC_EM_TAB, OnTabChange)
    ON_BN_CLICKED(IDC_EM_NEW, OnNew)
    ON_BN_CLICKED(IDC_EM_SAVE, OnSave)
    ON_BN_CLICKED(IDC_EM_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_EM_ADD_JOB, OnAddJob)
    ON_BN_CLICKED(IDC_EM_PRINT, OnPrint)
    ON_STN_CLICKED(IDC_EM_PICTURE, OnPicture)
END_MESSAGE_MAP()

CEmployeeDlg::CEmployeeDlg(CWnd* parent) : CDialog(IDD_EMPLOYEE, parent) {}

BOOL CEmployeeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Tab.SubclassDlgItem(IDC_EM_TAB, this);
    CRect tab, window;
    Tab.GetWindowRect(&tab);
    GetWindowRect(&window);
    // The template is wider than the window should be, because the pages stand to the right of the
    // tabs. The width is cut to the tab's right edge plus a margin: with the window at 100 and
    // that edge at 700 it becomes 610.
    const int width = tab.right + kWindowMargin - window.left;
    const CRect work = GetWorkArea();
    MoveWindow(work.left + (work.Width() - width) / 2, window.top, width, window.Height());
    SetWindowText(TermTable.Term(kTermEmployee));
    TCDB.Load();

    HighestLevel = HighestLevelToGive();
    List.SubclassDlgItem(IDC_EM_LIST, this);
    AddColumns(List, kEmployeeColumns);
    Jobs.SubclassDlgItem(IDC_EM_JOBS, this);
    AddColumns(Jobs, kJobColumns);
    Level.SubclassDlgItem(IDC_EM_LEVEL, this);
    // The list index is the level itself, which ShowEmployee and BuildRecord rely on. Levels above
    // HighestLevel are not offered.
    for (uint8_t level = 0; level <= HighestLevel; ++level) Level.AddString(LevelWord(level));
    for (int n = 0; n < kEmployeePages; ++n) Tab.InsertItem(n, kTabs[n]);
    Review.SubclassDlgItem(IDC_EM_REVIEW, this);
    Birthday.SubclassDlgItem(IDC_EM_BIRTHDAY, this);
    Hire.SubclassDlgItem(IDC_EM_HIRE, this);
    Release.SubclassDlgItem(IDC_EM_RELEASE, this);

    // The pages stand right of the tabs in the template: each moves onto the tab area.
    CRect tabInClient;
    Tab.GetWindowRect(&tabInClient);
    ScreenToClient(&tabInClient);
    for (const CPage& page : kPages) {
        CWnd* label = GetDlgItem(page.First);
        CRect at;
        label->GetWindowRect(&at);
        ScreenToClient(&at);
        // One shift for the whole page, measured at its leftmost label: with the tab at 10 and the
        // label at 410, dx is 10 + 15 - 410 = -385.
        const int dx = tabInClient.left + kPageMargin - at.left;
        for (int id = page.First; id <= page.Last; ++id)
            if (CWnd* control = GetDlgItem(id)) {
                MoveControl(id, dx);
                control->ShowWindow(SW_HIDE);
            }
    }
    PostMessage(kMsgShowPage);

    for (const CLabel& l : kLabels) SetDlgItemText(l.Id, TermTable.Term(l.Term));
    // OnNew resets EmployeeId, so an id set before the window opened is saved first. Clearing the
    // controls beforehand also leaves a blank record when ShowEmployee refuses that id.
    const uint8_t wanted = EmployeeId;
    OnNew();
    if (wanted != 0) ShowEmployee(wanted);
    FillEmployeeList();
    // The pages show once the window is up: the screen name takes the focus then.
    FocusNameOnShow = true;
    // FALSE tells the dialog manager not to set the focus itself.
    return FALSE;
}

BOOL CEmployeeDlg::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd == m_hWnd && msg->message == kMsgShowPage) {
        ShowPage();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CEmployeeDlg::ShowPage() {
    const int shown = Tab.GetCurSel();
    for (int n = 0; n < kEmployeePages; ++n)
        for (int id = kPages[n].First; id <= kPages[n].Last; ++id)
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(n == shown ? SW_SHOW : SW_HIDE);
    // The request for focus counts only for the first showing; later tab changes leave the focus
    // alone.
    if (FocusNameOnShow && shown == 0) GetDlgItem(IDC_EM_NAME)->SetFocus();
    FocusNameOnShow = false;
    // The picture is painted on the window, not held by a page's control, so it has to be redrawn
    // or erased when the page changes.
    Invalidate();
}

void CEmployeeDlg::OnTabChange(NMHDR*, LRESULT* result) {
    *result = 0;
    PostMessage(kMsgShowPage);
}

void CEmployeeDlg::FillEmployeeList() {
    List.DeleteAllItems();
    CJobList jobs;
    (void)jobs.Load();
    // Held for the whole loop because the rows are read straight from the table's entries.
    std::lock_guard lock(TCDBMutex);
    int row = 0;
    for (int i = 0; i < TCDB.EmployeeCount; ++i) {
        const CEmployee& e = TCDB.Employees[i];
        // Skipped employees take no row, so row and i can differ. The job name is looked up by i,
        // and later actions use the id in the hidden column instead of the row number.
        if (e.EmployeeLevel > HighestLevel) continue;
        const std::string name = FieldText(e.Name);
        List.InsertItem(row, name.empty() ? "no-name" : name);
        List.SetItemText(row, 1, e.GetJobStatusName());
        List.SetItemText(row, 2, LevelWord(e.EmployeeLevel));
        List.SetItemText(row, 3, jobs.GetCurrentJobName(i));
        List.SetItemText(row, kListIdColumn, std::to_string(e.EmployeeId));
        ++row;
    }
}

void CEmployeeDlg::FillJobList(const CEmployee& e) {
    Jobs.DeleteAllItems();
    CJobList jobs;
    (void)jobs.Load();
    int row = 0;
    for (int slot = 0; slot < kJobSlots; ++slot) {
        const uint8_t id = e.JobId[slot];
        // Skipped slots leave no gap in the list. BuildRecord fills the slots from the rows, so
        // jobs shown from slots 0 and 2 are saved in slots 0 and 1.
        if (id == 0 || jobs.GetIndex(id) == kNoJobIndex) continue;
        Jobs.InsertItem(row, jobs.GetName(id));
        Jobs.SetItemText(row, 1, FormatNumber(e.PayRate[slot]));
        Jobs.SetItemText(row, 2, FormatNumber(e.OvertimeRate[slot]));
        Jobs.SetItemText(row, 3, JobStatusWord(e.JobStatus[slot]));
        Jobs.SetItemText(row, 4, e.WeeklySalary[slot] ? "Wk" : "Hr");
        Jobs.SetItemText(row, kJobWeeklyColumn, std::to_string(e.WeeklySalary[slot]));
        Jobs.SetItemText(row, kJobStatusColumn, std::to_string(e.JobStatus[slot]));
        Jobs.SetItemText(row, kJobIdColumn, std::to_string(id));
        ++row;
    }
}

// Loads a stored employee into the controls and makes it the current one. On false, for an unknown
// id, 0 or a level too high, the controls and EmployeeId are unchanged.
bool CEmployeeDlg::ShowEmployee(uint8_t id) {
    CEmployee e;
    // An employee above the user's level is not his to see or change.
    if (!StoredEmployee(id, e) || e.EmployeeLevel > HighestLevel) return false;
    for (const CTextField& f : kTextFields) SetDlgItemText(f.Id, FieldText(FieldOf(e, f), f.Size));
    SetDlgItemText(IDC_EM_STATUS, JoinedStatusWords(e));
    Level.SetCurSel(e.EmployeeLevel);
    Review.SetTime(e.ReviewDate);
    Birthday.SetTime(e.Birthday);
    Hire.SetTime(e.HireDate);
    Release.SetTime(e.ReleaseDate);
    PictureName = FieldText(e.Picture);
    EmployeeId = id;
    FillJobList(e);
    Invalidate();
    return true;
}

// Builds the record afresh from the controls, the picture name and EmployeeId, so unsaved input is
// included. What it returns holds the password field as shown or typed; callers that do not store
// it should wipe that field.
CEmployee CEmployeeDlg::BuildRecord() const {
    CEmployee e;
    for (const CTextField& f : kTextFields) {
        std::string text = GetDlgItemText(f.Id);
        SetFieldText(FieldOf(e, f), f.Size, text);
        // One of these edits is the password, so the temporary copy is wiped after use.
        WipeText(text);
    }
    Review.GetTime(e.ReviewDate);
    Birthday.GetTime(e.Birthday);
    Hire.GetTime(e.HireDate);
    Release.GetTime(e.ReleaseDate);
    // No selection is -1 and becomes level 0; the upper bound keeps the level within what this
    // user may give.
    e.EmployeeLevel = static_cast<uint8_t>(std::clamp(Level.GetCurSel(), 0, static_cast<int>(HighestLevel)));
    SetFieldText(e.Picture, PictureName);
    // The bound keeps the rows within the record's job arrays.
    for (int row = 0; row < std::min(Jobs.GetItemCount(), kJobSlots); ++row) {
        e.JobId[row] = static_cast<uint8_t>(NumberOf(Jobs.GetItemText(row, kJobIdColumn)));
        e.PayRate[row] = ParseNumber(Jobs.GetItemText(row, 1));
        e.OvertimeRate[row] = ParseNumber(Jobs.GetItemText(row, 2));
        e.WeeklySalary[row] = NumberOf(Jobs.GetItemText(row, kJobWeeklyColumn)) ? 1 : 0;
        e.JobStatus[row] = static_cast<uint8_t>(std::min<unsigned>(NumberOf(Jobs.GetItemText(row, kJobStatusColumn)), kMaxJobStatus));
    }
    e.EmployeeId = EmployeeId;
    return e;
}

// Stores the record and brings its password field in line with the table. When storing or reading
// back fails, the field is wiped so that the typed text does not linger in the caller's record.
bool CEmployeeDlg::StoreRecord(CEmployee& record) {
    const bool stored = StoreEmployeeRecord(record);
    // A typed password is kept as its hash: from now on the record holds what the table holds.
    CEmployee kept;
    if (stored && StoredEmployee(record.EmployeeId, kept))
        std::memcpy(record.EmployeePassword, kept.EmployeePassword, sizeof record.EmployeePassword);
    else
        WipeBytes(record.EmployeePassword, sizeof record.EmployeePassword);
    // Keeps the id given to a new employee, so the next save updates that entry instead of adding
    // another.
    if (stored) EmployeeId = record.EmployeeId;
    return stored;
}

void CEmployeeDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // A hidden id that cannot be read becomes 0, which ShowEmployee refuses.
    ShowEmployee(static_cast<uint8_t>(NumberOf(List.GetItemText(row, kListIdColumn))));
    GetDlgItem(IDC_EM_NAME)->SetFocus();
}

void CEmployeeDlg::OnNew() {
    for (const CTextField& f : kTextFields) SetDlgItemText(f.Id, "");
    SetDlgItemText(IDC_EM_STATUS, "");
    Jobs.DeleteAllItems();
    Level.SetCurSel(0);
    const CDateTime now = CDateTime::Now();
    // A new record starts with the current moment in all four dates, and BuildRecord takes over
    // whatever the date controls then hold.
    for (CDateTimeCtrl* date : {&Review, &Birthday, &Hire, &Release}) date->SetTime(now);
    PictureName.clear();
    EmployeeId = 0;
    Invalidate();
    GetDlgItem(IDC_EM_NAME)->SetFocus();
}

// Stores the employee before opening the job window, so a new one already has an id by then. False
// means that this first store failed and no job window was opened.
bool CEmployeeDlg::AddJob() {
    CEmployee record = BuildRecord();
    if (!StoreRecord(record)) return false;
    if (EmployeeId == 0) {
        PlayChord();
        return true;
    }
    // The job window works on this local record through the pointer; it is modal, so the record
    // outlives its use.
    CJob jobs(&record, this);
    jobs.DoModal();
    // The jobs come back on the record: store it with them, then show it as stored.
    (void)StoreRecord(record);
    ShowEmployee(EmployeeId);
    return true;
}

void CEmployeeDlg::OnAddJob() {
    AddJob();
    FillEmployeeList();
}

void CEmployeeDlg::OnSave() {
    CEmployee record = BuildRecord();
    // A record without a name skips the question about a job and goes on to StoreRecord, which
    // asks for the name and refuses it.
    if (!FieldText(record.Name).empty() && record.JobId[0] == 0) {
        AfxMessageBox(kNoJob);
        AddJob();
        // AddJob stores the record and reloads the controls, so the copy made earlier is out of
        // date and must be rebuilt.
        record = BuildRecord();
        if (record.JobId[0] == 0) {
            // AddJob may already have stored the employee even though no job was chosen, so the
            // list is refreshed on this way out too.
            FillEmployeeList();
            return;
        }
    }
    // Showing the stored record replaces the typed password in its edit with what the table keeps.
    if (StoreRecord(record)) ShowEmployee(EmployeeId);
    FillEmployeeList();
}

void CEmployeeDlg::OnOK() {
    CEmployee record = BuildRecord();
    // An empty name means there is nothing to save: OK then just closes the window.
    if (FieldText(record.Name).empty()) {
        CDialog::OnOK();
        return;
    }
    if (record.JobId[0] == 0) {
        AfxMessageBox(kNoJob);
        AddJob();
        record = BuildRecord();
        if (record.JobId[0] == 0) return;
    }
    // If storing fails the window stays open with the input still in it.
    if (StoreRecord(record)) CDialog::OnOK();
}

void CEmployeeDlg::OnDelete() {
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        PlayChord();
    } else if (AfxMessageBox("Delete employee?", MB_YESNO) == IDYES) {
        // Deletes the employee selected in the list, whatever the edits show. OnNew then clears
        // the window, so a later save cannot use the deleted id.
        TCDB.Delete(static_cast<uint8_t>(NumberOf(List.GetItemText(row, kListIdColumn))));
        OnNew();
    }
    FillEmployeeList();
}

void CEmployeeDlg::OnPrint() {
    // Prints what the window shows, including changes not yet saved.
    CEmployee record = BuildRecord();
    PrintEmployeeRecord(record);
    WipeBytes(record.EmployeePassword, sizeof record.EmployeePassword);
}

void CEmployeeDlg::OnPicture() {
    CFileDialog open(TRUE, ".gif", "", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kPictureFilter, this);
    // The name is put into the table by id, so a picture can be chosen only once the employee has
    // been stored.
    if (open.DoModal() != IDOK || EmployeeId == 0) return;
    // Only the file name is kept, not its folder; OnPaint looks for it in the "Picture" location.
    // It is cut to the field's width before the check below, so the name checked is exactly the
    // name kept.
    const std::string name = open.GetFileName().substr(0, sizeof(CEmployee::Picture) - 1);
    if (!IsBareFileName(name)) return;
    {
        // Kept in the table in memory and stored with the next Save; what was typed stays.
        std::lock_guard lock(TCDBMutex);
        const int at = TCDB.GetIndex(EmployeeId);
        if (at < 0) return;
        SetFieldText(TCDB.Employees[at].Picture, name);
    }
    PictureName = name;
    Invalidate();
}

void CEmployeeDlg::OnPaint() {
    // Created before the early returns because it validates the window's paint region; without
    // that Windows would keep sending paint messages.
    CPaintDC dc(this);
    // The picture belongs to the first page. The name may come from a stored record, so it is
    // checked again before it becomes part of a path.
    if (Tab.GetCurSel() != 0 || PictureName.empty() || !IsBareFileName(PictureName)) return;
    if (!Picture.Load(LocalSet.GetFileName("Picture") + PictureName)) return;
    CRect frame;
    GetDlgItem(IDC_EM_PICTURE)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    const CSize size = Picture.GetSize(&dc);
    // An empty size would divide by zero in the scale.
    if (size.cx <= 0 || size.cy <= 0) return;
    // Scaled to fit with its proportions kept, centred the other way.
    const double scale = std::min(static_cast<double>(frame.Width()) / size.cx, static_cast<double>(frame.Height()) / size.cy);
    // A 240 x 100 picture in a 120 x 100 frame gets the smaller ratio, 0.5, is drawn 120 x 50 and
    // starts 25 below the frame's top.
    const int cx = static_cast<int>(size.cx * scale), cy = static_cast<int>(size.cy * scale);
    Picture.Render(&dc, frame.left + (frame.Width() - cx) / 2, frame.top + (frame.Height() - cy) / 2, cx, cy);
}
