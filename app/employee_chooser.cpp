/*
 * Shows the employees on duty as name buttons and ends with the one pressed. FillButtons records
 * in ButtonEmployee which record each button stands for, OnName looks the press up there, and the
 * derived class stores the index in Choose. Adding an employee or opening the time clock can
 * change who is on duty, so both fill the buttons again. Head and TCDB are read under their own
 * mutexes.
 */
#include "app/employee_chooser.h"

#include <string>

#include "input/access.h"
#include "app/main_window.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/employee_choosers.h"
#include "resources/main.h"
#include "staff/employee_dlg.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/sounds.h"
#include "terms/termtable.h"

namespace {
constexpr int kRightNewEmployee = 29;
constexpr int kEmployeeTerm = 169;
constexpr int kStaffTerm = 12;
constexpr int kTimeClockIconSize = 32;

bool TimeClockOptional() {
    std::lock_guard lock(HeadMutex);
    return Head.NoTimeClockLogin != 0;
}
}  // namespace

bool EmployeePasswordRequired() {
    std::lock_guard lock(HeadMutex);
    return Head.RequireEmployeePassword != 0;
}

std::string NobodyOnDutyText(const std::string& word) {
    return StrFormatStrStr(
        "There are no %s logged in.\n\nUse the TimeClock button to log in a\nemployee with %s privileges.", word,
        word);
}

// The range spans kStaffButtons ids however many are filled, so OnName has to check the position
// itself.
BEGIN_MESSAGE_MAP(CEmployeeChooser, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHOOSER_NAME1, IDC_CHOOSER_NAME1 + kStaffButtons - 1, OnName)
    ON_BN_CLICKED(IDC_CHOOSER_ADD, OnAdd)
    ON_BN_CLICKED(IDC_CHOOSER_TIMECLOCK, OnTimeClock)
END_MESSAGE_MAP()

CEmployeeChooser::CEmployeeChooser(UINT templateId, CWnd* parent, uint8_t jobType, int word, int buttons)
    : CDialog(templateId, parent), Parent(parent), JobType(jobType), Word(word), Buttons(buttons) {}

BOOL CEmployeeChooser::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(StrFormatStr("Select %s", TermTable.Term(Word)));
    SetDlgItemText(IDC_CHOOSER_MESSAGE, EmployeePasswordRequired() ? std::string()
                                                           : StrFormatStr("Login with an %s password is turned off",
                                                                          TermTable.Term(kEmployeeTerm)));
    TimeClock.SubclassDlgItem(IDC_CHOOSER_TIMECLOCK, this);
    TimeClock.SetIcon(IDI_MAIN_TIMECLOCK, kTimeClockIconSize, kTimeClockIconSize);
    TimeClock.SetAlign(CButtonST::ST_ALIGN_HORIZ);
    TimeClock.SetFlat(FALSE);
    TimeClock.ShowWindow(SW_SHOW);
    FillButtons();
    return TRUE;
}

void CEmployeeChooser::FillButtons() {
    // A refill may find fewer people than the last one, so every name button is hidden first. The
    // null check covers ids that the template in use does not have.
    for (int i = 0; i < kStaffButtons; ++i)
        if (CWnd* button = GetDlgItem(IDC_CHOOSER_NAME1 + i)) button->ShowWindow(SW_HIDE);
    // Position i in this list belongs to the button IDC_CHOOSER_NAME1 + i. The order must stay
    // untouched until the next fill, or a press would choose somebody else.
    ButtonEmployee = EmployeesOnDuty(JobType, TimeClockOptional(), static_cast<size_t>(Buttons));
    for (size_t i = 0; i < ButtonEmployee.size(); ++i) {
        CWnd* button = GetDlgItem(IDC_CHOOSER_NAME1 + static_cast<int>(i));
        {
            // The lock covers only the reading of the name and is gone before the message box
            // below can wait for the user.
            std::lock_guard lock(TCDBMutex);
            button->SetWindowText(FieldText(TCDB.Employees[ButtonEmployee[i]].Name));
        }
        button->ShowWindow(SW_SHOW);
    }
    if (ButtonEmployee.empty()) AfxMessageBox(NobodyOnDutyText(TermTable.Term(Word)));
}

void CEmployeeChooser::OnName(UINT id) {
    // The third name button gives n = 2. A position past the filled ones stands for nobody and is
    // refused, with the chooser left open.
    const size_t n = id - IDC_CHOOSER_NAME1;
    if (n >= ButtonEmployee.size()) {
        RefuseButton();
        return;
    }
    // The index is stored before the dialog ends, so it is in place when DoModal returns IDOK.
    Choose(ButtonEmployee[n]);
    EndDialog(IDOK);
}

void CEmployeeChooser::OnAdd() {
    // The raised level serves this one addition, never the choice that follows.
    CKeepSecurity keep;
    // A true result means the right was refused: no editor opens and the buttons stay as they are.
    if (CheckSecurity(kRightNewEmployee)) return;
    CEmployeeDlg editor;
    editor.DoModal();
    FillButtons();
}

void CEmployeeChooser::OnTimeClock() {
    // Parent may be null or some other kind of window. The global main window is tried next, and a
    // temporary CMain serves only when there is neither.
    auto* main = dynamic_cast<CMain*>(Parent);
    if (!main) main = MainWindow;
    if (main) {
        main->OpenTimeClock();
    } else {
        CMain helper;
        helper.OpenTimeClock();
    }
    FillButtons();
}

// ---- Select Staff ----
// Only 27 of the 28 buttons are ever used.
CStaffSelect::CStaffSelect(CWnd* parent)
    : CEmployeeChooser(IDD_STAFF_SELECT, parent, kJobStatusStaff, kStaffTerm, kStaffButtons - 1) {}

void CStaffSelect::RefuseButton() {
    SoundBeep(100, 100);
    SoundBeep(50, 100);
}

void CStaffSelect::Choose(int recordIndex) { StaffIndex = static_cast<uint8_t>(recordIndex); }
