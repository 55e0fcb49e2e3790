// Clocking in and out by password, the punches in the time-card log and the hours read back.
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

#include "platform/msgbox.h"
#include "reportview/report_frame.h"
#include "resources/staff_windows.h"
#include "staff_fixture.h"
#include "store/recovery.h"
#include "store/timecard.h"
#include "support/ui_driver.h"

namespace {

// Most punches here go through Punch, which takes a password and clocks the employee in or out by
// the state saved in the table. The tests then compare the log, the table file and the hours read
// back.
class TimeCardTest : public StaffTest {
protected:
    // Hours are looked up by the employee's name, and the year is fixed to 2024 like the clock in
    // PunchAt.
    CWorkedTime AnnOn(int month, int day) const {
        return CPunch::HoursOnDay(CDateTime::FromParts(2024, month, day), "Ann");
    }
    // The same call clocks Ann in or out in turn, so the order of calls decides what a punch
    // means. Set secondPass for a time in the second run of the hour that is repeated in autumn. A
    // failed ASSERT ends only this helper, not the test.
    void PunchAt(int month, int day, int hour, int minute, bool secondPass = false) {
        SetClock(2024, month, day, hour, minute, 0, secondPass);
        ASSERT_TRUE(Punch("11"));
    }
    CUiDriver Driver;
};

// Copies the half-open range from at to at + count. There is no bounds check, so the caller must
// know that the bytes exist.
std::vector<uint8_t> Bytes(const std::vector<uint8_t>& all, size_t at, size_t count) {
    return {all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + count)};
}

TEST_F(TimeCardTest, AClockInAndOutLeaveOnePunchInTheLogAndTheHoursOfTheShift) {
    AddAnn();
    SetClock(2024, 3, 15, 8, 0, 27);
    ASSERT_TRUE(Punch("11"));
    // The whole file is compared: 8 bytes of header, starting with the count of punches, then one
    // punch of 36 bytes whose first byte is 1 while it is open.
    const std::vector<uint8_t> in = {0x01, 0, 0, 0, 0, 0, 0, 0x40, 0x01, 0x03, 0, 0, 0, 0, 0x48, 0x41, 0, 0, 0x96, 0x41,
                                     0xAB, 0xAA, 0xAA, 0xAA, 0xCA, 0x26, 0xE6, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0x01, 0, 0, 0};
    EXPECT_EQ(Log(), in);
    auto table = ReadBytes(DataPath("TCDB.kvt"));
    EXPECT_EQ(table[8], 1);
    EXPECT_EQ(Bytes(table, 56, 4), std::vector<uint8_t>(4, 0));
    // The table keeps the same 12 bytes for the clock-in as the log holds from offset 20, so the
    // two files must agree on it.
    EXPECT_EQ(Bytes(table, 60, 12), Bytes(in, 20, 12));

    SetClock(2024, 3, 15, 16, 30, 5);
    ASSERT_TRUE(Punch("11"));
    const auto out = Log();
    // Still 8 + 36 bytes: clocking out fills in the open punch instead of adding a second one.
    ASSERT_EQ(out.size(), 44u);
    EXPECT_EQ(out[8], 0);
    EXPECT_EQ(Bytes(out, 32, 12), (std::vector<uint8_t>{0, 0, 0, 0, 0xD6, 0x26, 0xE6, 0x40, 0, 0, 0, 0}));
    EXPECT_EQ(ReadBytes(DataPath("TCDB.kvt"))[8], 0);
    const auto calls = Sound.Calls();
    ASSERT_EQ(calls.size(), 2u);
    // Frequency and length are packed into one number for a single comparison: 300200 is frequency
    // 300 for 200 milliseconds at clock-in, and 200200 is the lower tone at clock-out.
    EXPECT_EQ(calls[0].Frequency * 1000 + calls[0].Milliseconds, 300200);
    EXPECT_EQ(calls[1].Frequency * 1000 + calls[1].Milliseconds, 200200);
    const CWorkedTime day = CPunch::HoursInRange("Ann", CDateTime::FromParts(2024, 3, 15),
                                                 CDateTime::FromParts(2024, 3, 15, 23, 59, 59));
    // By the seconds the shift would be 8:29:38, from 08:00:27 to 16:30:05. The expected 8:30, and
    // exactly 8.5, shows that only whole minutes count.
    EXPECT_EQ(day.Text(), "8:30");
    EXPECT_DOUBLE_EQ(day.DecimalHours(), 8.5);
}

