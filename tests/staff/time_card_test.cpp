// The time-card listing and the payroll with its overtime, worked out without the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "staff/time_card.h"
#include "staff_fixture.h"

namespace {

// The same three kinds of employee for the listings, the payroll and the report window: Ann hourly
// at 12.00, Bo on 700.00 a week and Cy hourly at 10.00. FirstDayOfWeek 0 makes 17 to 23 March 2024
// one week, and hours above 40 in a week are overtime.
class TimeCardListTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        // Dates and money are compared as text, so the locale has to be set after the base SetUp
        // has chosen the Danish one.
        SetUserLocale("en_US");
        TCDB.FirstDayOfWeek = 0;
        TCDB.RegularHoursPerWeek = 40;
        CEmployee& ann = AddEmployee(1, "Ann", "1");
        ann.JobStatus[0] = kJobStatusCashier;
        ann.PayRate[0] = 12.00f;
        CEmployee& bo = AddEmployee(2, "Bo", "2");
        bo.JobStatus[0] = kJobStatusStaff;
        bo.WeeklySalary[0] = 1;
        bo.PayRate[0] = 700.0f;
        CEmployee& cy = AddEmployee(3, "Cy", "3");
        cy.JobStatus[0] = kJobStatusStaff;
        cy.PayRate[0] = 10.00f;
        TCDB.Save();
    }
    // The rates are given to the punch itself, apart from the employee's record, so a test can pay
    // a punch differently from the record's current rate.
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
    // The header's count must match the number of records that follow, and the file is truncated
    // first so that nothing of a longer earlier log remains.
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
    static CDateTime Day(int month, int day) { return At(month, day, 0); }
    // The last second of the day. Periods include both ends, so a last day given as midnight would
    // leave out the punches made during it.
    static CDateTime DayEnd(int month, int day) { return At(month, day, 23, 59, 59); }
};

TEST_F(TimeCardListTest, OneEmployeeListsPunchesLatestFirstWithTotalsAndAllListsHours) {
    WriteLog({Closed(1, 12.00f, At(3, 18, 8), At(3, 18, 12)), Closed(1, 12.00f, At(3, 18, 13), At(3, 18, 17, 20)),
              Closed(2, 700.0f, At(3, 18, 9), At(3, 18, 10, 30), 1)});
    const CTimeCardListing ann = ListPunches(1, Day(3, 17), DayEnd(3, 23));
    // The last column is the punch's record number in the log, counted from 0, which stays with it
    // although the rows run latest first. 4 hours 20 minutes is 4.333, and 4.333... x 12.00 is
    // $52.00.
    const std::vector<CTimeCardRow> rows = {
        {"Ann", "3/18/2024 13:00", "3/18/2024 17:20", "4.333", "12.00", "$52.00", "1"},
        {"Ann", "3/18/2024 08:00", "3/18/2024 12:00", "4.000", "12.00", "$48.00", "0"},
        {"==========================", "", "", "=========", "", "=========", ""},
        {"Total", "", "", "8.333", "", "$100.00", ""},
    };
    EXPECT_EQ(ann.Rows, rows);
    EXPECT_EQ(ann.Total.Text(), "8:20");
    const CTimeCardListing bo = ListPunches(2, Day(3, 17), DayEnd(3, 23));
    ASSERT_EQ(bo.Rows.size(), 3U);
    EXPECT_EQ(bo.Rows[0][5], "Weekly");
    // A weekly punch shows its hours but no amount of its own, so Bo's total pay stays at zero.
    // Row 2 is the total, after the punch and the ruled line.
    EXPECT_EQ(bo.Rows[2][5], "$0.00");
    EXPECT_TRUE(ListPunches(9, Day(3, 17), DayEnd(3, 23)).Rows.empty());

    const CTimeCardListing all = ListHours({{"Ann", 1}, {"Bo", 2}, {"Cy", 3}}, Day(3, 17), DayEnd(3, 23));
    // Each employee's row is placed above the one before, so the order given is reversed. The last
    // column is a position counted from 0 and not the id: Cy has id 3 and shows 2. The total of
    // 8:20 and 1:30 is 9:50, written as 9.833.
    const std::vector<CTimeCardRow> hours = {
        {"Cy", "", "", "0:00", "", "", "2"},
        {"Bo", "", "", "1:30", "", "", "1"},
        {"Ann", "", "", "8:20", "", "", "0"},
        {"============================", "", "", "==========", "", "", ""},
        {"Total", "", "", "9.833", "", "", ""},
    };
    EXPECT_EQ(all.Rows, hours);
}

