// The time clock: its rows, punching by password, and what its buttons open.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dc.h"
#include "platform/listview.h"
#include "resources/staff_windows.h"
#include "resources/time_card.h"
#include "staff/time_clock.h"
#include "staff_fixture.h"
#include "store/access_check.h"
#include "store/localset.h"
#include "support/ui_driver.h"

namespace {

// Ann (id 1, level 3, Cashier "Kasse", "11"), Bo (id 2, level 5, Staff, "22") and Cy (id 3,
// level 7, every job released, no password).
class TimeClockTest : public StaffTest {
protected:
    // Save comes last because Stored and the window read employees back from the file. Records
    // stand in the order added (Ann 0, Bo 1, Cy 2), while the list puts the highest level first,
    // so Bo is row 0 and Ann row 1.
    void SetUp() override {
        StaffTest::SetUp();
        CEmployee& ann = AddAnn();
        ann.EmployeeId = 1;
        ann.EmployeeLevel = 3;
        CEmployee& bo = AddEmployee(2, "Bo", "22");
        bo.EmployeeLevel = 5;
        bo.JobId[0] = ann.JobId[0];
        bo.JobStatus[0] = kJobStatusStaff;
        bo.WeeklySalary[0] = 1;  // clocks in without choosing a job
        AddEmployee(3, "Cy", "").EmployeeLevel = 7;
        TCDB.Save();
    }
    // Both hooks outlive the test that set them, so they are cleared here before the next test can
    // run into an old lambda.
    void TearDown() override {
        SetPasswordPad(nullptr);
        SetAccessCheck(nullptr);
        StaffTest::TearDown();
    }
    // Loads the table from the file first, so a check sees what a punch saved and not what is only
    // in memory. The index is the position in the table, not the employee id, and the reference
    // points into TCDB, which the next call loads again.
    static const CEmployee& Stored(int index) {
        TCDB.Load();
        return TCDB.Employees[index];
    }
    static std::vector<std::string> Names(CWindowProbe& d) {
        std::vector<std::string> names;
        for (int row = 0; row < d.RowCount(IDC_TC_LIST); ++row) names.push_back(d.RowText(IDC_TC_LIST, row, 0));
        return names;
    }
    void MakeSkin() {
        // The window's size with a white band of 6 pixels round a coloured middle.
        CDC screen;
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, kSkinWidth, kSkinHeight);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, kSkinWidth, kSkinHeight, RGB(255, 255, 255));
        // The middle is 492 by 256, so colour covers x 6 to 497 and y 6 to 261; the outline checks
        // in the skin test rest on these edges.
        dc.FillSolidRect(6, 6, kSkinWidth - 12, kSkinHeight - 12, RGB(60, 90, 160));
        dc.FillSolidRect(6, 6, kSkinWidth - 12, 40, RGB(200, 120, 40));
        // The bitmap is taken out of the DC before it is saved, once the drawing is done.
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
        std::filesystem::create_directories(LocalSet.GetFileName("Picture"));
        // The loader goes by the bytes, not by the name.
        ASSERT_TRUE(bitmap.SaveFile(LocalSet.GetFileName("Picture") + "TCSkin.gif", "PNG"));
    }
    static constexpr int kSkinWidth = 504, kSkinHeight = 268;
    CUiDriver Driver;
};

TEST_F(TimeClockTest, RowsShowTheStateTheLastPunchAndTodaysHours) {
    // The clock stands at 40 seconds past the minute, so the expected hours also show whether
    // seconds are rounded up or dropped.
    auto rowsAt = [](int hour, int minute, bool all = false) {
        SetClock(2024, 3, 15, hour, minute, 40);
        return TimeClockRows(all, CDateTime::Now());
    };
    auto rows = rowsAt(7, 0);
    // Cy is left out because every job of his is released; only the call with all set to true
    // brings him in.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Bo");
    EXPECT_EQ(rows[1].Name, "Ann");
    // Never punched: no date or time, not one at the current minute.
    EXPECT_EQ(rows[0].InOut, "    Out");
    EXPECT_EQ(rows[0].Date, "");
    EXPECT_EQ(rows[0].Time, "");
    EXPECT_EQ(rows[0].Hours, "0:00");
    EXPECT_EQ(rows[0].EmployeeId, 2);

    SetClock(2024, 3, 15, 8, 0, 0);
    ASSERT_TRUE(Punch("11"));
    // From 08:00:00 to 10:17:40 is 2:17:40, shown as 2:17: the seconds are dropped, as rounding
    // would give 2:18.
    rows = rowsAt(10, 17);
    EXPECT_EQ(rows[1].InOut, "In");
    EXPECT_EQ(rows[1].Date, "15.03.2024");
    EXPECT_EQ(rows[1].Time, "08:00 AM");
    EXPECT_EQ(rows[1].Hours, "2:17");

    SetClock(2024, 3, 15, 12, 0, 0);
    ASSERT_TRUE(Punch("11"));
    SetClock(2024, 3, 15, 13, 0, 0);
    ASSERT_TRUE(Punch("11"));
    // Hours adds the closed shift to the one still running: 8 to 12 is 4:00, 13:00 to 14:30 is
    // 1:30, together 5:30. Time shows only the latest punch.
    rows = rowsAt(14, 30);
    EXPECT_EQ(rows[1].Hours, "5:30");
    EXPECT_EQ(rows[1].Time, "01:00 PM");

    rows = rowsAt(14, 30, true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Name, "Cy");
}

