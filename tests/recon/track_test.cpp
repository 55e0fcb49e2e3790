// The key-value readers, the track files' update and roll-over, and the history the graph
// reads from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dashboard_fixture.h"
#include "platform/file.h"
#include "recon/track.h"
#include "remote/keyvalue.h"
#include "support/power_cut.h"

namespace {

// ---- The readers ----

std::vector<std::pair<std::string, std::string>> ReadLines(const std::string& path, bool& endedCleanly) {
    // The reader moves position forward itself, while length stays fixed as the end. If the file
    // cannot be opened, endedCleanly keeps the value the caller gave it.
    CFile file;
    std::vector<std::pair<std::string, std::string>> lines;
    if (!file.Open(path, CFile::modeRead)) return lines;
    const int64_t length = file.GetLength();
    int64_t position = 0;
    std::string key, value;
    while (ReadKeyValueLine(file, key, value, position, length)) lines.emplace_back(key, value);
    // After the last whole line the key is empty; a line cut off before its end leaves its key
    // behind.
    endedCleanly = key.empty();
    return lines;
}

TEST_F(DashboardTest, TheLineReaderSplitsKeysAtTheFirstBlank) {
    const std::string path = DataPath("lines.txt");
    // One sample for each rule: a plain pair, a key without a value, a value that keeps its own
    // double blank and tab, a line ended by LF alone, and a last line with a leading tab and no
    // end.
    WriteText(path, "<d> 03/18/24\r\nalone\r\n<v> two  words\tand tab\nlf only\r\n\tcut");
    bool clean = false;
    const auto lines = ReadLines(path, clean);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"<d>", "03/18/24"}, {"alone", ""}, {"<v>", "two  words\tand tab"}, {"lf", "only"}};
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(clean) << "the cut last line keeps its key";
}