TEST_F(TimeCardTest, APasswordPunchesTheFirstHolderCaseAsideAndNoneForEmptyOrUnknown) {
    AddAnn();
    AddEmployee(4, "Bo", "xY");
    AddEmployee(5, "Cy", "XY");
    AddEmployee(6, "Di", "");
    TCDB.Save();
    SetClock(2024, 3, 15, 8, 0, 0);
    // Di has an empty password, so the empty entry checks that it is not matched with hers. The
    // log must not even be created by a failed punch.
    for (const char* nobody : {"", "99"}) {
        EXPECT_FALSE(Punch(nobody)) << nobody;
        EXPECT_FALSE(std::filesystem::exists(DataPath("TC.log"))) << nobody;
    }
    // Both Bo's xY and Cy's XY fit when case is ignored; Bo stands first in the table and is the
    // one punched.
    EXPECT_TRUE(Punch("xy"));
    TCDB.Load();
    EXPECT_EQ(TCDB.Employees[1].ClockedIn, 1);
    EXPECT_EQ(TCDB.Employees[2].ClockedIn, 0);
    std::string typed = "11";
    // Called directly because the string is passed by reference and must be looked at after the
    // call.
    EXPECT_TRUE(TCDB.PunchByPassword(typed));
    EXPECT_NE(typed, "11");  // the typed password does not stay in memory
}

TEST_F(TimeCardTest, ShiftsAreElapsedTimeAcrossClockChangesAndCountOnTheDayTheyStart) {
    AddAnn();
    struct Shift {
        const char* name;
        int inMonth, inDay, inHour, inMinute;
        bool inSecond;
        int outMonth, outDay, outHour, outMinute;
        bool outSecond;
        const char* onStartDay;
        const char* onNextDay;
    };
    // On the wall clock both nights last 8 hours; the spring night loses the skipped hour and
    // gives 7:00, the autumn night gains the repeated one and gives 9:00. From 2:30 in the first
    // pass to 2:15 in the second is 30 minutes to the change and 15 after it, so 0:45.
    const Shift shifts[] = {
        {"spring night", 3, 30, 22, 0, false, 3, 31, 6, 0, false, "7:00", "0:00"},
        {"autumn night", 10, 26, 22, 0, false, 10, 27, 6, 0, false, "9:00", "0:00"},
        {"across the repeated hour", 10, 27, 2, 30, false, 10, 27, 2, 15, true, "0:45", "0:00"},
        {"across midnight", 5, 6, 22, 0, false, 5, 7, 2, 0, false, "4:00", "0:00"},
        {"ending at midnight", 5, 8, 20, 0, false, 5, 9, 0, 0, false, "4:00", "0:00"},
    };
    for (const Shift& s : shifts) {
        // Each shift starts with no log, so its punch is always number 0 and no hours from the
        // shift before are counted.
        std::filesystem::remove(DataPath("TC.log"));
        TCDB.Load();
        PunchAt(s.inMonth, s.inDay, s.inHour, s.inMinute, s.inSecond);
        PunchAt(s.outMonth, s.outDay, s.outHour, s.outMinute, s.outSecond);
        TCDB.Load();
        EXPECT_EQ(AnnOn(s.inMonth, s.inDay).Text(), s.onStartDay) << s.name;
        // Despite its name this is midnight at the start of the shift's own day. Value counts in
        // days, so adding 1 gives the following day, and adding 1.999 reaches about 23:58 on that
        // day.
        const CDateTime next = CDateTime::FromParts(2024, s.inMonth, s.inDay);
        EXPECT_EQ(CPunch::HoursOnDay(CDateTime{next.Value + 1, 0}, "Ann").Text(), s.onNextDay) << s.name;
        // A range of both days counts the shift once.
        EXPECT_EQ(CPunch::HoursInRange("Ann", next, CDateTime{next.Value + 1.999, 0}).Text(), s.onStartDay) << s.name;
    }
    // The repeated hour's second pass is marked in the punch, so older readers see no change.
    CPunch last;
    // Punch 0 is now the last shift of the table, the one ending at midnight, which has no time in
    // a second pass.
    ASSERT_TRUE(last.Read(0));
    EXPECT_EQ(last.SecondPass, 0);
    std::filesystem::remove(DataPath("TC.log"));
    TCDB.Load();
    PunchAt(10, 27, 2, 30, false);
    PunchAt(10, 27, 2, 15, true);
    ASSERT_TRUE(last.Read(0));
    // Only the clock-out fell in the second pass, so the mark for the clock-out stands alone.
    EXPECT_EQ(last.SecondPass, kPunchOutSecondPass);
}