TEST_F(TimeCardListTest, ShiftsAcrossClockChangesAreElapsedTime) {
    // In Copenhagen the night of 27 October 2024 repeats an hour and that of 31 March skips one.
    // Midnight to 8:00 is therefore 9 or 7 hours, and the pay follows: 9 x 12.00 = 108.00 and 7 x
    // 12.00 = 84.00.
    const struct {
        CDateTime in, out;
        const char* hours;
        const char* pay;
    } cases[] = {
        {At(10, 27, 0), At(10, 27, 8), "9.000", "$108.00"},
        {At(3, 31, 0), At(3, 31, 8), "7.000", "$84.00"},
    };
    for (const auto& c : cases) {
        WriteLog({Closed(1, 12.00f, c.in, c.out)});
        // 0.99998 of a day is about two seconds short of midnight, so the period covers the
        // shift's own day and does not reach the next.
        const CTimeCardListing ann = ListPunches(1, c.in.DateOnly(), CDateTime{c.in.DateOnly().Value + 0.99998, 0});
        ASSERT_EQ(ann.Rows.size(), 3U) << c.hours;
        EXPECT_EQ(ann.Rows[0][3], c.hours);
        EXPECT_EQ(ann.Rows[0][5], c.pay);
    }
}

TEST_F(TimeCardListTest, PayrollSplitsOvertimePerWeekAndPaysSalariesForWholeWeeks) {
    std::vector<CPunch> punches;
    for (int day = 18; day <= 22; ++day) punches.push_back(Closed(1, 12.00f, At(3, day, 8), At(3, day, 17)));
    punches.push_back(Closed(1, 12.00f, At(3, 25, 8), At(3, 25, 16)));
    punches.push_back(Closed(2, 700.0f, At(3, 19, 9), At(3, 19, 10), 1));
    WriteLog(punches);
    const std::string body = PayrollBody(Day(3, 17), DayEnd(3, 30));
    // Five days of 9 hours are 45. The first four use 36 of the 40 regular hours, so Friday splits
    // into 4 regular and 5 overtime. The next week starts again from 0. Pay is 48 x 12.00 + 5 x
    // 18.00 = 666.00.
    EXPECT_NE(body.find("Ann\t3/22/2024 08:00\t3/22/2024 17:00\t4.000\t12.00\t5.000\t18.00\r\n"
                        "\tWeek Break\t\tHours: 40.000\t\tHours: 5.000\r\n"
                        "Ann\t3/25/2024 08:00\t3/25/2024 16:00\t8.000\t12.00\t0.000\t18.00\r\n"
                        "\tWeek Break\t\tHours: 8.000\t\tHours: 0.000\r\n"
                        "\t\t\t__\t\t__\r\n"
                        "\tPay: $666.00\t\tHours: 48.000\t\tHours: 5.000\r\n\r\n<page>\r\n"),
              std::string::npos)
        << body;
    // The period of 17 to 30 March holds two whole weeks, so Bo is paid 2 x 700.00 = 1,400.00
    // however few hours were punched.
    EXPECT_NE(body.find("Bo\t3/19/2024 09:00\t3/19/2024 10:00\t1.000\t700.00/wk\t0.000\t\r\n"
                        "\tWeek Break\t\tHours: 1.000\t\tHours: 0.000\r\n\t\t\t__\t\t__\r\n"
                        "\tPay: $1,400.00\t"),
              std::string::npos)
        << body;
    // Punches corrected into another order are taken in the order of their punch-in.
    WriteLog(std::vector<CPunch>(punches.rbegin(), punches.rend()));
    // Overtime depends on which hours come first in the week. Taken in log order, the reversed
    // file would move the split to another day.
    EXPECT_EQ(PayrollBody(Day(3, 17), DayEnd(3, 30)), body);
    WriteLog(punches);
    // Five days hold no whole week: the salaried employee is absent.
    EXPECT_EQ(PayrollBody(Day(3, 17), DayEnd(3, 21)).find("Bo"), std::string::npos);

    // Blocks of 7 days go by the calendar across a clock change.
    punches.clear();
    for (int day = 27; day <= 31; ++day) punches.push_back(Closed(1, 12.00f, At(10, day, 8), At(10, day, 17)));
    // 2 November is the seventh day of the block that began on 27 October. Counted as 168 elapsed
    // hours, the block would end at 23:00 because of the extra hour, and this punch would fall
    // into the next week.
    punches.push_back(Closed(1, 12.00f, At(11, 2, 23, 30), At(11, 3, 0, 30)));
    WriteLog(punches);
    const std::string autumn = PayrollBody(Day(10, 27), DayEnd(11, 9));
    // The five shifts before it already make 45 hours, so this hour is overtime from its first
    // minute, although it ends on the next block's first day.
    EXPECT_NE(autumn.find("Ann\t11/2/2024 23:30\t11/3/2024 00:30\t0.000\t12.00\t1.000\t18.00\r\n"), std::string::npos)
        << autumn;
    // The first and the last match are at the same place only if there is a single week break,
    // which shows that all the punches landed in one block.
    EXPECT_EQ(autumn.find("Week Break"), autumn.rfind("Week Break")) << autumn;

    // More punches than employees x days x 2 + 50 in one day are all held.
    punches.clear();
    // With three employees and one day, that formula gives 56 places, and 60 punches go past it.
    // Sixty half hours at 10.00 make the 300.00 expected.
    for (int i = 0; i < 60; ++i) punches.push_back(Closed(3, 10.00f, At(3, 18, 8), At(3, 18, 8, 30)));
    WriteLog(punches);
    EXPECT_NE(PayrollBody(Day(3, 18), DayEnd(3, 18)).find("\tPay: $300.00\t"), std::string::npos);
}

