// The employee window: who it lists, what Save stores, its checks and its printed record.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/commdlg.h"
#include "platform/printer.h"
#include "resources/staff_windows.h"
#include "staff/employee_dlg.h"
#include "staff_fixture.h"
#include "store/localset.h"
#include "store/secrets.h"
#include "support/ui_driver.h"

namespace {

// Runs the employee window on three stored employees and compares the screen with the table loaded
// again afterwards. The fixture's security level of 4 decides who is listed and which levels can
// be given, so only the first employee is in reach until a test turns security off. Handlers for
// the window, message boxes and file or print dialogs are queued first, and DoModal then plays
// them. This printer name joins the steps of the print test: adding the printer, choosing it and
// fetching its documents.
const char* const kPrinter = "Page printer 300 dpi";

// Ann (id 1, level 3, Ann B Berg, Cashier "Kasse" 12.50 / 18.75, "11"), Bo (id 2, level 5) and
// Cy (id 3, level 7). The user has level 4 and security is on.
class EmployeeWindowTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        CEmployee& ann = AddAnn();
        ann.EmployeeId = 1;
        ann.EmployeeLevel = 3;
        SetFieldText(ann.FirstName, "Ann");
        SetFieldText(ann.MiddleInitial, "B");
        SetFieldText(ann.LastName, "Berg");
        AddEmployee(2, "Bo", "22").EmployeeLevel = 5;
        AddEmployee(3, "Cy", "").EmployeeLevel = 7;
        TCDB.Save();
        // The password is set through the table and not written into the field, so that a marker
        // is stored in place of "11".
        ASSERT_TRUE(TCDB.SetPassword(1, "11"));
        LocalSet.SecurityOn = 1;
        LocalSet.SecurityLevel = 4;
    }
    void TearDown() override {
        // LocalSet is global, so security left on would limit what later tests can see.
        LocalSet.SecurityOn = 0;
        LocalSet.SecurityLevel = 0;
        StaffTest::TearDown();
    }
    // Only registers the answers for the jobs window, so it must be called before the click that
    // opens it. It saves the first template as the job and closes with OK.
    static void AddKasseJob(CUiDriver& driver) {
        driver.OnDialog(IDD_EMPLOYEE_JOBS, [](CWindowProbe& j) {
            j.PickRow(IDC_EJ_TEMPLATES, 0);
            j.Click(IDC_EJ_SAVE);
            j.Click(IDOK);
        });
    }
    static int Count() {
        // Loads the table again, so the number is what was stored. It also refreshes TCDB, so the
        // tests call it before looking at Employees.
        TCDB.Load();
        return TCDB.EmployeeCount;
    }
    CUiDriver Driver;
};

TEST_F(EmployeeWindowTest, ALevelFourUserSeesAndGivesLevelsUpToFour) {
    Driver.OnDialog(IDD_EMPLOYEE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Medarbejder");
        EXPECT_EQ(d.FocusedId(), IDC_EM_NAME);
        // Only Ann, at level 3, is within the user's level 4; Bo has 5 and Cy 7.
        ASSERT_EQ(d.RowCount(IDC_EM_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_EM_LIST, 0, 0), "Ann");
        EXPECT_EQ(d.RowText(IDC_EM_LIST, 0, 1), "Ekspedient");
        EXPECT_EQ(d.RowText(IDC_EM_LIST, 0, 3), "Kasse");
        EXPECT_EQ(d.RowText(IDC_EM_LIST, 0, 4), "1");
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_EM_LIST));
        // The last column holds the employee id and has width 0: hidden from the user but still
        // readable as row text.
        const int widths[] = {105, 57, 75, 65, 0};
        for (int n = 0; n < 5; ++n) EXPECT_EQ(list->GetColumnWidth(n), widths[n]) << n;
        auto* jobs = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_EM_JOBS));
        const int jobWidths[] = {60, 46, 46, 51, 30};
        for (int n = 0; n < 5; ++n) EXPECT_EQ(jobs->GetColumnWidth(n), jobWidths[n]) << n;
        // The levels run from 0 to the user's own 4, which makes five rows, and the row number
        // equals the level.
        ASSERT_EQ(d.RowCount(IDC_EM_LEVEL), 5);
        EXPECT_EQ(d.RowText(IDC_EM_LEVEL, 0), "0 - Ingen");
        EXPECT_EQ(d.RowText(IDC_EM_LEVEL, 4), "4 - Manager");
        auto* tab = dynamic_cast<CTabCtrl*>(d.Window()->GetDlgItem(IDC_EM_TAB));
        EXPECT_EQ(tab->GetItemText(0), "General  ");
        EXPECT_EQ(tab->GetItemText(2), "Payroll  ");
        d.PickRow(IDC_EM_LIST, 0);
        EXPECT_EQ(d.Text(IDC_EM_NAME), "Ann");
        // The masked box holds the marker of the stored hash, never a password.
        EXPECT_TRUE(IsSecretMarker(d.Text(IDC_EM_PASSWORD)));
        EXPECT_EQ(d.RowText(IDC_EM_JOBS, 0, 1), "12,50");
        EXPECT_EQ(d.Text(IDC_EM_STATUS), "Ekspedient");
        d.Close();
    });
    CEmployeeDlg().DoModal();

    // Opened on a superior by id, the window shows nobody.
    Driver.OnDialog(IDD_EMPLOYEE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_EM_NAME), "");
        d.Close();
    });
    CEmployeeDlg bo;
    bo.EmployeeId = 2;
    bo.DoModal();
}

