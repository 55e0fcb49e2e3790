// The scheduled timers: their arithmetic apart from any window, then the running program's
// timers on register 1.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/timers.h"
#include "platform/program.h"
#include "remote/jobs.h"
#include "remote/schedule.h"
#include "resources/main.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/startup_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

namespace fs = std::filesystem;

// Tuesday 5 January 2027 at a time, days later or earlier.
CDateTime At(int hour, int minute, int second = 0, int days = 0) {
    // Value counts in days, so adding whole days moves the date and leaves the time of day alone.
    // With days = -1 the result is Monday 4 January 2027.
    CDateTime t = CDateTime::FromParts(2027, 1, 5, hour, minute, second);
    t.Value += days;
    return t;
}

// A run is due at the last run plus the period, if that lies inside the window. 9:00 plus 240
// minutes is 13:00, which is 180 minutes from 10:00. An overdue run still waits one minute. 7:30
// falls before the 8:00 opening, so from 7:00 the wait is 60. 17:20 is past the 17:00 end, so the
// run moves to 8:00 tomorrow, 910 minutes from 16:50.
TEST(TimerArithmetic, PeriodicJobsRunOnePeriodAfterTheLastInsideTheDaysWindow) {
    const struct {
        const char* Name;
        CDateTime Now;
        int Every;
        CDateTime Last;
        int BoundsDay;  // days from now's date on which the window's bounds were stored
        int Due;
    } kCases[] = {
        {"an hour after the last run", At(10, 0), 240, At(9, 0), 0, 180},
        {"long overdue", At(10, 0), 240, At(5, 0), 0, 1},
        {"before the window opens", At(7, 0), 30, At(7, 0), 0, 60},
        {"past the window's end: tomorrow's start", At(16, 50), 30, At(16, 50), 0, 910},
        {"running since yesterday", At(9, 0), 240, At(8, 0), -1, 180},
        {"bounds stored days ahead", At(16, 50), 30, At(16, 50), 3, 910},
    };
    for (const auto& c : kCases) {
        // The two bounds move together by BoundsDay while Now stays on its own date, so only their
        // time of day may influence the answer.
        EXPECT_EQ(PeriodicDueMinutes(c.Now, c.Every, c.Last, At(8, 0, 0, c.BoundsDay), At(17, 0, 0, c.BoundsDay)),
                  c.Due)
            << c.Name;
    }
    // The interval is in milliseconds: 180 minutes times 60,000.
    EXPECT_EQ(TimerInterval(180), 10'800'000u);
}

TEST(TimerArithmetic, DailyJobsRunAtTheirTimeTodayOrTomorrow) {
    const CDateTime summary = At(18, 0, 0, -30);  // the time of day counts, not its date
    // Ten seconds before the time the answer is still five minutes. The tick then lands at
    // 18:04:50, safely past 18:00, which is where the next case starts.
    EXPECT_EQ(DailyDueMinutes(At(17, 59, 50), summary, false), 5);
    // The tick five minutes later arms for the next day.
    EXPECT_EQ(DailyDueMinutes(At(18, 4, 50), summary, false), 1436);
    // From 10:00 to 18:00 is 480 minutes.
    EXPECT_EQ(DailyDueMinutes(At(10, 0), summary, false), 480);
    // The flag pushes the run one day further even though today's time is still ahead, which adds
    // 1440 minutes.
    EXPECT_EQ(DailyDueMinutes(At(10, 0), summary, true), 480 + 1440);
}

TEST(TimerArithmetic, SpansRoundHalfASecondAwayFromZero) {
    // A minute is 1/1440 of a day, which a double cannot hold exactly, so cutting the raw
    // difference could give 0 here.
    EXPECT_EQ(SpanMinutes(At(10, 0), At(10, 1, 0)), 1);
    // Seconds short of a full minute are dropped, so the half second of rounding must not grow
    // into rounding to the nearest minute.
    EXPECT_EQ(SpanMinutes(At(10, 0), At(10, 0, 59)), 0);
    EXPECT_EQ(SpanMinutes(At(10, 1), At(10, 0)), -1);
    EXPECT_EQ(SpanMinutes(At(10, 0), At(10, 0, 0, 1)), 1440);
}