TEST_F(TimeCardListTest, TheSummaryCountsEachShiftOnTheDayItStartsOverAYear) {
    std::vector<CPunch> punches = {
        Closed(1, 12.00f, At(12, 31, 23, 0, 0, 2023), At(1, 1, 1, 0)),   // starts the day before
        Closed(1, 12.00f, At(1, 1, 0, 0), At(1, 1, 1, 0)),               // the first moment
        Closed(1, 12.00f, At(3, 30, 23, 30), At(3, 31, 3, 30)),          // over the clock change
        Closed(3, 10.00f, At(3, 30, 9, 0), At(3, 30, 10, 0)),            // someone else
        Closed(1, 12.00f, At(12, 31, 23, 0), At(1, 1, 1, 0, 0, 2025)),   // the last day
    };
    CPunch open = Closed(1, 12.00f, At(6, 1, 8), CDateTime::Invalid());
    open.State = 1;
    punches.push_back(open);
    WriteLog(punches);
    const std::string year = SummaryBody(1, {}, Day(1, 1), DayEnd(12, 31));
    std::vector<std::string> lines;
    // Splits at each line end and steps over its two characters. The text closes with a line end,
    // so the last line is taken too.
    for (size_t at = 0, end; (end = year.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(year.substr(at, end - at));
    // 2024 is a leap year: 366 day lines, then the ruled line and the total.
    ASSERT_EQ(lines.size(), 366U + 2U) << year;
    // Only the shift that starts at midnight counts here. The one from 23:00 the evening before
    // belongs to 31 December 2023, outside the period, even for the hour worked after midnight.
    EXPECT_EQ(lines[0], "1/1/2024\t    1:00");
    EXPECT_EQ(lines[1], "1/2/2024\t    0:00");
    // 30 March is the 90th day. The shift runs from 23:30 to 3:30, but the clock skips an hour in
    // between, so it is 3 hours, all on the day it starts.
    EXPECT_EQ(lines[89], "3/30/2024\t    3:00");
    EXPECT_EQ(lines[90], "3/31/2024\t    0:00");
    EXPECT_EQ(lines[365], "12/31/2024\t    2:00");
    EXPECT_EQ(lines[366], "__\t__");
    // 1 + 3 + 2 hours. The open punch of 1 June adds nothing, since it has no end yet.
    EXPECT_EQ(lines[367], "Total\t    6:00");

    const std::vector<CTimeCardEntry> entries = {{"Ann", 1}, {"Bo", 2}, {"Cy", 3}, {"A name far longer than any", 1}};
    // An id of 0 gives one line per entry instead of one per day. Names are cut at 22 characters,
    // and the total simply adds the lines, so id 1 listed twice counts twice: 6 + 0 + 1 + 6 = 13.
    EXPECT_EQ(SummaryBody(0, entries, Day(1, 1), DayEnd(12, 31)),
              "Ann\t    6:00\r\nBo\t    0:00\r\nCy\t    1:00\r\nA name far longer than\t    6:00\r\n__\t__\r\n"
              "Total\t   13:00\r\n");
    // No such employee, or the last day before the first: no hours.
    EXPECT_EQ(SummaryBody(9, {}, Day(3, 30), DayEnd(3, 30)), "3/30/2024\t    0:00\r\n__\t__\r\nTotal\t    0:00\r\n");
    // With the last day before the first, not even a line for a day is written, only the ruled
    // line and a zero total.
    EXPECT_EQ(SummaryBody(1, {}, Day(3, 31), DayEnd(3, 30)), "__\t__\r\nTotal\t    0:00\r\n");
}

}  // namespace

#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/printer.h"
#include "reportview/report_frame.h"
#include "resources/report_windows.h"
#include "resources/time_card.h"
#include "staff/time_clock_report.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/ui_driver.h"

namespace {

// The line that heads every report, as the store gives it.
std::string FirstLine() {
    // The titles compared below place their own line ends after this text, so those at its end are
    // taken off first.
    std::string line = Head.ReportHeaderText();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// Reads the seven columns of the punch list as the window shows them. If the control is missing or
// is no list, the result is empty, and the callers' row counts then fail the test.
std::vector<CTimeCardRow> WindowRows(CWindowProbe& d) {
    auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_TR_LIST));
    std::vector<CTimeCardRow> rows;
    for (int r = 0; list && r < list->GetItemCount(); ++r) {
        CTimeCardRow row;
        for (int c = 0; c < 7; ++c) row[static_cast<size_t>(c)] = list->GetItemText(r, c);
        rows.push_back(row);
    }
    return rows;
}

TEST_F(TimeCardListTest, TheWindowOpensOnThisWeekAndPrintsTheListWhole) {
    SetClock(2024, 3, 20, 10, 0, 0);
    WriteLog({Closed(1, 12.00f, At(3, 18, 8), At(3, 18, 12)), Closed(1, 12.00f, At(3, 18, 13), At(3, 18, 17, 20)),
              Closed(2, 700.0f, At(3, 18, 9), At(3, 18, 10, 30), 1)});
    std::vector<CReportFields> shown;
    // Reports go to this function instead of a window, and their fields are kept for comparison
    // after the dialog has closed. The previous function has to be put back, or later tests would
    // call into a vector that no longer exists.
    const ReportWindow previous = SetReportWindow([&](CReportFields& f) { shown.push_back(f); });
    CUiDriver driver;
    driver.OnDialog(IDD_TIME_CLOCK_REPORT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "TimeClock Report");
        EXPECT_EQ(d.RowText(IDC_TR_EMPLOYEE, 0), "  ALL");
        // The line for everyone and the three employees. The window starts on everyone, so five
        // list rows are three employees, the ruled line and the total.
        EXPECT_EQ(d.RowCount(IDC_TR_EMPLOYEE), 4);
        std::vector<CTimeCardRow> rows = WindowRows(d);
        ASSERT_EQ(rows.size(), 5U);
        EXPECT_EQ(rows[2][0], "Ann");
        EXPECT_EQ(rows[2][3], "8:20");
        EXPECT_EQ(rows[4][3], "9.833");
        EXPECT_FALSE(d.IsVisible(IDC_TR_HINT));
        EXPECT_TRUE(d.SavePng(Png("time_clock_report_all.png")));
        ExpectTidyWindow(d, IDD_TIME_CLOCK_REPORT, "everyone's hours");
        // A row of everyone's hours opens no editor (an editor would fail the driver).
        d.PickRow(IDC_TR_LIST, 2);
        // Choosing an employee switches the list from hours per employee to single punches, and
        // the total and the hint come with it.
        d.PickRow(IDC_TR_EMPLOYEE, 1);
        rows = WindowRows(d);
        ASSERT_EQ(rows.size(), 4U);
        EXPECT_EQ(rows[0][1], "3/18/2024 13:00");
        EXPECT_EQ(d.Text(IDC_TR_TOTAL), "Total: 8:20");
        EXPECT_TRUE(d.IsVisible(IDC_TR_HINT));
        EXPECT_TRUE(d.SavePng(Png("time_clock_report.png")));
        ExpectTidyWindow(d, IDD_TIME_CLOCK_REPORT, "one employee's punches");
        // Printed before the dates are changed, so the first report covers the whole week, 3/17 to
        // 3/23, and the summary that follows covers 3/18 to 3/20.
        d.Click(IDC_TR_PRINT);
        d.SetDate(IDC_TR_FIRST, At(3, 18, 0));
        d.SetDate(IDC_TR_LAST, At(3, 20, 0));
        d.Click(IDC_TR_SUMMARY);
        d.Click(IDOK);
    });
    CTimeClockReport window;
    window.DoModal();
    SetReportWindow(previous);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_NE(shown[0].Title.find("\r\n\r\nTime Card Report\r\n\r\n3/17/2024 - 3/23/2024\r\n\r\n\r\n"), std::string::npos);
    EXPECT_EQ(shown[0].Header, "Employee\tIn\tOut\tHH.hh\tRate\tTotal\r\n");
    // The printed line leaves out the record number, which the list on screen holds in its last
    // column.
    EXPECT_EQ(shown[0].Body.substr(0, shown[0].Body.find("\r\n") + 2),
              "Ann\t3/18/2024 13:00\t3/18/2024 17:20\t4.333\t12.00\t$52.00\r\n");
    EXPECT_EQ(shown[0].Slot, 49);
    EXPECT_EQ(shown[1].Title, FirstLine() + "\nTime Card Report\r\n3/18/2024 - 3/20/2024\r\nAnn\r\n\r\n");
    EXPECT_EQ(shown[1].Header, "Day\tHours\r\n");
    // Both of Ann's shifts start on the 18th, so that day has the full 8:20 and the other two days
    // are listed with zero.
    EXPECT_EQ(shown[1].Body,
              "3/18/2024\t    8:20\r\n3/19/2024\t    0:00\r\n3/20/2024\t    0:00\r\n__\t__\r\nTotal\t    8:20\r\n");
    EXPECT_EQ(shown[1].Slot, 14);
}