TEST_F(TimeClockTest, APasswordAndTabOrEnterPunchesAndNothingElseDoes) {
    SetClock(2024, 3, 15, 8, 0, 0);
    // The handler has to be registered before DoModal, which runs it while the window is open.
    Driver.OnDialog(IDD_TIME_CLOCK, [&](CWindowProbe& d) {
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_TC_LIST));
        ASSERT_NE(list, nullptr);
        // Date and ID are present with width 0, so they can't be seen but still count in the
        // column numbers: In/Out is 1 and Time is 3.
        const std::pair<const char*, int> columns[] = {{"Employee", 113}, {"In/Out", 43}, {"Date", 0},
                                                       {"Time", 59},      {"Hours", 40},  {"ID", 0}};
        ASSERT_EQ(list->GetColumnCount(), 6);
        for (int n = 0; n < 6; ++n) EXPECT_EQ(list->GetColumnWidth(n), columns[n].second) << columns[n].first;
        EXPECT_EQ(list->GetBkColor(), RGB(240, 240, 240));
        EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_GRIDLINES);
        EXPECT_EQ(d.Caption(), "");
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Bo", "Ann"}));
        EXPECT_EQ(d.FocusedId(), IDC_TC_PASSWORD);

        // Enter on an empty box punches nobody, not even the one without a password.
        d.Key(VK_RETURN);
        // Record 2 is Cy, whose empty password would match the empty box if it were looked up.
        EXPECT_EQ(Stored(2).ClockedIn, 0);
        // A password nobody has: no message, the box is emptied.
        d.SetText(IDC_TC_PASSWORD, "99");
        d.Key(VK_RETURN);
        EXPECT_EQ(d.Text(IDC_TC_PASSWORD), "");
        d.SetText(IDC_TC_PASSWORD, "11");
        d.Key(VK_TAB);
        // Ann is record 0 in the table but row 1 in the list; for Bo below it is the other way
        // round.
        EXPECT_EQ(Stored(0).ClockedIn, 1);
        EXPECT_EQ(d.Text(IDC_TC_PASSWORD), "");
        EXPECT_EQ(d.RowText(IDC_TC_LIST, 1, 1), "In");
        d.SetText(IDC_TC_PASSWORD, "22");
        d.Key(VK_RETURN);
        EXPECT_EQ(Stored(1).ClockedIn, 1);
        EXPECT_EQ(d.RowText(IDC_TC_LIST, 0, 3), "08:00 AM");

        // Show All adds Cy on top until the minute's refill.
        d.Click(IDC_TC_SHOWALL);
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Cy", "Bo", "Ann"}));
        ASSERT_TRUE(Driver.HasTimer(d.Window(), 1));
        // 60000 milliseconds is the one minute between refills; FireTimer sets the refill off
        // without the wait.
        EXPECT_EQ(Driver.Timers().back().Elapse, 60000u);
        Driver.FireTimer(d.Window(), 1);
        EXPECT_EQ(Names(d), (std::vector<std::string>{"Bo", "Ann"}));
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_LE(d.ClientSize().cy, 768);
        EXPECT_TRUE(d.SavePng(Png("time_clock.png")));
        d.Click(IDC_TC_CLOSE);
    });
    CTimeClock clock;
    // The Close button ends the dialog with IDCANCEL, the same result as cancelling it.
    EXPECT_EQ(clock.DoModal(), IDCANCEL);
}

// Filled by the password pad stub and read by the dialog handler after the click.
std::string gPrompt;

TEST_F(TimeClockTest, LogInOutAsksThePasswordPad) {
    SetClock(2024, 3, 15, 8, 0, 0);
    // The stub stands in for the pad: it hands back Bo's password and returns true for an entry
    // that was made. Nothing is typed into the window's own box, so the punch can only come from
    // the pad.
    SetPasswordPad([](const std::string& prompt, std::string& entered) {
        gPrompt = prompt;
        entered = "22";
        return true;
    });
    Driver.OnDialog(IDD_TIME_CLOCK, [&](CWindowProbe& d) {
        d.Click(IDC_TC_LOGINOUT);
        EXPECT_EQ(gPrompt, "Medarbejder Password");
        EXPECT_EQ(d.RowText(IDC_TC_LIST, 0, 1), "In");
        d.Click(IDC_TC_CLOSE);
    });
    CTimeClock().DoModal();
    EXPECT_EQ(Stored(1).ClockedIn, 1);
}

// The rights asked, and the level a password gives for one of them.
std::vector<int> gAsked;
// The check returns true for a refusal, so gRefuse set to true keeps the windows shut.
bool gRefuse = false;

