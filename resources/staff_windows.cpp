#include "resources/staff_windows.h"

#include <string>
#include <vector>

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;

// ---- "Job Templates", 340 x 200 ----
const CDialogResource JobTemplates({IDD_JOB_TEMPLATES, 0, 0, 340, 200, "Job Templates", kModal, "MS Sans Serif", 8, 0,
                                    {
                                        Control("", IDC_JT_LIST, CtlKind::ListView, kList, 5, 5, 330, 98),
                                        LText("Job Description", IDC_STATIC, 5, 112, 68, 9),
                                        EditText(IDC_JT_NAME, 75, 110, 100, 13, kEdit),
                                        LText("Pay Rate / Hr", IDC_JT_PAY_LABEL, 5, 128, 68, 9),
                                        EditText(IDC_JT_PAY, 75, 126, 50, 13, kEdit),
                                        LText("OT Rate / Hr", IDC_JT_OT_LABEL, 5, 144, 68, 9),
                                        EditText(IDC_JT_OT, 75, 142, 50, 13, kEdit),
                                        LText("Job Status", IDC_STATIC, 185, 112, 45, 9),
                                        ComboBox(IDC_JT_STATUS, 232, 110, 103, 90, CBS_DROPDOWNLIST | WS_TABSTOP),
                                        AutoCheckBox("Weekly Salary", IDC_JT_WEEKLY, 185, 128, 80, 10, WS_TABSTOP),
                                        LText("Job ID", IDC_JT_ID, 280, 128, 50, 9),
                                        LText("Note: changing a jobs settings\nwill not change employee\nsettings "
                                              "automatically.",
                                              IDC_STATIC, 5, 162, 170, 30),
                                        PushButton("Save", IDC_JT_SAVE, 185, 178, 45, 16, WS_TABSTOP),
                                        PushButton("Delete", IDC_JT_DELETE, 235, 178, 45, 16, WS_TABSTOP),
                                        DefPushButton("OK", IDOK, 290, 178, 45, 16, WS_TABSTOP),
                                    }});

// ---- "Employee Jobs", 420 x 232 ----
const CDialogResource EmployeeJobs({IDD_EMPLOYEE_JOBS, 0, 0, 420, 232, "Employee Jobs", kModal, "MS Sans Serif", 8, 0,
                                    {
                                        LText("Available Job Templates", IDC_STATIC, 5, 4, 150, 9),
                                        Control("", IDC_EJ_TEMPLATES, CtlKind::ListView, kList, 5, 14, 160, 110),
                                        LText("Employee Jobs", IDC_STATIC, 172, 4, 150, 9),
                                        Control("", IDC_EJ_JOBS, CtlKind::ListView, kList, 172, 14, 243, 110),
                                        LText("Job Description", IDC_STATIC, 5, 134, 68, 9),
                                        EditText(IDC_EJ_NAME, 75, 132, 100, 13, ES_AUTOHSCROLL | ES_READONLY),
                                        LText("Pay Rate / Hr", IDC_EJ_PAY_LABEL, 5, 150, 68, 9),
                                        EditText(IDC_EJ_PAY, 75, 148, 50, 13, kEdit),
                                        LText("OT Rate / Hr", IDC_EJ_OT_LABEL, 5, 166, 68, 9),
                                        EditText(IDC_EJ_OT, 75, 164, 50, 13, kEdit),
                                        LText("Job Status", IDC_STATIC, 185, 134, 45, 9),
                                        ComboBox(IDC_EJ_STATUS, 232, 132, 103, 90, CBS_DROPDOWNLIST | WS_TABSTOP),
                                        AutoCheckBox("Weekly Salary", IDC_EJ_WEEKLY, 185, 150, 80, 10, WS_TABSTOP),
                                        LText("Job ID", IDC_EJ_ID, 280, 150, 50, 9),
                                        PushButton("New / Edit", IDC_EJ_EDIT_TEMPLATES, 5, 208, 60, 18, WS_TABSTOP),
                                        PushButton("Save", IDC_EJ_SAVE, 232, 208, 50, 18, WS_TABSTOP),
                                        PushButton("Delete", IDC_EJ_DELETE, 287, 208, 50, 18, WS_TABSTOP),
                                        DefPushButton("Done", IDOK, 360, 208, 55, 18, WS_TABSTOP),
                                    }});

// ---- "Select Job", 160 x 152: a column of four job buttons ----
std::vector<CControlTemplate> SelectJobControls() {
    std::vector<CControlTemplate> c;
    for (int n = 0; n < 4; ++n)
        c.push_back(PushButton("Job " + std::to_string(n + 1), IDC_SJ_JOB1 + n, 8, 8 + n * 36, 144, 30,
                               BS_MULTILINE | BS_CENTER | WS_TABSTOP));
    return c;
}
const CDialogResource SelectJob({IDD_SELECT_JOB, 0, 0, 160, 152, "Select Job", kModal, "MS Sans Serif", 10, 0,
                                 SelectJobControls()});

// ---- "Out of Stock List", 390 x 252: large picture buttons for touch use ----
std::vector<CControlTemplate> OutListControls() {
    std::vector<CControlTemplate> c = {
        Control("", IDC_OS_LIST, CtlKind::ListView, kList | LVS_SORTASCENDING, 5, 5, 305, 200),
        EditText(IDC_OS_SEARCH, 5, 212, 180, 14, kEdit),
        Control("", IDC_OS_KEYBOARD, CtlKind::Static, SS_ICON | SS_CENTERIMAGE | SS_NOTIFY, 190, 210, 32, 18),
        PushButton("", IDC_OS_FIND, 258, 208, 52, 30, BS_OWNERDRAW | WS_TABSTOP),
        LText("", IDC_OS_FIND_LABEL, 226, 218, 30, 9),
    };
    struct Side { int Button, Label, Y; };
    const Side side[] = {{IDC_OS_OUT, IDC_OS_OUT_LABEL, 5}, {IDC_OS_LOW, IDC_OS_LOW_LABEL, 55},
                         {IDC_OS_PRINT, IDC_OS_PRINT_LABEL, 105}, {IDOK, IDC_OS_OK_LABEL, 196}};
    for (const Side& s : side) {
        c.push_back(PushButton("", s.Button, 322, s.Y, 60, 34, BS_OWNERDRAW | WS_TABSTOP));
        c.push_back(CText("", s.Label, 316, s.Y + 36, 72, 9));
    }
    return c;
}
const CDialogResource OutList({IDD_INVENTORY_OUT, 0, 0, 390, 252, "Out of Stock List", kModal, "MS Sans Serif", 8, 0,
                               OutListControls()});

}  // namespace