TEST_F(TimeCardListTest, ANameHeldTwiceIsTwoEmployeesAndPrintListKeepsMoneyWhole) {
    SetClock(2024, 3, 20, 10, 0, 0);
    // The second Ann has id 4 and her own punch at another rate. Anything that looked employees up
    // by name would mix the two.
    AddEmployee(4, "Ann", "4").JobStatus[0] = kJobStatusStaff;
    TCDB.Save();
    WriteLog({Closed(1, 12.00f, At(3, 18, 8), At(3, 18, 12)), Closed(4, 150.00f, At(3, 19, 8), At(3, 19, 16, 13))});
    std::vector<CReportFields> shown;
    const ReportWindow previous = SetReportWindow([&](CReportFields& f) { shown.push_back(f); });
    std::vector<std::string> everyone, firstAnn, secondAnn;
    CUiDriver driver;
    driver.OnDialog(IDD_TIME_CLOCK_REPORT, [&](CWindowProbe& d) {
        for (const CTimeCardRow& row : WindowRows(d)) everyone.push_back(row[0] + " " + row[3]);
        d.PickRow(IDC_TR_EMPLOYEE, 1);
        firstAnn.push_back(WindowRows(d)[0][5]);
        d.PickRow(IDC_TR_EMPLOYEE, 2);
        secondAnn.push_back(WindowRows(d)[0][5]);
        d.Click(IDC_TR_PRINT);
        d.Click(IDOK);
    });
    CTimeClockReport().DoModal();
    SetReportWindow(previous);
    // The order of the two Anns in the window is not part of the test, so the four employee rows
    // are sorted; the ruled line and the total stay last.
    std::sort(everyone.begin(), everyone.begin() + 4);
    // 4:00 and 8:13 make 12:13, and 13 minutes are 0.217 of an hour.
    EXPECT_EQ(everyone, (std::vector<std::string>{"Ann 4:00", "Ann 8:13", "Bo 0:00", "Cy 0:00",
                                                  "============================ ==========", "Total 12.217"}));
    ASSERT_EQ(firstAnn.size() + secondAnn.size(), 2U);
    EXPECT_NE(firstAnn[0], secondAnn[0]);
    const std::vector<std::string> pays = {firstAnn[0], secondAnn[0]};
    EXPECT_TRUE(std::find(pays.begin(), pays.end(), "$48.00") != pays.end());
    // 8 hours 13 minutes at 150.00 is 1,232.50. Working from the rounded 8.217 would give
    // 1,232.55, so the pay must come from the time itself. The amount also has a comma, which must
    // not split it when printed.
    EXPECT_TRUE(std::find(pays.begin(), pays.end(), "$1,232.50") != pays.end());
    ASSERT_EQ(shown.size(), 1U);
    const std::string& body = shown[0].Body;
    // The report shows whichever Ann was picked last, so the expected line is chosen by the pay
    // seen for her on screen.
    const std::string line = secondAnn[0] == "$1,232.50"
                                 ? "Ann\t3/19/2024 08:00\t3/19/2024 16:13\t8.217\t150.00\t$1,232.50\r\n"
                                 : "Ann\t3/18/2024 08:00\t3/18/2024 12:00\t4.000\t12.00\t$48.00\r\n";
    EXPECT_EQ(body.substr(0, line.size()), line) << body;
}