TEST_F(EmployeeWindowTest, NewAndSaveAddsOnceThenUpdatesAndKeepsTheClockAndPassword) {
    // The clock is set before the punch, so that Ann's clock-in falls at a known time.
    SetClock(2024, 3, 15, 8, 0, 0);
    ASSERT_TRUE(Punch("11"));
    Driver.OnDialog(IDD_EMPLOYEE, [&](CWindowProbe& d) {
        // Saving Ann keeps her clocked in and her password.
        d.PickRow(IDC_EM_LIST, 0);
        d.SetText(IDC_EM_INFO1, "Nøgle 4");
        d.Click(IDC_EM_SAVE);

        d.Click(IDC_EM_NEW);
        d.Click(IDC_EM_SAVE);  // no name
        // 25 letters are typed; the name is cut to the first 17, ending in q, both in the list and
        // in the edit box.
        d.SetText(IDC_EM_NAME, "Abcdefghijklmnopqrstuvwxy");
        d.SetText(IDC_EM_PASSWORD, "77");
        // Row 2 is level 2, as the list starts at 0; the stored record is checked for it below.
        d.PickRow(IDC_EM_LEVEL, 2);
        // The save below finds no job and opens the jobs window, so its answers are queued first.
        AddKasseJob(Driver);
        d.Click(IDC_EM_SAVE);  // no job: the message, then Employee Jobs
        EXPECT_EQ(d.RowCount(IDC_EM_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_EM_LIST, 1, 0), "Abcdefghijklmnopq");
        // The new id follows the highest in use: Bo and Cy hold 2 and 3 although they are not
        // listed.
        EXPECT_EQ(d.RowText(IDC_EM_LIST, 1, 4), "4");
        EXPECT_EQ(d.Text(IDC_EM_NAME), "Abcdefghijklmnopq");
        d.SelectTab(IDC_EM_TAB, 1);
        // Lets the page change be handled before a field on the new page is filled in.
        Driver.Pump();
        d.SetText(IDC_EM_LAST, "Dahl");
        d.Click(IDC_EM_SAVE);
        // Still two rows: after the first save the window holds a stored employee, so a further
        // save updates that one.
        EXPECT_EQ(d.RowCount(IDC_EM_LIST), 2);
        d.Close();
    });
    // The boxes are expected in the order the saves raise them: first without a name, then without
    // a job.
    Driver.ExpectMessageBox("Enter a screen name for this employee", IDOK);
    Driver.ExpectMessageBox("Please select a job first", IDOK);
    CEmployeeDlg().DoModal();
    ASSERT_EQ(Count(), 4);
    const CEmployee& ann = TCDB.Employees[0];
    // The punch was made before the window opened, so saving Ann must carry it over and not write
    // a cleared state.
    EXPECT_EQ(ann.ClockedIn, 1);
    EXPECT_EQ(FieldText(ann.Info1), "Nøgle 4");
    const CEmployee& added = TCDB.Employees[3];
    EXPECT_EQ(added.EmployeeId, 4);
    EXPECT_EQ(added.EmployeeLevel, 2);
    EXPECT_EQ(FieldText(added.LastName), "Dahl");
    // The job saved from the template has the same id as Ann's, so both refer to one job.
    EXPECT_EQ(added.JobId[0], ann.JobId[0]);
    // The result is a position in the table: 0 is Ann, whose password survived a save in which it
    // was not typed again, and 3 is the new employee.
    EXPECT_EQ(TCDB.FindPasswordIndex("11"), 0);
    EXPECT_EQ(TCDB.FindPasswordIndex("77"), 3);
    EXPECT_TRUE(IsSecretMarker(FieldText(added.EmployeePassword)));
}

