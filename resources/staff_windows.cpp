/*
 * Defines six dialog templates for jobs, stock, the time clock and employees, and draws two of the
 * time clock's pictures in code. Dialogs with a plain layout list their controls in place; those
 * with repeated rows or columns get a vector from a function that runs during static
 * initialisation. The employee dialog is the least usual: its three pages lie side by side in one
 * wide template, so positions there also say which page a control belongs to. The pictures are
 * lambdas that scale their shapes to the size they are given.
 */
#include "resources/staff_windows.h"

#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// LVS_SHOWSELALWAYS keeps the selected row marked while the focus is in the fields or buttons, so
// the user can still see which row is chosen.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
// Has neither a border nor ES_NUMBER: the employee pages add WS_BORDER themselves, and the pay
// fields accept free text, which has to be parsed when read.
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
    // The buttons stand 36 apart at y = 8, 44, 80 and 116, the last ending at 146 in a window 152
    // high, so a fifth would need a taller template. BS_MULTILINE lets a long caption wrap.
    for (int n = 0; n < 4; ++n)
        c.push_back(PushButton("Job " + std::to_string(n + 1), IDC_SJ_JOB1 + n, 8, 8 + n * 36, 144, 30,
                               BS_MULTILINE | BS_CENTER | WS_TABSTOP));
    return c;
}
// Dialog units grow with the font, so at size 10 this window comes out larger on screen than the
// same numbers would at size 8. It has no Cancel button, but Esc and the close box still send
// IDCANCEL.
const CDialogResource SelectJob({IDD_SELECT_JOB, 0, 0, 160, 152, "Select Job", kModal, "MS Sans Serif", 10, 0,
                                 SelectJobControls()});

// ---- "Out of Stock List", 390 x 252: large picture buttons for touch use ----
std::vector<CControlTemplate> OutListControls() {
    // The keyboard picture is a static, which reports clicks only because of SS_NOTIFY.
    // LVS_SORTASCENDING is added here since the shared list style does not sort.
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
        // An owner-drawn button stays blank until the window paints it. BS_OWNERDRAW also takes
        // the place of the default-button style, so even the IDOK button here is not marked as the
        // default.
        c.push_back(PushButton("", s.Button, 322, s.Y, 60, 34, BS_OWNERDRAW | WS_TABSTOP));
        // Centred under its button: 316 + 72 / 2 and 322 + 60 / 2 both give 352. A label ends 45
        // below its button's top, which fits the spacing of 50 between the first three.
        c.push_back(CText("", s.Label, 316, s.Y + 36, 72, 9));
    }
    return c;
}
const CDialogResource OutList({IDD_INVENTORY_OUT, 0, 0, 390, 252, "Out of Stock List", kModal, "MS Sans Serif", 8, 0,
                               OutListControls()});