TEST_F(TimeCardListTest, ThePayrollOfTwoWeeksInTheLargeWindow) {
    SetClock(2024, 3, 20, 10, 0, 0);
    std::vector<CPunch> punches;
    for (int day = 18; day <= 22; ++day) punches.push_back(Closed(1, 12.00f, At(3, day, 8), At(3, day, 17)));
    punches.push_back(Closed(1, 12.00f, At(3, 25, 8), At(3, 25, 16)));
    punches.push_back(Closed(2, 700.0f, At(3, 19, 9), At(3, 19, 10), 1));
    WriteLog(punches);
    std::vector<CReportFields> shown;
    const ReportWindow previous = SetReportWindow([&](CReportFields& f) { shown.push_back(f); });
    CUiDriver driver;
    driver.OnDialog(IDD_TIME_CLOCK_REPORT, [&](CWindowProbe& d) {
        // Only the last day is moved. The first stays at 3/17, where the window opened, which
        // makes the two whole weeks Bo's salary needs.
        d.SetDate(IDC_TR_LAST, At(3, 30, 0));
        d.Click(IDC_TR_PAYROLL);
        d.Click(IDOK);
    });
    CTimeClockReport().DoModal();
    SetReportWindow(previous);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].Title, FirstLine() + "\r\nPayroll Report\r\n3/17/2024 - 3/30/2024\r\n");
    // The column names come out in Danish although the locale is en_US by now: the term table was
    // built in the base SetUp and is not built again. Dates and amounts follow the locale.
    EXPECT_EQ(shown[0].Header, "Medarbejder\tStart\tUd\tHH.hh\tRate\tOT HH.hh\tOT Rate\r\n");
    // The window has to pass on the same text PayrollBody gives for these dates, so the rules
    // tested there hold for the printed payroll too.
    EXPECT_EQ(shown[0].Body, PayrollBody(Day(3, 17), DayEnd(3, 30)));
    EXPECT_NE(shown[0].Body.find("\tPay: $666.00\t\tHours: 48.000\t\tHours: 5.000\r\n\r\n<page>\r\n"), std::string::npos);
    EXPECT_NE(shown[0].Body.find("\tPay: $1,400.00\t"), std::string::npos);
    const uint8_t aligns[3 + 2] = {0, 0, 0, 2, 2};
    EXPECT_TRUE(std::equal(aligns, aligns + 5, shown[0].Aligns));
    EXPECT_EQ(shown[0].Slot, 17);
}