TEST_F(EmployeeWindowTest, DeleteAsksAndAPictureKeepsWhatWasTyped) {
    Driver.OnDialog(IDD_EMPLOYEE, [&](CWindowProbe& d) {
        d.Click(IDC_EM_DELETE);  // no row: the chord only
        d.PickRow(IDC_EM_LIST, 0);
        d.SetText(IDC_EM_INFO2, "typed");
        d.Click(IDC_EM_PICTURE);
        EXPECT_EQ(d.Text(IDC_EM_INFO2), "typed");
        d.Click(IDC_EM_DELETE);  // answered No
        EXPECT_EQ(d.RowCount(IDC_EM_LIST), 1);
        // The row is picked again after the No, so the second delete has a selection to act on.
        d.PickRow(IDC_EM_LIST, 0);
        d.Click(IDC_EM_DELETE);
        EXPECT_EQ(d.RowCount(IDC_EM_LIST), 0);
        EXPECT_EQ(d.Text(IDC_EM_NAME), "");
        d.Close();
    });
    Driver.OnFileDialog([](const CFileDialog& open) {
        EXPECT_EQ(open.DefaultExt, ".gif");
        return std::string("/somewhere/ann.gif");
    });
    // Two answers to the same question, used in turn: No leaves the row, Yes removes it.
    Driver.ExpectMessageBox("Delete employee?", IDNO);
    Driver.ExpectMessageBox("Delete employee?", IDYES);
    CEmployeeDlg().DoModal();
    EXPECT_FALSE(Sound.Calls().empty());
    // Three less Ann leaves Bo and Cy; -1 from GetIndex means the id is no longer in the table.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(TCDB.GetIndex(1), -1);
}

TEST_F(EmployeeWindowTest, ThePrintedRecordPutsLabelsAndValuesInTwoColumns) {
    SetFieldText(LocalSet.ReportFont, "Arial");
    // 2480 by 3508 dots at 300 dpi is an A4 sheet.
    AddPagePrinter(kPrinter, 2480, 3508, 300);
    Driver.OnPrintDialog([](CPrintDialog&) { return std::string(kPrinter); });
    Driver.OnDialog(IDD_EMPLOYEE, [&](CWindowProbe& d) {
        d.PickRow(IDC_EM_LIST, 0);
        d.Click(IDC_EM_PRINT);
        d.Close();
    });
    CEmployeeDlg().DoModal();
    const auto documents = PrintedDocuments(kPrinter);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].Name, "Employee");
    const auto& texts = documents[0].Pages.at(0).Texts;
    // Gives the first text on the page that matches exactly, or null. The pointers lead into
    // documents, which stays unchanged to the end of the test.
    auto find = [&](const std::string& text) {
        auto it = std::find_if(texts.begin(), texts.end(), [&](const CPrintedText& t) { return t.Text == text; });
        return it == texts.end() ? nullptr : &*it;
    };
    const CPrintedText* title = find("Employee Record");
    const CPrintedText* name = find("Ann B Berg");
    const CPrintedText* label = find(TermTable.Term(492));
    ASSERT_TRUE(title && name && label);
    // The step from title to name is taken as the line height, and the first label must lie one
    // such step below the name.
    const int line = name->Box.top - title->Box.top;
    EXPECT_GT(line, 0);
    EXPECT_EQ(label->Box.top - name->Box.top, line);
    EXPECT_EQ(label->Box.left, 250);
    const std::pair<int, const char*> pairs[] = {{492, "Ann"}, {483, "Ekspedient"}, {493, "3"}, {484, "12,50"}, {486, "18,75"}};
    for (const auto& [term, value] : pairs) {
        const CPrintedText* l = find(TermTable.Term(term));
        ASSERT_NE(l, nullptr) << term;
        // A value is looked for on its label's own line, by equal top, since the same text may
        // also stand elsewhere on the page.
        auto v = std::find_if(texts.begin(), texts.end(), [&](const CPrintedText& t) {
            return t.Text == value && t.Box.top == l->Box.top;
        });
        ASSERT_NE(v, texts.end()) << term;
        EXPECT_EQ(v->Box.left, 750) << term;
    }
    for (const CPrintedText& t : texts) EXPECT_EQ(t.Text.find("secret"), std::string::npos);
}

TEST_F(EmployeeWindowTest, ThePagesShowTheirControlsOnTheTabs) {
    // Without security the levels do not limit anything: all three employees are listed, and
    // levels 0 to 7 are offered.
    LocalSet.SecurityOn = 0;
    Driver.OnDialog(IDD_EMPLOYEE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.RowCount(IDC_EM_LIST), 3);
        EXPECT_EQ(d.RowCount(IDC_EM_LEVEL), 8);
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_LE(d.ClientSize().cy, 768);
        const char* pages[] = {"employee_general.png", "employee_contact.png", "employee_payroll.png"};
        // One field stands for each page, in tab order, so index and page number can be compared.
        const int shown[] = {IDC_EM_NAME, IDC_EM_FIRST, IDC_EM_NUMBER};
        for (int page = 0; page < 3; ++page) {
            d.SelectTab(IDC_EM_TAB, page);
            Driver.Pump();
            // On each tab only that page's field may be visible, which catches controls left over
            // from the page before.
            for (int other = 0; other < 3; ++other) EXPECT_EQ(d.IsVisible(shown[other]), other == page) << page;
            const CRect tab = d.ControlRect(IDC_EM_TAB);
            const CRect field = d.ControlRect(shown[page]);
            EXPECT_GT(field.left, tab.left);
            EXPECT_LT(field.right, tab.right);
            EXPECT_TRUE(d.SavePng(Png(pages[page])));
        }
        d.Close();
    });
    CEmployeeDlg employee;
    employee.EmployeeId = 1;
    employee.DoModal();
}

}  // namespace