TEST(TimerArithmetic, TrackingDataIsRedoneOnceFifteenMinutesOld) {
    EXPECT_TRUE(TrackDataStale(At(10, 0), CDateTime{}));  // 0.0: never worked out
    // An invalid time counts like one that was never set, so the data is worked out rather than
    // kept.
    EXPECT_TRUE(TrackDataStale(At(10, 0), CDateTime::Invalid()));
    EXPECT_FALSE(TrackDataStale(At(10, 0), At(9, 50)));
    // The limit is inclusive: exactly fifteen minutes old is already stale.
    EXPECT_TRUE(TrackDataStale(At(10, 0), At(9, 45)));
    // A time in the future gives a negative age, which counts as fresh.
    EXPECT_FALSE(TrackDataStale(At(10, 0), At(10, 5)));  // a clock put back
}

TEST(TimerArithmetic, OnlyTickedWeekdaysRun) {
    // The mask has one bit per weekday. 0x02 matches the 4th, a Monday, but not Tuesday the 5th,
    // while 0x7f sets all seven.
    const uint8_t mondayOnly = 0x02;
    EXPECT_TRUE(IsScheduledDay(mondayOnly, At(10, 0, 0, -1)));
    EXPECT_FALSE(IsScheduledDay(mondayOnly, At(10, 0)));
    EXPECT_TRUE(IsScheduledDay(0x7f, At(10, 0)));
}

TEST(TimerArithmetic, TheScheduleIsPutInOrderAndMovedToToday) {
    CHead head;
    // The window is stored the wrong way round and each time carries another date, so the call has
    // to swap the bounds as well as move the dates.
    head.ScheduleWindowFrom = At(17, 0, 0, -1);
    head.ScheduleWindowTo = At(8, 30, 0, -2);
    head.SalesSummaryTime = At(18, 15, 40, -9);
    head.EmailReportsTime = At(6, 5, 0, 4);
    // All four times end up on the date passed in. The bounds become 8:30 to 17:00, and 18:15:40
    // loses its seconds and becomes 18:15.
    UpdateReportSchedule(head, At(11, 0));
    EXPECT_DOUBLE_EQ(head.ScheduleWindowFrom.Value, At(8, 30).Value);
    EXPECT_DOUBLE_EQ(head.ScheduleWindowTo.Value, At(17, 0).Value);
    EXPECT_DOUBLE_EQ(head.SalesSummaryTime.Value, At(18, 15).Value);
    EXPECT_DOUBLE_EQ(head.EmailReportsTime.Value, At(6, 5).Value);
}

// Runs the whole program in a folder of its own, so the timers are those the started main window
// arms and not ones set up by hand.
class ScheduledTimersTest : public DataFolderTest {
protected:
    // The data folder is removed so that the program makes a true first start. The program folder
    // is set before the state is made fresh, so nothing held from an earlier test carries over.
    void SetUp() override {
        DataFolderTest::SetUp();
        fs::remove_all(Data);
        SetProgramFolder(Root);
        Fresh();
    }
    void TearDown() override {
        SetProgramFolder("");
        Fresh();
        DataFolderTest::TearDown();
    }
    static void Fresh() { FreshProcessState(); }
    // A first start on the register, then the program again with action inside it.
    void RunProgram(uint8_t reg, const std::function<void(CUiDriver&, CWindowProbe&)>& action) {
        {
            // This run only opens the main window and leaves it, so the settings exist before the
            // register number is changed. The block ends the first driver before the second one is
            // made.
            CUiDriver driver;
            driver.AnswerAllMessageBoxes(IDOK);
            driver.OnDialog(IDD_MAIN, [](CWindowProbe& main) { main.Click(IDC_MAIN_EXIT); });
            CloseSettingsStarter(driver);
            App.InitInstance();
        }
        // The number is saved and the state in memory then dropped, so the second start has to
        // read the register from disk as a real start would.
        LocalSet.RegisterNumber = reg;
        LocalSet.Save();
        Fresh();
        CUiDriver driver;
        driver.AnswerAllMessageBoxes(IDOK);
        driver.OnDialog(IDD_MAIN, [&](CWindowProbe& main) {
            // The action runs while the main window is open, because its timers belong to that
            // window. The click on Exit afterwards lets InitInstance return.
            action(driver, main);
            main.Click(IDC_MAIN_EXIT);
        });
        CloseSettingsStarter(driver);
        App.InitInstance();
    }
    static CDateTime StoredLastProductUpdate() {
        // Reads a separate head from disk, so a time changed only in memory would not pass for a
        // stored one.
        CHead stored;
        EXPECT_EQ(stored.Load(), 0);
        return stored.LastProductUpdate;
    }
};

