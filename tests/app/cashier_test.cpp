// Who works at the register: the cashier's log-in and log-out, the staff choice and the two
// choosers, with K1 a cashier, S2 a staff member who has not clocked in and B3 both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "input/access.h"
#include "app/cashier_select.h"
#include "app/employee_chooser.h"
#include "platform/datetime.h"
#include "platform/text.h"
#include "reportview/report_frame.h"
#include "resources/employee_choosers.h"
#include "resources/pad.h"
#include "resources/recon.h"
#include "resources/staff_windows.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "support/staff_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Resolved against the working directory, so the screenshots are not written among the test's data
// files.
std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

class CashierTest : public SaleStoreTest {
protected:
    // The three records are saved before they get their passwords, which are the id's digit twice:
    // "11", "22" and "33". LocalSet is saved as well, because the tests read its file and not just
    // the object in memory.
    void SetUp() override {
        SaleStoreTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
        Add(1, 3, "K1", kJobStatusCashier, true);
        Add(2, 4, "S2", kJobStatusStaff, false);
        Add(3, 5, "B3", kJobStatusBoth, true);
        TCDB.Save();
        for (uint8_t id : {1, 2, 3}) ASSERT_TRUE(TCDB.SetPassword(id, std::string(2, char('0' + id))));
        Head.RequireEmployeePassword = 1;
        Head.NoTimeClockLogin = 0;
        LocalSet.Cashier = 0;
        LocalSet.SecurityLevel = 1;
        LocalSet.Save();
    }
    void TearDown() override {
        // The employee table is global, so the three test records are taken out again before the
        // base class cleans up.
        TCDB = CEmployeeTable();
        SaleStoreTest::TearDown();
    }
    static void Add(uint8_t id, uint8_t level, const char* name, uint8_t job, bool clockedIn) {
        CEmployee& e = AddTestEmployee(id, level, "");
        SetFieldText(e.Name, name);
        // The current job is number 0, so the status set in the next line is the one that decides
        // what this employee may do.
        e.CurrentJob = 0;
        e.JobStatus[0] = job;
        e.ClockedIn = clockedIn;
    }
    void AnswerPassword(const std::string& text) {
        // The handler runs later, when the pad opens, so it keeps its own copy of the text. The
        // prompt is recorded for the test to check afterwards.
        Driver.OnDialog(IDD_PAD, [this, text](CWindowProbe& d) {
            Prompts.push_back(d.Text(IDC_PAD_PROMPT));
            d.SetText(IDC_PAD_ENTRY, text);
            d.Click(IDOK);
        });
    }
    // Read from disk, so a change that was made in memory but not saved shows up. In these bytes
    // 11 is the cashier's id and 19 the security level.
    std::vector<uint8_t> Stored() const { return ReadBytes(Root + "LocalFileNames.plf"); }
    // The visible name buttons' texts.
    static std::vector<std::string> Names(CWindowProbe& d, int buttons) {
        std::vector<std::string> names;
        for (int i = 0; i < buttons; ++i)
            if (d.IsVisible(IDC_CHOOSER_NAME1 + i)) names.push_back(d.Text(IDC_CHOOSER_NAME1 + i));
        return names;
    }

    // One driver serves the whole test, and handlers may add further handlers to it while a window
    // is open.
    CUiDriver Driver;
    std::vector<std::string> Prompts;
};

TEST_F(CashierTest, PasswordLogInTakesOnlyACashierJob) {
    AnswerPassword("33");
    // Taken before the log-in, so the stored log-in time can be checked without knowing the exact
    // moment.
    const CDateTime before = CDateTime::Now();
    EXPECT_TRUE(LocalSet.CashierLogInOut());
    ASSERT_EQ(Prompts.size(), 1u);
    EXPECT_EQ(Prompts[0], "Ekspedient Password");
    auto stored = Stored();
    // "33" belongs to B3, employee 3 with level 5, and both values must have reached the file.
    EXPECT_EQ(stored[11], 3);
    EXPECT_EQ(stored[19], 5);
    EXPECT_GE(ValueAt<CDateTime>(stored, 4016).Value, before.Value);

    // "22" is a valid password, but S2 has just a staff job and gets a message of its own. An
    // empty and an unknown entry are answered alike.
    struct Case {
        const char* entered;
        std::string message;
    } cases[] = {
        {"22", "Medarbejderen er ikke sat op som Ekspedient"},
        {"", "Ugyldig password."},
        {"99", "Ugyldig password."},
    };
    // With a cashier still set, the next call would ask to log out instead. Saving gives the file
    // the values that a refused log-in must leave alone.
    LocalSet.Cashier = 0;
    LocalSet.SecurityLevel = 1;
    LocalSet.Save();
    for (const auto& c : cases) {
        AnswerPassword(c.entered);
        Driver.ExpectMessageBox(c.message, IDOK);
        EXPECT_FALSE(LocalSet.CashierLogInOut()) << c.entered;
        stored = Stored();
        EXPECT_EQ(stored[11], 0) << c.entered;
        EXPECT_EQ(stored[19], 1) << c.entered;
    }
}