TEST_F(TimeCardTest, AnOpenPunchCountsNowhereAndReadAndUpdateStopAtTheCount) {
    AddAnn();
    PunchAt(3, 15, 8, 0);
    // Without a clock-out there is no length to count, so the day stays at zero rather than
    // running up to the present time.
    EXPECT_EQ(AnnOn(3, 15).Seconds, 0);
    CPunch punch;
    EXPECT_TRUE(punch.Read(0));
    EXPECT_EQ(punch.State, 1);
    CPunch past;
    // 77 is a marker: a Read that fails must leave the object as it was. The log holds one punch,
    // so 0 is the only valid index and 1 is just past the end.
    past.EmployeeId = 77;
    EXPECT_FALSE(past.Read(1));
    EXPECT_EQ(past.EmployeeId, 77);
    const auto before = Log();
    // An Update past the count must neither add a punch nor touch the bytes already there.
    EXPECT_FALSE(past.Update(1));
    EXPECT_EQ(Log(), before);
    punch.PayRate = 14;
    EXPECT_TRUE(punch.Update(0));
    // Read back through the other object, so the new pay rate must have come from the file.
    EXPECT_TRUE(past.Read(0));
    EXPECT_EQ(past.PayRate, 14);
}

TEST_F(TimeCardTest, APunchTheLogCannotTakeChangesNothing) {
    AddAnn();
    // A directory with the log's name makes opening the file fail.
    std::filesystem::create_directory(DataPath("TC.log"));
    SetClock(2024, 3, 15, 8, 0, 0);
    Driver.ExpectMessageBox("Could not open TimeCard file", IDOK);
    EXPECT_FALSE(Punch("11"));
    TCDB.Load();
    // The table must not say that Ann is in when no punch was written, neither as loaded nor in
    // the file's own byte.
    EXPECT_EQ(TCDB.Employees[0].ClockedIn, 0);
    EXPECT_EQ(ReadBytes(DataPath("TCDB.kvt"))[8], 0);
}

TEST_F(TimeCardTest, AClockOutClosesOnlyTheEmployeesOwnOpenPunch) {
    AddAnn();
    AddEmployee(4, "Bo", "22").JobStatus[0] = kJobStatusCashier;
    TCDB.Employees[1].JobId[0] = 1;
    TCDB.Save();
    SetClock(2024, 3, 15, 8, 0, 0);
    ASSERT_TRUE(Punch("22"));  // Bo holds punch 0
    // Ann's record says she is in on punch 0, which is Bo's.
    TCDB.Load();
    TCDB.Employees[0].ClockedIn = 1;
    // Punch 0 exists and is open, so only the employee id in it tells that it is not Ann's.
    TCDB.Employees[0].OpenPunchRecord = 0;
    TCDB.Save();
    const auto before = Log();
    SetClock(2024, 3, 15, 9, 0, 0);
    // The punch counts as done: Ann's mark is cleared, but the log stays byte for byte the same
    // and Bo stays clocked in. Closing punch 0 here would have cut off his shift.
    EXPECT_TRUE(Punch("11"));
    EXPECT_EQ(Log(), before);
    TCDB.Load();
    EXPECT_EQ(TCDB.Employees[0].ClockedIn, 0);
    EXPECT_EQ(TCDB.Employees[1].ClockedIn, 1);
}