TEST_F(TimeClockTest, RowsAndReportsAskTheirRightsAndGiveTheLevelBack) {
    SetAccessCheck([](int right) {
        gAsked.push_back(right);
        if (gRefuse) return true;
        // Granting raises the level as a password would, which gives the window something to put
        // back afterwards.
        LocalSet.SecurityLevel = 7;
        return false;
    });
    // The list is global and grows with each question, so it is emptied before each round that
    // compares it.
    gAsked.clear();
    LocalSet.SecurityLevel = 1;
    LocalSet.SecurityUser = 2;
    gRefuse = true;
    Driver.OnDialog(IDD_TIME_CLOCK, [&](CWindowProbe& d) {
        d.Click(IDC_TC_REPORTS);
        d.PickRow(IDC_TC_LIST, 1);
        d.Click(IDC_TC_CLOSE);
    });
    CTimeClock().DoModal();
    // Reports asks for 89 and picking a row asks for 29, in the order of the clicks. The refusal
    // brings no message box from the clock itself.
    EXPECT_EQ(gAsked, (std::vector<int>{89, 29}));
    EXPECT_TRUE(Driver.MessageBoxTexts().empty());

    gRefuse = false;
    gAsked.clear();
    Driver.OnDialog(IDD_TIME_CLOCK_REPORT, [&](CWindowProbe& r) {
        EXPECT_EQ(r.Caption(), "TimeClock Report");
        r.Click(IDOK);
    });
    Driver.OnDialog(IDD_EMPLOYEE, [&](CWindowProbe& e) {
        // Row 1 of the list is Ann, so her record must open although she is record 0 in the table.
        EXPECT_EQ(e.Text(IDC_EM_NAME), "Ann");
        e.Close();
    });
    Driver.OnDialog(IDD_TIME_CLOCK, [&](CWindowProbe& d) {
        d.Click(IDC_TC_REPORTS);
        // The check had set the level to 7; once the report window is closed the level must be 1
        // again, or the rest of the session would keep the raised rights.
        EXPECT_EQ(LocalSet.SecurityLevel, 1);
        d.PickRow(IDC_TC_LIST, 1);
        EXPECT_EQ(LocalSet.SecurityLevel, 1);
        EXPECT_EQ(LocalSet.SecurityUser, 2);
        d.Click(IDC_TC_CLOSE);
    });
    CTimeClock().DoModal();
    // Right 29 is asked again even though the check for 89 had just given level 7: one grant does
    // not carry over to the next button.
    EXPECT_EQ(gAsked, (std::vector<int>{89, 29}));
}

TEST_F(TimeClockTest, TheSkinCutsItsWhiteOutOfTheWindow) {
    SetClock(2024, 3, 15, 8, 0, 0);
    Driver.OnDialog(IDD_TIME_CLOCK, [&](CWindowProbe& d) {
        // With no skin file the window keeps its corner, which makes the same point a fair test
        // once the skin is there.
        EXPECT_TRUE(d.OutlineHolds(2, 2));
        d.Click(IDC_TC_CLOSE);
    });
    CTimeClock().DoModal();
    MakeSkin();
    Driver.OnDialog(IDD_TIME_CLOCK, [&](CWindowProbe& d) {
        EXPECT_FALSE(d.OutlineHolds(2, 2));
        // The points follow from the band of 6: x is 501 here and y is 266 in the last check, both
        // beyond the coloured middle that ends at 497 and 261. The points (8, 8) and (250, 130)
        // lie inside it.
        EXPECT_FALSE(d.OutlineHolds(kSkinWidth - 3, 130));
        EXPECT_TRUE(d.OutlineHolds(8, 8));
        EXPECT_TRUE(d.OutlineHolds(250, 130));
        EXPECT_FALSE(d.OutlineHolds(250, kSkinHeight - 2));
        EXPECT_TRUE(d.SavePng(Png("time_clock_skin.png")));
        d.Click(IDC_TC_CLOSE);
    });
    CTimeClock().DoModal();
}

// A press on the window's own surface drags the window with the mouse until the button is let
// go; a move of the mouse after that leaves it where it is.
TEST_F(TimeClockTest, ADragOnItsSurfaceMovesTheWindow) {
    MakeSkin();
    Driver.OnDialog(IDD_TIME_CLOCK, [&](CWindowProbe& d) {
        CRect before;
        d.Window()->GetWindowRect(&before);
        // The press lands in the upper coloured strip, away from the buttons' clicks. The mouse
        // goes from (250, 20) to (310, 60), so the window must move by 60 and 40.
        d.PressAt(CPoint(250, 20));
        d.MoveTo(CPoint(310, 60));
        d.ReleaseAt(CPoint(310, 60));
        CRect after;
        d.Window()->GetWindowRect(&after);
        EXPECT_EQ(after.TopLeft(), before.TopLeft() + CPoint(60, 40));
        d.MoveTo(CPoint(20, 20));
        CRect still;
        d.Window()->GetWindowRect(&still);
        EXPECT_EQ(still, after);
        d.Click(IDC_TC_CLOSE);
    });
    CTimeClock().DoModal();
}

}  // namespace