TEST_F(CashierTest, LogOutAsksAndClearsTheCashierEvenWhenTheZOutIsCancelled) {
    // Bit 0x02 adds the Z-out window to the log-out. 0x03 sets the report bit 0x01 as well.
    for (uint8_t options : {0, 0x02, 0x03}) {
        LocalSet.Cashier = 3;
        LocalSet.SecurityLevel = 5;
        LocalSet.CashierFlags = options;
        LocalSet.Save();
        // A refused question returns false and leaves cashier 3 in the file; the second call then
        // logs out for real.
        Driver.ExpectMessageBox("Log out?", IDCANCEL);
        EXPECT_FALSE(LocalSet.CashierLogInOut());
        EXPECT_EQ(Stored()[11], 3);
        Driver.ExpectMessageBox("Log out?", IDOK);
        // The Z-out of the log-out, cancelled: no shift to report on, and still logged out.
        if (options & 0x02) {
            Driver.OnDialog(IDD_RECON, [](CWindowProbe& d) { d.Click(IDCANCEL); });
            Driver.ExpectMessageBox("No z-out has been done!", IDOK);
        }
        EXPECT_TRUE(LocalSet.CashierLogInOut()) << int(options);
        const auto stored = Stored();
        EXPECT_EQ(stored[11], 0) << int(options);
        // Log-out also drops the level from 5 to 0, so the cashier's rights end with the shift.
        EXPECT_EQ(stored[19], 0) << int(options);
    }
}

// The cashier's report at log-out covers the log-in time to the moment of log-out, both included.
TEST_F(CashierTest, LogOutWithTheClosingReportListsTheShiftsPaidSales) {
    const CDateTime logIn = CDateTime::FromParts(2021, 5, 3, 9, 0, 0);
    const CDateTime logOut = CDateTime::FromParts(2021, 5, 3, 17, 0, 0);
    int64_t instant = 0;
    ASSERT_TRUE(InstantFromLocal(logOut, false, instant));
    // The clock is stopped at 17:00:00 exactly, which lets the last sale fall on the very moment
    // of log-out.
    SetClockForTests(instant);
    ReadInvoiceCount(InvoiceCount);
    const struct {
        CDateTime Date;
        uint8_t Cashier;
        // Totals of 1, 2, 4 and 8 give a different sum for every selection. Right are 2.00 at
        // log-in and 8.00 at log-out, so 10.00; the sale one second early and the one by cashier 1
        // stay out.
        float Total;
    } kSales[] = {{CDateTime::FromParts(2021, 5, 3, 8, 59, 59), 3, 1}, {logIn, 3, 2},
                  {CDateTime::FromParts(2021, 5, 3, 12, 0, 0), 1, 4}, {logOut, 3, 8}};
    for (const auto& s : kSales) {
        auto sale = std::make_unique<CSaleRecord>();
        ASSERT_GE(sale->NewInvoice(), 0);
        sale->SaleTime = s.Date;
        sale->Open = 0;
        sale->Paid = 1;
        sale->Cashier = s.Cashier;
        sale->Total = s.Total;
        ASSERT_GE(sale->Save(), 0);
    }
    LocalSet.Cashier = 3;
    LocalSet.CashierFlags = 0x01;
    LocalSet.CashierLogInTime = logIn;
    LocalSet.Save();
    std::vector<CReportFields> shown;
    const ReportWindow old = SetReportWindow([&shown](CReportFields& fields) { shown.push_back(fields); });
    Driver.ExpectMessageBox("Log out?", IDOK);
    EXPECT_TRUE(LocalSet.CashierLogInOut());
    // Hook and clock are put back before the checks, because a failed ASSERT returns at once. The
    // hook also refers to the local list, which is gone when the test ends.
    SetReportWindow(old);
    ResetClock();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Title.starts_with("Cashier Report: B3\r\n")) << shown[0].Title;
    // The sales are numbered from 0, so the two in the shift are 1 and 3.
    EXPECT_EQ(shown[0].Body.substr(0, 2), "1\t") << shown[0].Body;
    EXPECT_NE(shown[0].Body.find("\r\n3\t8.00\t"), std::string::npos) << shown[0].Body;
    EXPECT_TRUE(shown[0].Body.ends_with("\r\nTotal \t10.00\r\n")) << shown[0].Body;
    EXPECT_EQ(Stored()[11], 0) << "logged out";
}