TEST_F(TimeCardTest, ThePunchComesAfterTheStockListAndTheClosingReportAndIsDroppedWhenAnotherRegisterPunched) {
    // The two flags are the settings in Head, status is Ann's job status, and reports is how many
    // closing reports her clock-out must show.
    struct Case {
        const char* name;
        bool lowStock, closingReport;
        uint8_t status;
        int reports;
    };
    const Case cases[] = {
        {"stock list at clock-in", true, false, kJobStatusStaff, 0},
        {"report for staff", false, true, kJobStatusStaff, 1},
        {"no report for both", false, true, kJobStatusBoth, 0},
        {"setting off", false, false, kJobStatusStaff, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(DataPath("TC.log"));
        // An empty table for each case; otherwise another Ann with the same password would be
        // added and the first one, with the old status, would be punched.
        TCDB = CEmployeeTable();
        AddAnn(c.status);
        Head.ShowLowStockAtClockIn = c.lowStock;
        Head.WaiterClosingReport = c.closingReport;
        SetClock(2024, 3, 15, 8, 0, 0);
        bool listShown = false;
        if (c.lowStock)
            Driver.OnDialog(IDD_INVENTORY_OUT, [&](CWindowProbe& d) {
                listShown = true;
                // The log does not exist yet while the list is shown, which proves that the punch
                // is written after the list is closed.
                EXPECT_FALSE(std::filesystem::exists(DataPath("TC.log"))) << c.name;
                d.Click(IDOK);
            });
        ASSERT_TRUE(Punch("11")) << c.name;
        EXPECT_EQ(listShown, c.lowStock) << c.name;
        TCDB.Load();
        int reports = 0;
        // Set only after the clock-in, so reports counts what the clock-out opens.
        SetReportWindow([&](CReportFields& fields) {
            ++reports;
            EXPECT_TRUE(fields.Title.starts_with("Medarbejder Porto/Pakke Rapport: Ann\r\n")) << c.name;
            // Still open while the report runs.
            EXPECT_EQ(Log()[8], 1) << c.name;
        });
        SetClock(2024, 3, 15, 16, 0, 0);
        ASSERT_TRUE(Punch("11")) << c.name;
        // The lambda holds references to reports and c, which end with this round of the loop, so
        // it must be removed before then.
        SetReportWindow(nullptr);
        EXPECT_EQ(reports, c.reports) << c.name;
        EXPECT_EQ(Log()[8], 0) << c.name;
    }

    // Another register clocks Ann in while this one shows the stock list: this punch is dropped.
    std::filesystem::remove(DataPath("TC.log"));
    TCDB = CEmployeeTable();
    AddAnn();
    Head.ShowLowStockAtClockIn = true;
    Driver.OnDialog(IDD_INVENTORY_OUT, [&](CWindowProbe& d) {
        // A second table object saving to the same file plays the other register. Record 5 is a
        // number this register would not give with an empty log, so it shows whose data survived.
        CEmployeeTable other;
        other.Load();
        other.Employees[0].ClockedIn = 1;
        other.Employees[0].OpenPunchRecord = 5;
        other.Save();
        d.Click(IDOK);
    });
    // The saved state changed while the list was open, so the punch is refused: no log is made and
    // the other register's record number stays in the table.
    EXPECT_FALSE(Punch("11"));
    EXPECT_FALSE(std::filesystem::exists(DataPath("TC.log")));
    TCDB.Load();
    EXPECT_EQ(TCDB.Employees[0].OpenPunchRecord, 5u);
}

TEST_F(TimeCardTest, ACountWrittenLowIsRaisedOverThePunchesBehindItAndDamageBehindItStopsClockIns) {
    AddAnn();
    AddEmployee(4, "Bo", "22").JobStatus[0] = kJobStatusCashier;
    TCDB.Employees[1].JobId[0] = 1;
    TCDB.Save();
    PunchAt(3, 15, 8, 0);  // Ann in: punch 0
    SetClock(2024, 3, 15, 8, 5, 0);
    ASSERT_TRUE(Punch("22"));  // Bo in: punch 1
    PunchAt(3, 15, 12, 0);  // Ann out
    PunchAt(3, 15, 13, 0);  // Ann in: punch 2
    // Rewrites only the count in the first four bytes; the punches behind it stay in the file.
    const auto setCount = [this](uint32_t count) {
        std::vector<uint8_t> log = Log();
        std::memcpy(log.data(), &count, sizeof count);
        WriteBytes(DataPath("TC.log"), log);
    };
    const std::string path = DataPath("TC.log");

    // Bo's punch lies behind the count: the count is raised over it and he clocks out on it.
    setCount(1);
    {
        MessageBoxRecorder boxes;
        SetClock(2024, 3, 15, 16, 0, 0);
        ASSERT_TRUE(Punch("22"));
        // The count said 1 while the log held three whole punches, so the message names 1 as the
        // old count and 2 as the punches taken back in.
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{CountRecoveredText(path, 1, 2)});
    }
    std::vector<uint8_t> log = Log();
    ASSERT_EQ(log.size(), 8u + 3 * 36);
    EXPECT_EQ(ValueAt<uint32_t>(log, 0), 3u);
    // Punch 1 starts at 8 + 36 = 44, and its first byte is its state.
    EXPECT_EQ(log[8 + 36], 0) << "Bo's punch is closed";

    // Behind the count lies something that is no punch: no clock-in goes over it, and it stays.
    log.resize(log.size() + 36, 0xFF);
    WriteBytes(path, log);
    {
        MessageBoxRecorder boxes;
        SetClock(2024, 3, 15, 17, 0, 0);
        // Bo clocked out above, so this is a clock-in and needs a new record exactly where the
        // damage lies. Refusing it keeps those bytes and leaves him out.
        EXPECT_FALSE(Punch("22"));
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{CountRefusedText(path, 3, 1)});
    }
    EXPECT_EQ(Log(), log);
    TCDB.Load();
    EXPECT_EQ(TCDB.Employees[1].ClockedIn, 0);
    // A clock-out writes over nothing behind the count: Ann's still goes in.
    {
        MessageBoxRecorder boxes;
        // Ann's open punch is number 2, within the count of 3, so it can be closed in place. The
        // same message is shown, but it does not stop her.
        PunchAt(3, 15, 17, 30);
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{CountRefusedText(path, 3, 1)});
    }
    EXPECT_EQ(Log()[8 + 2 * 36], 0) << "Ann's punch is closed";

    // A count written high is cut to the punches the log holds: the next punch follows them.
    log = Log();
    // The damaged record is cut off first, leaving 8 + 3 * 36 = 116 bytes, so that only the count
    // is wrong.
    log.resize(8 + 3 * 36);
    std::memcpy(log.data(), "\xE8\x03\0\0", 4);
    WriteBytes(path, log);
    SetClock(2024, 3, 16, 8, 0, 0);
    ASSERT_TRUE(Punch("22"));
    // The new punch becomes number 3 right behind the others and the count is set to 4; trusting
    // the high count would have put it far past the end.
    EXPECT_EQ(Log().size(), 8u + 4 * 36);
    EXPECT_EQ(ValueAt<uint32_t>(Log(), 0), 4u);
}

