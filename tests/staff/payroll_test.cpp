// This week's hours and pay per employee and the labor cost of today and of a day.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "staff/payroll.h"
#include "staff_fixture.h"
#include "store/timecard.h"

namespace {

// Stands in for the list control and offers just the three calls FillPayrollStatus is given here,
// so the filled rows can be compared without a window. The columns are hours, pay and name.
struct CListRecorder {
    std::vector<std::vector<std::string>> Rows;
    void DeleteAllItems() { Rows.clear(); }
    void InsertItem(int row, const std::string& text) {
        // Inserting at a row pushes the later rows down, so filling at row 0 leaves the newest
        // record on top. All three cells are made at once, so SetItemText may follow for any
        // column, but only for a row already inserted.
        Rows.insert(Rows.begin() + row, std::vector<std::string>(3));
        Rows[static_cast<size_t>(row)][0] = text;
    }
    void SetItemText(int row, int column, const std::string& text) {
        Rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    }
};

// Three employees with different ways of being paid: Ann hourly at 12.00, Bo on a weekly salary of
// 700.00 and Cy hourly at 10.00. Tests write the punch log themselves and set the clock, since the
// costs depend on both.
class PayrollTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        // Replaces the Danish locale of the base fixture, so amounts read as $25.00. It must come
        // after the base SetUp, which would set it back.
        SetUserLocale("en_US");
        TCDB.FirstDayOfWeek = 0;
        TCDB.RegularHoursPerWeek = 40;
        Hourly(AddEmployee(1, "Ann", "1"), kJobStatusCashier, 12.00f, 18.00f);
        CEmployee& bo = AddEmployee(2, "Bo", "2");
        bo.JobStatus[0] = kJobStatusStaff;
        bo.WeeklySalary[0] = 1;
        bo.PayRate[0] = 700.0f;
        Hourly(AddEmployee(3, "Cy", "3"), kJobStatusStaff, 10.00f, 15.00f);
        TCDB.Save();
    }
    static void Hourly(CEmployee& e, uint8_t status, float rate, float overtime) {
        e.JobStatus[0] = status;
        e.PayRate[0] = rate;
        e.OvertimeRate[0] = overtime;
    }
    // Builds a punch in memory with overtime at one and a half times the rate. For an open punch,
    // callers pass an invalid out time and set State to 1 themselves.
    static CPunch Closed(uint8_t id, float rate, CDateTime in, CDateTime out, uint8_t weekly = 0) {
        CPunch p;
        p.EmployeeId = id;
        p.PayRate = rate;
        p.OvertimeRate = rate * 1.5f;
        p.WeeklySalary = weekly;
        p.PunchIn = in;
        p.PunchOut = out;
        return p;
    }
    // Replaces the whole log with a header and the raw records in the order given; a punch's place
    // in the vector becomes its record number.
    void WriteLog(const std::vector<CPunch>& punches) const {
        std::ofstream out(DataPath("TC.log"), std::ios::binary | std::ios::trunc);
        CPunchLogHeader header;
        header.Count = static_cast<uint32_t>(punches.size());
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (const CPunch& p : punches) out.write(reinterpret_cast<const char*>(&p), sizeof p);
    }
    static CDateTime At(int month, int day, int hour, int minute = 0, int second = 0, int year = 2024) {
        return CDateTime::FromParts(year, month, day, hour, minute, second);
    }
    // The scene of a Monday afternoon: Ann worked yesterday and this morning, Cy is in since 13:00.
    void MondayAfternoon() {
        SetClock(2024, 3, 18, 15, 30, 0);
        CPunch cy = Closed(3, 10.00f, At(3, 18, 13), CDateTime::Invalid());
        cy.State = 1;
        WriteLog({Closed(1, 12.00f, At(3, 17, 13), At(3, 17, 17, 30)), Closed(1, 12.00f, At(3, 18, 8), At(3, 18, 12)), cy});
        TCDB.Employees[2].ClockedIn = 1;
        // Cy's punch is the third in the log, record 2 counted from 0. The table and the log must
        // agree on the open punch.
        TCDB.Employees[2].OpenPunchRecord = 2;
        TCDB.Save();
    }
};