TEST_F(CashierTest, WithoutPasswordsTheCashierChooserOffersCashiersOnDuty) {
    Head.RequireEmployeePassword = 0;
    Driver.OnDialog(IDD_CASHIER_SELECT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select " + TermTable.Term(8));
        EXPECT_EQ(d.Text(IDC_CHOOSER_MESSAGE), "Login with an " + TermTable.Term(169) + " password is turned off");
        EXPECT_EQ(Names(d, kCashierButtons), (std::vector<std::string>{"K1", "B3"}));
        EXPECT_TRUE(d.IsVisible(IDC_CHOOSER_TIMECLOCK));
        EXPECT_TRUE(d.SavePng(Png("select_cashier.png")));
        // The second visible name is B3, which is why employee 3 is stored below.
        d.Click(IDC_CHOOSER_NAME1 + 1);
    });
    EXPECT_TRUE(LocalSet.CashierLogInOut());
    const auto stored = Stored();
    EXPECT_EQ(stored[11], 3);
    EXPECT_EQ(stored[19], 1);  // picking a name raises no level

    // Nobody on duty: the window says so and stays open for the time clock.
    LocalSet.Cashier = 0;
    // Changed in memory alone, which is enough for the chooser to find nobody on duty. The message
    // comes first, then the window with no names.
    for (auto& e : TCDB.Employees) e.ClockedIn = 0;
    const std::string word = TermTable.Term(8);
    Driver.ExpectMessageBox("There are no " + word + " logged in.\n\nUse the TimeClock button to log in a\nemployee with " +
                                word + " privileges.",
                            IDOK);
    Driver.OnDialog(IDD_CASHIER_SELECT, [&](CWindowProbe& d) {
        EXPECT_TRUE(Names(d, kCashierButtons).empty());
        d.Click(IDCANCEL);
    });
    EXPECT_FALSE(LocalSet.CashierLogInOut());
    EXPECT_EQ(LocalSet.Cashier, 0);
}

TEST_F(CashierTest, StaffByPasswordGivesTheRecordAndTheLevel) {
    uint8_t index = 0;
    AnswerPassword("22");
    EXPECT_TRUE(LocalSet.SelectStaff(index));
    EXPECT_EQ(Prompts.back(), TermTable.Term(12) + " " + TermTable.Term(428));
    // The answer is the place in the table, counted from 0, and not the employee number: S2 has
    // number 2 and place 1. That S2 has not clocked in does not matter here.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(LocalSet.SecurityLevel, 4);

    // K1 is a cashier without a staff job, so the password is refused. 9 is a value no success
    // could give here, which shows that a refusal leaves the index alone.
    index = 9;
    AnswerPassword("11");
    Driver.ExpectMessageBox(TermTable.Term(533) + " " + TermTable.Term(12), IDOK);
    EXPECT_FALSE(LocalSet.SelectStaff(index));
    EXPECT_EQ(index, 9);
}