// ---- The time clock, 335 x 177: no caption; the pictures are clickable statics ----
constexpr DWORD kPictureButton = SS_ICON | SS_CENTERIMAGE | SS_NOTIFY;
// With no caption there is no close box, so closing by mouse depends on the close picture. The
// four pictures are statics: they cannot take the focus by Tab, and without SS_NOTIFY they would
// send no clicks. There is no OK or Cancel button either, yet Enter and Esc still send IDOK and
// IDCANCEL.
const CDialogResource TimeClock({IDD_TIME_CLOCK, 0, 0, 335, 177, "", DS_CENTER | WS_POPUP | WS_VISIBLE, "MS Sans Serif", 8, 0,
                                 {
                                     EditText(IDC_TC_PASSWORD, 10, 10, 120, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                                     Control("", IDC_TC_LIST, CtlKind::ListView, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                                             10, 30, 178, 137),
                                     Control("", IDC_TC_CALENDAR, CtlKind::MonthCal, 0, 195, 10, 132, 100),
                                     Control("", IDC_TC_LOGINOUT, CtlKind::Static, kPictureButton, 203, 127, 28, 28),
                                     Control("", IDC_TC_SHOWALL, CtlKind::Static, kPictureButton, 234, 127, 28, 28),
                                     Control("", IDC_TC_REPORTS, CtlKind::Static, kPictureButton, 265, 127, 28, 28),
                                     Control("", IDC_TC_CLOSE, CtlKind::Static, kPictureButton, 297, 127, 28, 28),
                                 }});

// ---- "Employee Information", 1190 x 222: the list, the tabs, and right of them the three
// pages' columns, which the window moves onto the tabs and narrows itself to ----
constexpr int kPageColumn[kEmployeePages] = {470, 710, 950};
// Each page keeps its controls within 212 units of its column's x, so the pages span 470 to 682,
// 710 to 922 and 950 to 1162 and never mix. A new control must stay inside its page's span and be
// added in that page's section. The template order is also the Tab order.
std::vector<CControlTemplate> EmployeeControls() {
    std::vector<CControlTemplate> c = {
        Control("", IDC_EM_LIST, CtlKind::ListView, kList, 5, 5, 205, 190),
        Control("", IDC_EM_TAB, CtlKind::Tab, WS_TABSTOP, 215, 5, 235, 190),
        PushButton("Print", IDC_EM_PRINT, 215, 201, 42, 15, WS_TABSTOP),
        PushButton("New", IDC_EM_NEW, 263, 201, 42, 15, WS_TABSTOP),
        PushButton("Save", IDC_EM_SAVE, 311, 201, 42, 15, WS_TABSTOP),
        PushButton("Delete", IDC_EM_DELETE, 359, 201, 42, 15, WS_TABSTOP),
        DefPushButton("OK", IDOK, 407, 201, 43, 15, WS_TABSTOP),
    };
    const int l = 62;  // the fields start this far right of their labels
    // Adds a label and then its edit field, in that order; the password row relies on the field
    // being last. At x = 470, y = 28 the label goes to (470, 30), 2 lower to line up with the
    // text, and the field to (532, 28).
    auto row = [&](int x, int y, int label, const char* text, int field, int width) {
        c.push_back(LText(text, label, x, y + 2, 60, 9));
        c.push_back(EditText(field, x + l, y, width, 13, kEdit | WS_BORDER));
    };
    // A style passed in replaces the default instead of adding to it, so a caller that names one
    // loses WS_TABSTOP unless it includes it.
    auto date = [&](int x, int y, int label, const char* text, int field, DWORD style = WS_TABSTOP) {
        c.push_back(LText(text, label, x, y + 2, 60, 9));
        c.push_back(Control("", field, CtlKind::DateTime, style, x + l, y, 90, 13));
    };
    int x = kPageColumn[0];
    row(x, 28, IDC_EM_NAME_LABEL, "Screen Name", IDC_EM_NAME, 90);
    row(x, 44, IDC_EM_PASSWORD_LABEL, "Password", IDC_EM_PASSWORD, 90);
    // Masks the edit field that row() has just added last. A control added between these two lines
    // would get the style instead.
    c.back().Style |= ES_PASSWORD;
    c.push_back(LText("Security Level", IDC_EM_LEVEL_LABEL, x, 62, 60, 9));
    c.push_back(ComboBox(IDC_EM_LEVEL, x + l, 60, 90, 110, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    c.push_back(LText("Job Status", IDC_EM_STATUS_LABEL, x, 78, 60, 9));
    c.push_back(LText("", IDC_EM_STATUS, x + l, 78, 150, 9));
    row(x, 92, IDC_EM_INFO1_LABEL, "Info 1", IDC_EM_INFO1, 90);
    row(x, 108, IDC_EM_INFO2_LABEL, "Info 2", IDC_EM_INFO2, 90);
    date(x, 124, IDC_EM_REVIEW_LABEL, "Review Date", IDC_EM_REVIEW);
    c.push_back(Control("", IDC_EM_PICTURE, CtlKind::Static, SS_NOTIFY | SS_SUNKEN, x + 158, 28, 52, 60));
    // ES_WANTRETURN makes Enter start a new line in the notes; without it Enter would press the
    // default OK button.
    c.push_back(EditText(IDC_EM_NOTES, x, 142, 212, 46,
                         ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP));

    x = kPageColumn[1];
    row(x, 28, IDC_EM_FIRST_LABEL, "First Name", IDC_EM_FIRST, 110);
    c.push_back(EditText(IDC_EM_MIDDLE, x + l + 114, 28, 20, 13, kEdit | WS_BORDER));
    row(x, 44, IDC_EM_LAST_LABEL, "Last Name", IDC_EM_LAST, 110);
    row(x, 60, IDC_EM_ADDRESS_LABEL, "Address", IDC_EM_ADDRESS1, 134);
    c.push_back(EditText(IDC_EM_ADDRESS2, x + l, 75, 134, 13, kEdit | WS_BORDER));
    // City, state and postal code share one line, 70 + 22 + 36 wide with two gaps of 3, which adds
    // up to the 134 of the address fields above.
    c.push_back(EditText(IDC_EM_CITY, x + l, 90, 70, 13, kEdit | WS_BORDER));
    c.push_back(EditText(IDC_EM_STATE, x + l + 73, 90, 22, 13, kEdit | WS_BORDER));
    c.push_back(EditText(IDC_EM_POSTAL, x + l + 98, 90, 36, 13, kEdit | WS_BORDER));
    c.push_back(LText("Phone#", IDC_EM_PHONE_LABEL, x, 110, 60, 9));
    // A grid of two by two: n = 3 goes to the second column and second row, at x + 62 + 68 and y =
    // 123. The ids are counted up from IDC_EM_PHONE1 and must stay consecutive.
    for (int n = 0; n < 4; ++n)
        c.push_back(EditText(IDC_EM_PHONE1 + n, x + l + (n % 2) * 68, 108 + (n / 2) * 15, 66, 13, kEdit | WS_BORDER));
    row(x, 142, IDC_EM_EMAIL_LABEL, "Email", IDC_EM_EMAIL, 134);
    date(x, 158, IDC_EM_BIRTHDAY_LABEL, "Birthday", IDC_EM_BIRTHDAY);

    x = kPageColumn[2];
    row(x, 28, IDC_EM_NUMBER_LABEL, "Employee ID", IDC_EM_NUMBER, 100);
    row(x, 44, IDC_EM_TAXID_LABEL, "Tax ID", IDC_EM_TAXID, 100);
    row(x, 60, IDC_EM_PAYROLL_LABEL, "Payroll ID", IDC_EM_PAYROLL, 100);
    date(x, 76, IDC_EM_HIRE_LABEL, "Hire Date", IDC_EM_HIRE);
    // WS_DISABLED replaces the default style here, so the release date starts greyed out and is
    // not a tab stop.
    date(x, 92, IDC_EM_RELEASE_LABEL, "Release Date", IDC_EM_RELEASE, WS_DISABLED);
    c.push_back(Control("", IDC_EM_JOBS, CtlKind::ListView, kList, x, 110, 212, 60));
    c.push_back(PushButton("Add Job", IDC_EM_ADD_JOB, x, 173, 50, 14, WS_TABSTOP));
    return c;
}
const CDialogResource Employee({IDD_EMPLOYEE, 0, 0, 1190, 222, "Employee Information", kModal, "MS Sans Serif", 8, 0,
                                EmployeeControls()});

// ---- The time clock's pictures ----
void Person(CDC& dc, int x, int y, int size, COLORREF colour) {
    // Draws a head over rounded shoulders inside a square of the given size. At size 24 the head
    // is 9 wide and 9 high, and the body starts 10 below the top. Multiplying before dividing
    // matters: in whole numbers 30 / 100 would be 0.
    CBrush body(colour);
    CPen rim(PS_SOLID, 1, RGB(40, 40, 60));
    dc.SelectObject(&body);
    dc.SelectObject(&rim);
    dc.Ellipse(x + size * 30 / 100, y, x + size * 70 / 100, y + size * 40 / 100);
    dc.RoundRect(x + size * 10 / 100, y + size * 45 / 100, x + size * 90 / 100, y + size, size / 4, size / 4);
}
const CImageResource ShowAll(IDI_TC_SHOWALL, 48, 48, [](CDC& dc, int cx, int cy) {
    // The order sets the depth: the two outer figures come first, and the third, lower and in the
    // middle, is painted over them. On a 48 pixel picture each is 24 in size.
    Person(dc, cx * 2 / 100, cy * 20 / 100, cx * 50 / 100, RGB(90, 150, 220));
    Person(dc, cx * 48 / 100, cy * 20 / 100, cx * 50 / 100, RGB(230, 150, 60));
    Person(dc, cx * 25 / 100, cy * 35 / 100, cx * 50 / 100, RGB(80, 180, 100));
});
// A time card with its lines and a pencil across it.
const CImageResource Reports(IDI_TC_REPORTS, 48, 48, [](CDC& dc, int cx, int cy) {
    CBrush card(RGB(250, 250, 240));
    CPen rim(PS_SOLID, 2, RGB(90, 90, 90));
    dc.SelectObject(&card);
    dc.SelectObject(&rim);
    dc.Rectangle(cx * 15 / 100, cy * 6 / 100, cx * 80 / 100, cy * 94 / 100);
    // Five bars at 22, 35, 48, 61 and 74 percent of the height, so y = 10, 16, 23, 29 and 35 at 48
    // pixels. Their thickness stays 2 pixels at any size.
    for (int k = 0; k < 5; ++k)
        dc.FillSolidRect(cx * 24 / 100, cy * (22 + 13 * k) / 100, cx * 46 / 100, 2, RGB(120, 120, 140));
    // Drawn last so that it lies over the card and its lines. At 48 pixels it runs from (24, 40)
    // up to (44, 16), past the card's right edge at 38.
    CPen pencil(PS_SOLID, 5, RGB(230, 180, 40));
    dc.SelectObject(&pencil);
    dc.MoveTo(cx * 50 / 100, cy * 85 / 100);
    dc.LineTo(cx * 92 / 100, cy * 35 / 100);
});

}  // namespace