// Printed through the large report window on a page printer, every cell after the name fits
// its column, the punch times included, in the walk's locale and in one with numeric dates.
TEST_F(TimeCardListTest, PrintListAndPayrollPrintEveryCellWholeInItsColumn) {
    const char* const printer = "Time card printer";
    // An A4 page at 300 dots per inch. The font below is worked out for the same resolution, since
    // widths measured at another one could not be compared with the printed boxes.
    AddPagePrinter(printer, 2480, 3508, 300);
    SetFieldText(LocalSet.ReportFont, "Arial");
    Head.ReportFontSize = 9;
    SetClock(2026, 12, 30, 10, 0, 0);
    // Month and day both have two digits, so the punch times come out as wide as a numeric date
    // gets.
    const CDateTime in = At(12, 28, 2, 44, 0, 2026), out = At(12, 28, 12, 50, 0, 2026);
    WriteLog({Closed(1, 12.00f, in, out), Closed(1, 12.00f, At(12, 29, 8, 0, 0, 2026), At(12, 29, 18, 0, 0, 2026))});
    // The printer's report font, measured as it draws.
    CDC dc;
    CFont font;
    // 9 points at 300 dots per inch are 37.5 dots, which MulDiv rounds to 38. The minus sign asks
    // for that height of the characters themselves, without the leading above them.
    font.CreateFont(-MulDiv(9, 300, 72), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, 0,
                    PROOF_QUALITY, FIXED_PITCH, "Arial");
    dc.SelectObject(&font);
    for (const char* locale : {"C", "en_US"}) {
        SCOPED_TRACE(locale);
        SetUserLocale(locale);
        GlobalSettings = CGlobalSettings();
        // Pictures are saved in one locale only; the file names are the same in both rounds, and
        // the second would overwrite the first.
        const bool pictured = std::string(locale) == "C";
        CUiDriver driver;
        for (const char* report : {"time_cards_listed.png", "payroll_listed.png"}) {
            driver.OnPrintDialog([&](CPrintDialog&) { return std::string(printer); });
            // The captures are copies because the handler runs later, inside DoModal, when this
            // loop and its report variable are gone.
            driver.OnDialog(IDD_SUMMARY_LRG, [=](CWindowProbe& d) {
                if (pictured) { EXPECT_TRUE(d.SavePng(Png(report))); }
                d.Click(IDC_SUMMARY_PRINT);
                d.Click(IDOK);
            });
        }
        driver.OnDialog(IDD_TIME_CLOCK_REPORT, [&](CWindowProbe& d) {
            d.PickRow(IDC_TR_EMPLOYEE, 1);
            d.Click(IDC_TR_PRINT);
            d.Click(IDC_TR_PAYROLL);
            d.Click(IDOK);
        });
        CTimeClockReport().DoModal();
        const std::vector<CPrintedDocument> printed = PrintedDocuments(printer);
        ASSERT_GE(printed.size(), 2U);
        for (const char* report : {"time_cards_printed.png", "payroll_printed.png"}) {
            SCOPED_TRACE(report);
            // The printer keeps the documents of both locales, so this round's are the last two:
            // the punch list was printed first and the payroll after it.
            const CPrintedPage& page = printed[printed.size() - (report[0] == 't' ? 2 : 1)].Pages.at(0);
            if (pictured) { EXPECT_TRUE(page.SavePng(Png(report))); }
            // The title, the name column and the page number start at the left margin.
            const int margin = page.Texts.at(0).Box.left;
            int times = 0;
            for (const CPrintedText& t : page.Texts) {
                if (t.Text == PunchTimeText(in) || t.Text == PunchTimeText(out)) ++times;
                // What starts at the margin is left out, since the title and names there are not
                // held to a column's width. Text that is not bold is left out because the
                // measuring font is bold.
                if (t.Box.left <= margin || t.FontWeight != FW_BOLD) continue;
                EXPECT_LE(dc.GetTextExtent(t.Text).cx, t.Box.Width()) << "\"" << t.Text << "\" is cut in its column";
            }
            // The in time and the out time of the first punch, each found once as a whole text. A
            // time split or shortened on the page would not be counted.
            EXPECT_EQ(times, 2);
        }
    }
}

}  // namespace