TEST_F(CashierTest, TheStaffChooserListsStaffOnDutyAndIgnoresEnter) {
    Head.RequireEmployeePassword = 0;
    LocalSet.SecurityOn = 1;
    LocalSet.SecurityLevel = 0;
    // The right needs level 7 and the level is 0, so "Add" must ask for a password first.
    Head.RightLevels[29] = 7;
    uint8_t index = 0;
    Driver.OnDialog(IDD_STAFF_SELECT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select " + TermTable.Term(12));
        // K1 has no staff job and S2 is not clocked in, which leaves B3.
        EXPECT_EQ(Names(d, kStaffButtons), std::vector<std::string>{"B3"});
        d.Key(VK_RETURN);
        EXPECT_TRUE(d.IsVisible(IDC_CHOOSER_NAME1));  // still open
        // "Add" asks for the new-employee right; a cancelled password adds nobody.
        Driver.OnDialog(IDD_PAD, [&](CWindowProbe& pad) {
            Prompts.push_back(pad.Text(IDC_PAD_PROMPT));
            pad.Click(IDCANCEL);
        });
        d.Click(IDC_CHOOSER_ADD);
        d.Click(IDC_CHOOSER_NAME1);
    });
    EXPECT_TRUE(LocalSet.SelectStaff(index));
    EXPECT_EQ(index, 2);
    ASSERT_EQ(Prompts.size(), 1u);
    EXPECT_EQ(Prompts[0], RightCaption(29));

    // Without the time clock required, S2 is offered too; the 28th button is never used.
    Head.NoTimeClockLogin = 1;
    TCDB.EmployeeCount = 3;
    // With S2 and B3 this makes 32 employees who could be offered, more than the window has room
    // for; 27 names must show.
    for (int i = 0; i < 30; ++i) Add(static_cast<uint8_t>(10 + i), 1, "X", kJobStatusStaff, false);
    Driver.OnDialog(IDD_STAFF_SELECT, [&](CWindowProbe& d) {
        const auto names = Names(d, kStaffButtons);
        ASSERT_EQ(names.size(), 27u);
        EXPECT_EQ(names[0], "S2");
        EXPECT_EQ(names[1], "B3");
        EXPECT_TRUE(d.SavePng(Png("select_staff.png")));
        d.Click(IDCANCEL);
    });
    EXPECT_FALSE(LocalSet.SelectStaff(index));
}

TEST_F(CashierTest, TheChoosersTimeClockClocksInAndAddRunsTheEmployeeWindow) {
    Head.RequireEmployeePassword = 0;
    // K1 starts off duty, so the name can appear in the list just by way of the time clock opened
    // from the chooser.
    TCDB.Employees[0].ClockedIn = 0;
    TCDB.Employees[0].WeeklySalary[0] = 1;  // no job to choose at clock-in
    TCDB.Save();
    Driver.OnDialog(IDD_CASHIER_SELECT, [&](CWindowProbe& d) {
        EXPECT_EQ(Names(d, kCashierButtons), std::vector<std::string>{"B3"});
        Driver.OnDialog(IDD_TIME_CLOCK, [](CWindowProbe& clock) {
            clock.SetText(IDC_TC_PASSWORD, "11");
            clock.Key(VK_RETURN);
            clock.Click(IDC_TC_CLOSE);
        });
        d.Click(IDC_CHOOSER_TIMECLOCK);
        // The list is read from the same open window, so it has to be filled again when the time
        // clock closes.
        EXPECT_EQ(Names(d, kCashierButtons), (std::vector<std::string>{"K1", "B3"}));
        Driver.OnDialog(IDD_EMPLOYEE, [](CWindowProbe& employee) { employee.Close(); });
        d.Click(IDC_CHOOSER_ADD);
        EXPECT_EQ(Names(d, kCashierButtons), (std::vector<std::string>{"K1", "B3"}));
        d.Click(IDCANCEL);
    });
    EXPECT_FALSE(LocalSet.CashierLogInOut());
    const auto& shown = Driver.DialogsShown();
    // Exactly one employee window, and the names are unchanged after it closes without adding
    // anyone.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), IDD_EMPLOYEE), 1);
}

TEST_F(CashierTest, ANewSaleKeepsItsSalespersonsEmployeeNumber) {
    ASSERT_EQ(CurrentSale.NewInvoice(), 0);
    LocalSet.MustSelectSalesperson = 1;
    AnswerPassword("22");
    const int32_t number = StartNewSale();
    ASSERT_GE(number, 0);
    // The sale keeps employee number 2, not the table place 1 that the staff choice gives back.
    EXPECT_EQ(CurrentSale.Staff, 2);
    CSale stored;
    ASSERT_TRUE(stored.ReadHeader(number));
    // Byte 7 of the record holds the salesperson. It is checked in a sale read back from the file,
    // so the number must have been stored and not just set in CurrentSale.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&stored)[7], 2);
}

}  // namespace