TEST_F(TimeCardTest, TwoRegistersClockingInTogetherGetPunchesZeroAndOne) {
    AddAnn();
    AddEmployee(4, "Bo", "22").JobStatus[0] = kJobStatusCashier;
    TCDB.Employees[1].JobId[0] = 1;
    TCDB.Save();
    SetClock(2024, 3, 15, 8, 0, 0);
    // Each employee's one job closes the choice on its own: no window needs an answer.
    auto punch = [](const char* password) {
        return [password] {
            CUiDriver driver;
            std::string typed = password;
            return TCDB.PunchByPassword(typed) ? 0 : 1;
        };
    };
    EXPECT_EQ(RunAllTogether({punch("11"), punch("22")}), (std::vector<int>{0, 0}));
    // Loaded anew to get what both registers saved; if one had overwritten the other's record, one
    // of the two would not be clocked in.
    TCDB.Load();
    const uint32_t a = TCDB.Employees[0].OpenPunchRecord, b = TCDB.Employees[1].OpenPunchRecord;
    // Either register may come first, so the smaller and larger numbers are checked instead of who
    // got which.
    EXPECT_EQ(std::min(a, b), 0u);
    EXPECT_EQ(std::max(a, b), 1u);
    EXPECT_EQ(TCDB.Employees[0].ClockedIn + TCDB.Employees[1].ClockedIn, 2);
    CPunch first, second;
    ASSERT_TRUE(first.Read(a));
    ASSERT_TRUE(second.Read(b));
    // Each employee's record number must lead to their own punch, whichever order they came in:
    // Ann has id 3 here and Bo id 4.
    EXPECT_EQ(first.EmployeeId, 3);
    EXPECT_EQ(second.EmployeeId, 4);
}

}  // namespace