TEST_F(DashboardTest, FindKeyValueTakesTheFirstWholeLineOfItsKey) {
    const std::string path = DataPath("find.txt");
    // Two lines share the key <st> to show that the first one wins, and <pe> and <Pe> differ only
    // in case.
    WriteText(path, "<st> 1\r\n\t<pe> 7\r\nalone\r\n<st> 2\r\n<Pe> 8\r\n<cc> 5");
    struct FindCase { const char* key; bool found; const char* value; };
    const FindCase cases[] = {
        {"<st>", true, "1"}, {"<pe>", true, "7"},  // a tab before the key is passed over
        {"<Pe>", true, "8"}, {"alone", false, ""},  // keys are case-sensitive; a key alone is no line
        {"<cc>", false, ""},                         // the last line has no end
    };
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    for (const auto& c : cases) {
        // Starts with a text so the check can tell that a failed search empties the value and does
        // not leave it as it was.
        std::string value = "old";
        EXPECT_EQ(FindKeyValue(file, c.key, value), c.found) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
}

// ---- The update ----

TEST_F(DashboardTest, TheFirstUpdateWritesTodaysBlockAndNoHistory) {
    UpdateTrack();
    // Labor stays 0 until the pay figures are in the program.
    EXPECT_EQ(ReadText(TodaysPath), TodaysBlock(0));
    EXPECT_FALSE(Exists(TrackPath));
    // The new block is written under this name first, so a leftover would mean the update did not
    // finish.
    EXPECT_FALSE(Exists(TodaysPath + ".new"));
    EXPECT_TRUE(LastTrackUpdate.IsValid());
    // Dates count in days, so 1/86400 allows a difference of one second.
    EXPECT_NEAR(LastTrackUpdate.Value, March2024(18, 15, 30).Value, 1.0 / 86400);
}

TEST_F(DashboardTest, AnotherDaysBlockGoesToTheHistoryAsItStoodUnlessItSoldNothing) {
    struct RollCase { const char* name; std::string kept; bool appended; };
    const std::string friday = Block("03/15/24", 600, 7, 250, 0, 10);
    // A day is dropped only when both its total and its count are zero, and a missing key counts
    // as zero. A total of 12 with a count of 0 is therefore still kept.
    const RollCase cases[] = {
        {"a day with sales", friday, true},
        {"a total without a count", "<d> 03/15/24\r\n<st> 12\r\n<sc> 0\r\n</d>\r\n", true},
        {"nothing sold", Block("03/15/24", 0, 0, 0, 0, 0), false},
        {"keys missing", "<d> 03/15/24\r\n</d>\r\n", false},
        {"today's block", TodaysBlock(0), false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(TrackPath);
        // The x shows whether the history was appended to or written anew.
        WriteText(TrackPath, "x");
        WriteText(TodaysPath, c.kept);
        UpdateTrack();
        if (c.appended) {
            // The texts go over as they stood: an empty value stays empty.
            const std::string block = c.kept == friday ? friday
                                                       : "<d> 03/15/24\r\n<st> 12\r\n<sc> 0\r\n<co> \r\n<pe> \r\n<cc> \r\n</d>\r\n";
            EXPECT_EQ(ReadText(TrackPath), "x" + block) << c.name;
        } else {
            EXPECT_EQ(ReadText(TrackPath), "x") << c.name;
        }
        EXPECT_EQ(ReadText(TodaysPath), TodaysBlock(0)) << c.name;
    }
    // The block's size by lines: 14 + 10 + 8 + 10 + 8 + 9 + 6 = 65 bytes, each with its CR LF. The
    // tail reading in the history tests depends on sizes of this order.
    EXPECT_EQ(friday.size(), 65u);
}

TEST_F(DashboardTest, TheFirstRollOverMakesTheHistoryFile) {
    WriteText(TodaysPath, Block("03/15/24", 600, 7, 250, 0, 10));
    UpdateTrack();
    EXPECT_EQ(ReadText(TrackPath), Block("03/15/24", 600, 7, 250, 0, 10));
}

TEST_F(DashboardTest, ABlockThatCannotReachTheHistoryIsKept) {
    // A folder in the file's place makes the append fail.
    std::filesystem::create_directory(TrackPath);  // Track cannot be opened as a file
    const std::string friday = Block("03/15/24", 600, 7, 250, 0, 10);
    WriteText(TodaysPath, friday);
    UpdateTrack();
    // Today's block must not replace Friday's before Friday is in the history, or that day would
    // be lost. The update gives up and leaves the file for a later try.
    EXPECT_EQ(ReadText(TodaysPath), friday);
    EXPECT_FALSE(RollTrackOver(CDateTime::Now()));
    double sales = -1, labor = -1;
    EXPECT_FALSE(ReadTodaysTrack(CDateTime::Now(), sales, labor)) << "yesterday's figures are not today's";
}

// A stop at any write of a roll-over: the next start leaves the day in Track once, and today's
// block in TodaysTrack.
TEST_F(DashboardTest, ARollOverStoppedAnywhereKeepsEachDayInTheHistoryOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const std::string history = History();
    const std::string friday = Block("03/15/24", 600, 7, 250, 0, 10);
    ASSERT_EQ(history.substr(history.size() - friday.size()), friday);
    // The history without its last day, while that day waits in TodaysTrack. A complete roll-over
    // must then give exactly the full history back.
    WriteText(TrackPath, history.substr(0, history.size() - friday.size()));
    WriteText(TodaysPath, friday);
    // The first function is run and stopped at a later file event each time; the second then
    // checks what the stop left. Its return value is the number of events.
    const size_t events = StopAtEachFileEvent({Data}, [] {
        UpdateTrack();
        return 0;
    }, [&](size_t stop) {
        // If the stop came after the append but before today's block was in place, Friday is in
        // both files. This update has to notice that and not append it again.
        UpdateTrack();  // the next start
        EXPECT_EQ(ReadText(TrackPath), history) << "stopped at file event " << stop;
        EXPECT_EQ(ReadText(TodaysPath), TodaysBlock(0)) << "stopped at file event " << stop;
        EXPECT_FALSE(Exists(TodaysPath + ".new")) << "stopped at file event " << stop;
    });
    EXPECT_EQ(events, 4u) << "Track's append and flush, TodaysTrack's write and flush";
}

TEST_F(DashboardTest, TheDateIsWrittenTheSameWayInEveryLocale) {
    // Danish dates are normally written with dots. The files must not follow the user's locale, or
    // a changed setting would make older blocks unreadable.
    SetUserLocale("da_DK");
    EXPECT_EQ(TrackDateText(March2024(18)), "03/18/24");
    EXPECT_EQ(TrackWeekdayText(March2024(18)), "Mon");
    EXPECT_EQ(ParseTrackDate("03/18/24").Value, March2024(18).Value);
    // A date in the local form is refused, not read as something else.
    EXPECT_FALSE(ParseTrackDate("18.03.24").IsValid());
    UpdateTrack();
    EXPECT_EQ(ReadText(TodaysPath), TodaysBlock(0));
}

// ---- The history ----

TEST_F(DashboardTest, TheHistoryGivesBarsAndTheSameWeekdaysFigures) {
    WriteText(TrackPath, History());
    ASSERT_EQ(History().size(), 264u);
    // Asks for 45 columns, but only four days exist, so four bars come back, oldest first. The 1
    // picks Mondays.
    const CTrackHistory h = ReadTrackHistory(45, 1);
    EXPECT_EQ(h.Sales, (std::vector<int32_t>{500, 800, 300, 600}));
    EXPECT_EQ(h.Labor, (std::vector<int32_t>{150, 200, 100, 0}));
    // The two Mondays sold 500 and 300, which gives the average of 400, with 150 and 100 for labor
    // and 8 and 4 customers. The other days are bars only.
    EXPECT_EQ(h.Matched, 2);
    EXPECT_DOUBLE_EQ(h.SalesAverage, 400);
    EXPECT_DOUBLE_EQ(h.SalesHigh, 500);
    EXPECT_DOUBLE_EQ(h.SalesLow, 300);
    EXPECT_DOUBLE_EQ(h.LaborAverage, 125);
    EXPECT_DOUBLE_EQ(h.LaborHigh, 150);
    EXPECT_DOUBLE_EQ(h.LaborLow, 100);
    EXPECT_EQ(h.CustomerAverage, 6);
    EXPECT_EQ(h.CustomerHigh, 8);
    EXPECT_EQ(h.CustomerLow, 4);
}

TEST_F(DashboardTest, OnlyTheTailIsReadAndAtMostTheColumnsBesideToday) {
    // Six columns read 402 bytes back, from inside the second block, whose rest is passed
    // over; of the six days read the last five are kept.
    WriteText(TrackPath, History() + History());
    CTrackHistory h = ReadTrackHistory(6, 1);
    // The days read are 300, 600, 500, 800, 300, 600. Six columns leave five beside today, so the
    // oldest 300 drops out.
    EXPECT_EQ(h.Sales, (std::vector<int32_t>{600, 500, 800, 300, 600}));
    // The dropped day was a Monday too, so the figures are taken from the days kept and not from
    // those read; otherwise this would be 3.
    EXPECT_EQ(h.Matched, 2);
    // Short blocks put more days in the tail than there are columns.
    std::string tiny;
    // These blocks are at most 30 bytes long, so 402 bytes hold about 13 days. The same date is
    // used throughout, and since it is a Monday every day kept counts as a match.
    for (int i = 0; i < 400; ++i) tiny += "<d> 03/11/24\r\n<st> " + std::to_string(i) + "\r\n</d>\r\n";
    WriteText(TrackPath, tiny);
    h = ReadTrackHistory(6, 1);
    EXPECT_EQ(h.Sales, (std::vector<int32_t>{395, 396, 397, 398, 399}));
    h = ReadTrackHistory(1000, 1);
    // However many columns are asked for, no more than 255 days are kept, and they are the newest.
    EXPECT_EQ(h.Sales.size(), 255u);
    EXPECT_EQ(h.Sales.back(), 399);
    EXPECT_EQ(h.Matched, 255);
}

TEST_F(DashboardTest, WithoutHistoryTheFiguresKeepTheirStartValues) {
    const CTrackHistory h = ReadTrackHistory(45, 1);
    EXPECT_TRUE(h.Sales.empty());
    EXPECT_EQ(h.Matched, 0);
    // The lows start high so that the first matching day is sure to be lower. A caller has to look
    // at Matched before showing them, since with no match they are not real figures.
    EXPECT_DOUBLE_EQ(h.SalesLow, 99999.0);
    EXPECT_EQ(h.CustomerLow, 99999);
    EXPECT_DOUBLE_EQ(h.SalesAverage, 0);
}

}  // namespace