namespace {

// Adds the editor that opens when a punch is clicked in the report window. Tests compare the
// stored record byte by byte, to catch changes the window would not show.
class TimeLogEditTest : public TimeCardListTest {
protected:
    std::vector<uint8_t> PunchBytes() const {
        // The log starts with 8 bytes of header, so the first record is the 36 bytes from 8 up to
        // 44. The log must hold at least one punch.
        const auto all = ReadBytes(DataPath("TC.log"));
        return {all.begin() + 8, all.begin() + 44};
    }
    // Opens the time-card window on Ann's punch and hands the editor to edit.
    void EditAnnsPunch(const std::function<void(CWindowProbe&)>& edit) {
        CUiDriver driver;
        // Both handlers are registered before the report window opens. Picking the punch brings up
        // the editor, and the report window is closed with OK only after edit has closed the
        // editor. An edit that leaves it open would hold up the rest.
        driver.OnDialog(IDD_TIME_LOG_EDIT, edit);
        driver.OnDialog(IDD_TIME_CLOCK_REPORT, [&](CWindowProbe& d) {
            d.PickRow(IDC_TR_EMPLOYEE, 1);
            d.PickRow(IDC_TR_LIST, 0);
            d.Click(IDOK);
        });
        CTimeClockReport().DoModal();
    }
};

TEST_F(TimeLogEditTest, TheEditorRewritesOnlyWhatChangedAndRefusesAnOutBeforeTheIn) {
    SetClock(2024, 3, 15, 18, 0, 0);
    CPunch ann = Closed(1, 12.50f, At(3, 15, 8), At(3, 15, 16, 30));
    ann.OvertimeRate = 18.75f;
    WriteLog({ann});
    const std::vector<uint8_t> before = PunchBytes();

    EditAnnsPunch([&](CWindowProbe& e) {
        EXPECT_EQ(e.Caption(), "Time Log Edit");
        EXPECT_EQ(e.Text(IDC_TL_PAY), "12.50");
        EXPECT_EQ(e.Text(IDC_TL_OT), "18.75");
        EXPECT_EQ(e.Text(IDC_TL_NAME), "Ann");
        EXPECT_TRUE(e.SavePng(Png("time_log_edit.png")));
        ExpectTidyWindow(e, IDD_TIME_LOG_EDIT, "the editor");
        e.Click(IDOK);
    });
    // OK without a change must not alter a byte. The rates and times are shown rounded for
    // reading, and writing them back from the fields could change them slightly.
    EXPECT_EQ(PunchBytes(), before);

    EditAnnsPunch([&](CWindowProbe& e) {
        e.SetDate(IDC_TL_OUT_TIME, At(1, 1, 17, 15));
        e.Click(IDCANCEL);
    });
    EXPECT_EQ(PunchBytes(), before);

    EditAnnsPunch([&](CWindowProbe& e) {
        // The control gives a time of day only. The 1 January passed here must not reach the
        // record, which keeps its date of 15 March.
        e.SetDate(IDC_TL_OUT_TIME, At(1, 1, 17, 15));
        e.Click(IDOK);
    });
    std::vector<uint8_t> after = before;
    const std::vector<uint8_t> out = {0x00, 0x00, 0x00, 0x00, 0xD7, 0x26, 0xE6, 0x40};
    // The out time is the eight bytes at offset 24 of the record. The rest of the expected record
    // is the old one, so a change to the in time, the rates or the employee would fail the
    // comparison.
    std::copy(out.begin(), out.end(), after.begin() + 24);
    EXPECT_EQ(PunchBytes(), after);

    // An out before the in is refused and the editor stays open.
    CUiDriver driver;
    driver.ExpectMessageBox("The out time is before the in time.", IDOK);
    driver.OnDialog(IDD_TIME_LOG_EDIT, [&](CWindowProbe& e) {
        // 7:00 on the punch's own date is before the in time of 8:00. The visible pay field then
        // shows that the refusal did not close the editor, and Cancel ends it without a change.
        e.SetDate(IDC_TL_OUT_TIME, At(1, 1, 7, 0));
        e.Click(IDOK);
        EXPECT_TRUE(e.IsVisible(IDC_TL_PAY));
        e.Click(IDCANCEL);
    });
    driver.OnDialog(IDD_TIME_CLOCK_REPORT, [&](CWindowProbe& d) {
        d.PickRow(IDC_TR_EMPLOYEE, 1);
        d.PickRow(IDC_TR_LIST, 0);
        d.Click(IDOK);
    });
    CTimeClockReport().DoModal();
    EXPECT_EQ(PunchBytes(), after);

    // A punch no longer that employee's closed one is left alone.
    EXPECT_FALSE(CPunch::Correct(0, 2, At(3, 15, 9), At(3, 15, 10), 1.0f, 1.0f));
    // The call above names employee 2 for a punch that is Ann's, and this one a record beyond the
    // only one in the log. Both must answer false and write nothing.
    EXPECT_FALSE(CPunch::Correct(5, 1, At(3, 15, 9), At(3, 15, 10), 1.0f, 1.0f));
    EXPECT_EQ(PunchBytes(), after);
}

TEST_F(TimeLogEditTest, APunchOpenWhenClickedSoundsTheChordAndOpensNothing) {
    SetClock(2024, 3, 15, 18, 0, 0);
    WriteLog({Closed(1, 12.50f, At(3, 15, 8), At(3, 15, 16, 30))});
    CUiDriver driver;
    driver.OnDialog(IDD_TIME_CLOCK_REPORT, [&](CWindowProbe& d) {
        d.PickRow(IDC_TR_EMPLOYEE, 1);
        // The punch is open again by the time it is clicked.
        CPunch open = Closed(1, 12.50f, At(3, 15, 8), CDateTime::Invalid());
        open.State = 1;
        // The window still lists the closed punch it read before, so the click has to look at the
        // log again to notice the change.
        WriteLog({open});
        d.PickRow(IDC_TR_LIST, 0);
        d.Click(IDOK);
    });
    CTimeClockReport().DoModal();
    // No handler is registered for the editor, so opening it would fail the driver; the sound is
    // the only answer to the click.
    EXPECT_FALSE(Sound.Calls().empty());
}

}  // namespace