TEST_F(ScheduledTimersTest, NoRegisterButTheFirstArmsATimer) {
    RunProgram(2, [&](CUiDriver& driver, CWindowProbe& main) {
        // Counts through the ids, which relies on the timers being numbered in one run from the
        // product update to the tracking timer.
        for (UINT id = kProductUpdateTimer; id <= kTrackTimer; ++id)
            EXPECT_FALSE(driver.HasTimer(main.Window(), id)) << id;
    });
}

TEST_F(ScheduledTimersTest, ABusyOrUntickedTickOnlyArmsAgainAndATickedOneStoresItsTime) {
    RunProgram(1, [&](CUiDriver& driver, CWindowProbe& main) {
        // Tracking is always on and repeats by itself; the others start switched off.
        for (UINT id = kProductUpdateTimer; id < kTrackTimer; ++id)
            EXPECT_FALSE(driver.HasTimer(main.Window(), id)) << id;
        // The interval of two hours is compared only if the timer is found, so the HasTimer check
        // after the loop is what catches a missing one.
        for (const auto& timer : driver.Timers())
            if (timer.Id == kTrackTimer) { EXPECT_EQ(timer.Elapse, 7'200'000u); }
        EXPECT_TRUE(driver.HasTimer(main.Window(), kTrackTimer));
        // One hour is 1/24 of a day. A time clearly in the past lets a later store be seen as a
        // larger value.
        const CDateTime hourAgo{CDateTime::Now().Value - 1.0 / 24, CDateTime::valid};
        EXPECT_EQ(ChangeHead([&](CHead& head) {
            head.AutoProductUpdates = 1;
            head.ScheduleDays = 0;  // no day ticked
            head.LastProductUpdate = hourAgo;
        }), 0);
        // The head was changed after the window had started, so the timer has to be armed by hand
        // here.
        ScheduleProductUpdateTimer();
        ASSERT_TRUE(driver.HasTimer(main.Window(), kProductUpdateTimer)) << "armed on any day";
        // With no day ticked, the tick must leave the stored time as it was and arm the timer
        // again, or ticking a day later would have no effect.
        ASSERT_TRUE(driver.FireTimer(main.Window(), kProductUpdateTimer));
        EXPECT_DOUBLE_EQ(StoredLastProductUpdate().Value, hourAgo.Value);
        EXPECT_TRUE(driver.HasTimer(main.Window(), kProductUpdateTimer)) << "keeps arming for a ticked day";

        EXPECT_EQ(ChangeHead([](CHead& head) { head.ScheduleDays = 0x7f; }), 0);
        // Stands in for a transfer still under way. The day is ticked now, so the flag alone holds
        // the job back.
        ProductUpdateBusy = 1;
        ASSERT_TRUE(driver.FireTimer(main.Window(), kProductUpdateTimer));
        EXPECT_DOUBLE_EQ(StoredLastProductUpdate().Value, hourAgo.Value) << "a running transfer is not started again";
        EXPECT_TRUE(driver.HasTimer(main.Window(), kProductUpdateTimer));

        ProductUpdateBusy = 0;
        ASSERT_TRUE(driver.FireTimer(main.Window(), kProductUpdateTimer));
        EXPECT_GT(StoredLastProductUpdate().Value, hourAgo.Value);
        EXPECT_TRUE(driver.HasTimer(main.Window(), kProductUpdateTimer));
        // The transfer runs on its own thread. The wait is at most 500 times 2 ms, about a second,
        // and keeps the worker from running on into the teardown.
        for (int i = 0; i < 500 && ProductUpdateBusy; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(ProductUpdateBusy, 0) << "the transfer ran and ended";
    });
}

}  // namespace