TEST_F(PayrollTest, TheWeekListsEveryEmployeeNewestRecordFirstWithTodayAndWeekCosts) {
    MondayAfternoon();
    CListRecorder list;
    const CPayrollStatus status = FillPayrollStatus(list);
    EXPECT_EQ(status.Working, 1);
    const std::vector<std::vector<std::string>> rows = {
        {"2.50", "$25.00", "*Cy"}, {" Salary", "$700.00", "Bo"}, {"8.50", "$102.00", "Ann"}};
    EXPECT_EQ(list.Rows, rows);
    // Ann's 4 hours are 48.00, Cy's 2.5 hours up to 15:30 are 25.00, and a seventh of Bo's 700.00
    // is 100.00: 173.00 in all.
    EXPECT_DOUBLE_EQ(status.LaborToday, 173.00);
    // The week takes the whole salary: 102.00 + 25.00 + 700.00. Sunday alone is 4.5 hours at 12.00
    // plus 100.00 of salary, 154.00.
    EXPECT_DOUBLE_EQ(status.LaborWeek, 827.00);
    EXPECT_DOUBLE_EQ(LaborCostToday(), 173.00);
    EXPECT_DOUBLE_EQ(LaborCostOfDay(At(3, 17, 0), At(3, 17, 23, 59, 59)), 154.00);

    // A released salaried employee draws nothing, and a clocked-in released one is not working.
    TCDB.Employees[1].JobStatus[0] = 0;
    TCDB.Employees[2].JobStatus[0] = 0;
    TCDB.Save();
    const CPayrollStatus released = FillPayrollStatus(list);
    EXPECT_EQ(released.Working, 0);
    EXPECT_EQ(list.Rows[1][1], "$0.00");
    EXPECT_EQ(list.Rows[0][2], "Cy");
    // Only Bo's 700.00 drops out. Cy's 25.00 still counts, because the hours were worked before
    // the release.
    EXPECT_DOUBLE_EQ(released.LaborWeek, 127.00);

    // Without a log the list and the costs are left alone.
    std::filesystem::remove(DataPath("TC.log"));
    list.Rows = {{"kept"}};
    EXPECT_FALSE(FillPayrollStatus(list).LogRead);
    EXPECT_EQ(list.Rows.size(), 1U);
    EXPECT_DOUBLE_EQ(LaborCostToday(), 0.0);
    EXPECT_DOUBLE_EQ(LaborCostOfDay(At(3, 17, 0), At(3, 17, 23, 59, 59)), 0.0);
}

TEST_F(PayrollTest, OpenPunchesCountWholeMinutesUpToNow) {
    const struct {
        int second;
        // 59 seconds are no full minute; 60 and 119 seconds are both one, 12.00 / 60 = 0.20. The
        // rate is the punch's own 12.00, not the 10.00 in Cy's record.
        double cost;
    } cases[] = {{59, 0.0}, {60, 0.20}, {119, 0.20}};
    TCDB.Employees[1].JobStatus[0] = 0;  // no salary in the figures
    TCDB.Save();
    for (const auto& c : cases) {
        SetClock(2024, 3, 18, 9, 0, 0);
        CPunch open = Closed(3, 12.00f, At(3, 18, 9), CDateTime::Invalid());
        open.State = 1;
        WriteLog({open});
        SetClockForTests(ClockNow() + c.second);
        EXPECT_DOUBLE_EQ(LaborCostToday(), c.cost) << c.second;
        // Open punches are no cost of a past day.
        EXPECT_DOUBLE_EQ(LaborCostOfDay(At(3, 18, 0), At(3, 18, 23, 59, 59)), 0.0) << c.second;
    }
}

TEST_F(PayrollTest, EveryPunchOfTheDayCountsOnceOnTheDayItStartsAndSumsKeepTheCents) {
    TCDB.Employees[1].JobStatus[0] = 0;
    TCDB.Save();
    // Years of punches before the day: the day's own punches still count.
    std::vector<CPunch> punches;
    for (int day = 0; day < 700; ++day) {
        const CDateTime d = At(1, 1, 8);
        // Value counts days, so 1.0 / 24 is one hour. The 700 punches run from 800 to 101 days
        // before 1 January, all outside the days asked for.
        punches.push_back(Closed(1, 12.00f, CDateTime{d.Value - 800 + day, 0}, CDateTime{d.Value - 800 + day + 1.0 / 24, 0}));
    }
    punches.push_back(Closed(1, 12.00f, At(3, 4, 22), At(3, 5, 6)));  // the night counts on the 4th
    for (int i = 0; i < 30; ++i) punches.push_back(Closed(1, 12.00f, At(3, 6, 8), At(3, 6, 9)));
    punches.push_back(Closed(99, 12.00f, At(3, 4, 8), At(3, 4, 9)));  // no such employee
    WriteLog(punches);
    SetClock(2024, 3, 20, 12, 0, 0);
    // The night shift's 8 hours at 12.00 make 96.00, all on the 4th and none on the 5th. The
    // unknown id 99 would have added another 12.00.
    EXPECT_DOUBLE_EQ(LaborCostOfDay(At(3, 4, 0), At(3, 4, 23, 59, 59)), 96.00);
    EXPECT_DOUBLE_EQ(LaborCostOfDay(At(3, 5, 0), At(3, 5, 23, 59, 59)), 0.0);
    // Thirty identical one-hour punches are thirty costs: 30 x 12.00 = 360.00.
    EXPECT_DOUBLE_EQ(LaborCostOfDay(At(3, 6, 0), At(3, 6, 23, 59, 59)), 360.00);

    // 84 shifts of 8 hours at 24.40 are $16,396.80.
    std::vector<CPunch> many;
    for (int i = 0; i < 84; ++i) many.push_back(Closed(1, 24.40f, At(3, 20, 0), At(3, 20, 8)));
    WriteLog(many);
    // A float cannot hold 24.40 exactly, and over 672 hours the difference would show, so the sum
    // has to come out in whole cents. All hours are taken at the regular rate here.
    EXPECT_DOUBLE_EQ(LaborCostOfDay(At(3, 20, 0), At(3, 20, 23, 59, 59)), 16396.80);
    CListRecorder list;
    EXPECT_DOUBLE_EQ(FillPayrollStatus(list).LaborWeek, 16396.80);
}

}  // namespace
