// The activity log: its rows as "Activity Log" lists them, the window with its filters and
// Print, and the count of voids and deletions the staff closing reports take.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/listview.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reportview/report_frame.h"
#include "resources/activity_log.h"
#include "staff/activity_rows.h"
#include "staff/log_dlg.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/staff_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Writes activity logs as raw bytes and checks what is read back from them, through the row list,
// the counts for closing reports, the window and its printout. Entry and StoreLog build the
// records, WriteLog puts them in the data folder, and the tests then call ActivityRows,
// CountVoidsAndDeletions or the dialog. The expected rows are shared constants, so the plain list
// and the window are held to the same text. Window tests register their handler before the dialog
// runs, and the spy stands in for the report window to catch what Print sends.
CDateTime March(int day, int hour, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2026, 3, day, hour, minute, second);
}

// Result 1 means done and 0 refused, which the list shows as "FAILED-". Employee and User are
// separate: a row names the User when Employee is 0, while the closing counts go by User.
CActivityEntry Entry(uint8_t reg, uint8_t code, uint8_t employee, uint8_t user, uint8_t result, int32_t invoice,
                     CDateTime date) {
    CActivityEntry e{};
    e.Register = reg;
    e.Code = code;
    e.Employee = employee;
    e.User = user;
    e.Result = result;
    e.InvoiceNumber = invoice;
    e.Date = date;
    return e;
}

// The five entries of the store's log: a start, a report, a refused drawer, a void after a
// manager password, and an entry of the master password on the next day.
std::vector<CActivityEntry> StoreLog() {
    // The void has employee 0 and user 4, so its row shows Kim. The start has 0 in both and shows
    // no name, and employee 255 shows as "7 - Admin".
    return {Entry(1, 59, 0, 0, 1, 0, March(2, 8)), Entry(1, 35, 3, 3, 1, 7, March(2, 9, 15, 30)),
            Entry(2, 99, 5, 5, 0, 7, March(2, 10)), Entry(1, 82, 0, 4, 1, 8, March(2, 11)),
            Entry(1, 35, 255, 0, 1, 9, March(3, 8))};
}

// The cells follow the order of Cells: date, employee, register, activity, record.
const std::vector<std::string> kStart = {"3/2/2026, 8:00:00 AM", "", "1", "Start program", "0"};
const std::vector<std::string> kReport = {"3/2/2026, 9:15:30 AM", "Ole", "1", "Generelle rapporter", "7"};
// The literal is split after \xC5 because b and e are hex digits too and would otherwise be read
// as part of the escape.
const std::vector<std::string> kDrawer = {"3/2/2026, 10:00:00 AM", "Mia", "2", "FAILED-\xC5" "ben skuffe", "7"};
const std::vector<std::string> kVoid = {"3/2/2026, 11:00:00 AM", "Kim", "1", "Slet lukket salg", "8"};
const std::vector<std::string> kAdmin = {"3/3/2026, 8:00:00 AM", "7 - Admin", "1", "Generelle rapporter", "9"};

class ActivityLogTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The expected dates, such as "3/2/2026, 9:15:30 AM", depend on this locale.
        SetUserLocale("en_US");
        // The term table, head, settings and employees are globals, so each starts afresh here and
        // nothing from an earlier test shows in the rows.
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Head = CHead();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        TCDB = CEmployeeTable();
        // These ids are the ones StoreLog uses in its employee and user fields; without them the
        // rows could not show names.
        for (const auto& [id, name] : {std::pair<uint8_t, const char*>{3, "Ole"}, {4, "Kim"}, {5, "Mia"}})
            SetFieldText(AddTestEmployee(id, 2, "").Name, name);
    }
    void TearDown() override {
        TCDB = CEmployeeTable();
        Head = CHead();
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // The layout is a header with the mark and the entry count, then the entries back to back as
    // they lie in memory.
    void WriteLog(const std::vector<CActivityEntry>& entries) const {
        std::vector<uint8_t> bytes(sizeof(CActivityLogHeader) + entries.size() * sizeof(CActivityEntry));
        const CActivityLogHeader header{kActivityLogMark, static_cast<uint32_t>(entries.size())};
        std::memcpy(bytes.data(), &header, sizeof header);
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!entries.empty())
            std::memcpy(bytes.data() + sizeof header, entries.data(), entries.size() * sizeof(CActivityEntry));
        WriteBytes(DataPath("Log.tlr"), bytes);
    }
    static Rows Cells(const std::vector<CActivityRow>& rows) {
        Rows cells;
        for (const CActivityRow& r : rows) cells.push_back({r.Date, r.Employee, r.Register, r.Activity, r.Record});
        return cells;
    }
    static Rows Listed(CDateTime day, const std::string& text, int filter) {
        std::vector<CActivityRow> rows;
        // A log that could not be read fails here, so it is not mistaken for a day with no rows.
        EXPECT_TRUE(ActivityRows(day, text, filter, rows)) << text;
        return Cells(rows);
    }
};

// ---- the rows ----

TEST_F(ActivityLogTest, RowsFollowTheDayTheActivityOrTheSale) {
    WriteLog(StoreLog());
    // Filter 0 lists every activity, and the hour in Day does not count: 17:00 on March 2 lists
    // that morning's entries. A text replaces both day and filter, so sale 7 under filter 82 still
    // gives its rows with codes 35 and 99.
    const struct {
        const char* Name;
        CDateTime Day;
        const char* Text;
        int Filter;
        Rows Expected;
    } kCases[] = {
        {"the day", March(2, 17), "", 0, {kStart, kReport, kDrawer, kVoid}},
        {"one activity", March(2, 17), "", 35, {kReport}},
        {"the next day", March(3, 0), "", 0, {kAdmin}},
        {"an activity not done that day", March(2, 17), "", 60, {}},
        {"a sale, whatever the filter", March(5, 12), "7", 82, {kReport, kDrawer}},
        {"a sale of another day", March(2, 17), "9", 0, {kAdmin}},
        {"a number with text after it", March(2, 17), "8x", 0, {kVoid}},
        {"text that is no number is sale 0", March(9, 12), "abc", 0, {kStart}},
    };
    for (const auto& c : kCases) EXPECT_EQ(Listed(c.Day, c.Text, c.Filter), c.Expected) << c.Name;
}

TEST_F(ActivityLogTest, ADamagedCodeShowsItsNumberAndTheListStopsAfter1001Rows) {
    std::vector<CActivityEntry> entries;
    // The times rise by a second per entry, up to 9:24:59 for n = 1499, so all 1500 fall on the
    // day asked for. The invoice number n tells the rows apart.
    for (int n = 0; n < 1500; ++n) entries.push_back(Entry(1, 35, 3, 3, 1, n, March(2, 9, n / 60, n % 60)));
    entries[1].Code = 200;
    // 107 is the first code without a caption, as the window's filter holds 107 rows numbered from
    // 0. The refused result shows that the prefix is also put before a bare number.
    entries[2].Code = 107;
    entries[2].Result = 0;
    WriteLog(entries);
    std::vector<CActivityRow> rows;
    ASSERT_TRUE(ActivityRows(March(2, 0), "", 0, rows));
    ASSERT_EQ(rows.size(), 1001u);
    EXPECT_EQ(rows[0].Activity, "Generelle rapporter");
    EXPECT_EQ(rows[1].Activity, "200");
    EXPECT_EQ(rows[2].Activity, "FAILED-107");
    // Record 1000 in the last row means the list keeps the first 1001 entries of the log and drops
    // the later ones.
    EXPECT_EQ(rows[1000].Record, "1000") << "in the order written";
    // A filter on a code no right has lists nothing, and reads past no caption.
    ASSERT_TRUE(ActivityRows(March(2, 0), "", 200, rows));
    // The one row is the entry given code 200 above: the filter compares the stored code, whether
    // or not it has a caption.
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(ActivityLogTest, WithoutALogThereIsNothingToListOrCount) {
    // The list starts with a row in it, so the check below proves that it is emptied even when the
    // call returns false.
    std::vector<CActivityRow> rows = {CActivityRow{}};
    EXPECT_FALSE(ActivityRows(March(2, 0), "", 0, rows));
    EXPECT_TRUE(rows.empty());
    // Starting at 9 shows that the counts are set to 0 and not merely left alone.
    uint16_t voids = 9, deletions = 9;
    CountVoidsAndDeletions(March(2, 0), March(2, 23, 59, 59), 4, voids, deletions);
    EXPECT_EQ(voids, 0);
    EXPECT_EQ(deletions, 0);
}

// ---- the count for the closing reports ----

TEST_F(ActivityLogTest, OnlyDoneVoidsAndDeletionsOfTheUserInTheRangeCount) {
    std::vector<CActivityEntry> entries = StoreLog();
    const CActivityEntry more[] = {
        Entry(1, 82, 0, 4, 0, 8, March(2, 12)),          // refused: nothing was voided
        Entry(1, 104, 0, 4, 0, 8, March(2, 12)),         // refused
        Entry(1, 104, 0, 4, 1, 8, March(2, 12)),         // a deleted item
        Entry(1, 45, 0, 4, 1, 8, March(2, 13)),          // a deleted sent item
        Entry(1, 82, 0, 4, 1, 8, March(1, 23, 59)),      // a minute before the range
        Entry(1, 82, 4, 3, 1, 8, March(2, 14)),          // booked to Kim, done by Ole
    };
    entries.insert(entries.end(), std::begin(more), std::end(more));
    WriteLog(entries);
    // User 4 has one void, from StoreLog at 11:00, and two deletions, codes 104 and 45. User 3
    // gets the void booked to employee 4, because it was done under user 3. User 5 only has a
    // refused drawer, and user 9 has no entries.
    const struct {
        uint8_t Employee;
        uint16_t Voids, Deletions;
    } kCases[] = {{4, 1, 2}, {5, 0, 0}, {3, 1, 0}, {9, 0, 0}};
    for (const auto& c : kCases) {
        uint16_t voids = 0, deletions = 0;
        CountVoidsAndDeletions(March(2, 0), March(2, 23, 59, 59), c.Employee, voids, deletions);
        // The plus turns the uint8_t into an int, so a failure prints the id as a number and not
        // as a character.
        EXPECT_EQ(voids, c.Voids) << +c.Employee;
        EXPECT_EQ(deletions, c.Deletions) << +c.Employee;
    }
}

TEST_F(ActivityLogTest, CountingReadsBackInBlocksAndStopsTwoDaysBeforeTheRange) {
    // A void of the range that lies before an entry three days older than the range is never
    // reached; the voids after it are, across many blocks.
    std::vector<CActivityEntry> entries = {Entry(1, 82, 0, 4, 1, 1, March(10, 9)), Entry(1, 59, 0, 0, 1, 0, March(7, 9))};
    // All 20000 lie after the old entry, so a backward read meets them first. The number still
    // fits the uint16_t counter.
    for (int n = 0; n < 20000; ++n) entries.push_back(Entry(1, 82, 0, 4, 1, n, March(10, 10)));
    WriteLog(entries);
    uint16_t voids = 0, deletions = 0;
    CountVoidsAndDeletions(March(10, 0), March(10, 23, 59, 59), 4, voids, deletions);
    // The void at index 0 is missing from the count: the entry of March 7 at index 1 ends the
    // backward read before it.
    EXPECT_EQ(voids, 20000);
    // Two days back is still read.
    entries[1].Date = March(8, 1);
    WriteLog(entries);
    CountVoidsAndDeletions(March(10, 0), March(10, 23, 59, 59), 4, voids, deletions);
    // March 8, 1:00 is less than two days before the range, so reading goes on to the void at
    // index 0. The variable still held 20000, so the result also shows that counts are replaced,
    // not added to.
    EXPECT_EQ(voids, 20001);
}

// ---- the window ----

std::string Png(const std::string& name) {
    // The screen setting becomes part of the file name, so pictures taken with different settings
    // do not overwrite each other.
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(name + "_" + (screen ? screen : "default") + ".png").string();
}

// Reads the five columns as text in the order of the expected rows, so both can be compared
// directly.
Rows ListRows(CWindowProbe& d) {
    Rows rows;
    for (int r = 0; r < d.RowCount(IDC_AL_LIST); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 5; ++c) cells.push_back(d.RowText(IDC_AL_LIST, r, c));
        rows.push_back(cells);
    }
    return rows;
}

// What Print hands to the report window; it closes with the widths a user left.
struct CWindowSpy {
    CWindowSpy() {
        SetReportWindow([this](CReportFields& fields) {
            // The copy is taken before the widths are changed, so Shown holds what Print passed
            // in, while the caller gets 20 to 29 back.
            Shown.push_back(fields);
            for (int c = 0; c < kReportColumns; ++c) fields.Widths[c] = static_cast<uint8_t>(20 + c);
        });
    }
    // The registered function holds this object's address, so it must be removed before the object
    // goes.
    ~CWindowSpy() { SetReportWindow(nullptr); }
    std::vector<CReportFields> Shown;
};

TEST_F(ActivityLogTest, TheWindowListsTheDayAndFollowsItsFilters) {
    WriteLog(StoreLog());
    CLogDlg::ActivityFilter = 60;  // left by an earlier window: the new one opens with all
    CUiDriver driver;
    driver.OnDialog(IDD_ACTIVITY_LOG, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Activity Log");
        CListCtrl* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_AL_LIST));
        ASSERT_NE(list, nullptr);
        const int widths[] = {125, 110, 60, 170, 70};
        ASSERT_EQ(list->GetColumnCount(), 5);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        EXPECT_TRUE(list->GetExtendedStyle() & LVS_EX_FULLROWSELECT);
        EXPECT_EQ(list->GetBkColor(), RGB(235, 255, 255));
        // The row number is the activity code, so row 82 is the caption of code 82. Row 0 has a
        // caption of its own but works as "all".
        EXPECT_EQ(d.RowCount(IDC_AL_FILTER), 107);
        EXPECT_EQ(d.RowText(IDC_AL_FILTER, 0), "Sikkehedsindstillinger");
        EXPECT_EQ(d.RowText(IDC_AL_FILTER, 82), "Slet lukket salg");
        EXPECT_EQ(d.Text(IDC_AL_RECORD_LABEL), "Rekord#");
        EXPECT_EQ(ListRows(d), (Rows{kStart, kReport, kDrawer, kVoid}));
        ExpectTidyWindow(d, IDD_ACTIVITY_LOG, "Activity Log");
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_LE(d.ClientSize().cy, 768 - 40);
        EXPECT_TRUE(d.SavePng(Png("activity_log")));

        d.PickRow(IDC_AL_FILTER, 35);
        EXPECT_EQ(ListRows(d), (Rows{kReport}));
        // The choice is kept in a static member, which outlives the window; that is why the test
        // put 60 there before opening it.
        EXPECT_EQ(CLogDlg::ActivityFilter, 35);
        d.PickRow(IDC_AL_FILTER, 0);
        EXPECT_EQ(ListRows(d).size(), 4u) << "the first entry shows every activity";
        d.SetText(IDC_AL_RECORD, "7");
        EXPECT_EQ(ListRows(d), (Rows{kReport, kDrawer}));
        // Sale 9 was logged on March 3 while the window still shows March 2: the record number
        // sets the day aside.
        d.SetText(IDC_AL_RECORD, "9");
        EXPECT_EQ(ListRows(d), (Rows{kAdmin}));
        // The day counts again only once the record number is cleared, so this comes before the
        // date is changed.
        d.SetText(IDC_AL_RECORD, "");
        d.SetDate(IDC_AL_DAY, March(3, 12));
        EXPECT_EQ(ListRows(d), (Rows{kAdmin}));
        d.SetDate(IDC_AL_DAY, March(2, 12));
        // Rows count from 0, so this is the void at 11:00, whose record is 8.
        d.PickRow(IDC_AL_LIST, 3);
        d.Click(IDOK);
    });
    CLogDlg log;
    log.Day = March(2, 17);
    ASSERT_EQ(log.DoModal(), IDOK);
    EXPECT_EQ(log.Chosen, 8) << "the selected row's sale";
}

TEST_F(ActivityLogTest, OkWithoutARowOrEscChoosesNoSale) {
    WriteLog(StoreLog());
    int64_t instant = 0;
    ASSERT_TRUE(InstantFromLocal(March(2, 17), false, instant));
    // RunActivityLog takes no day, so the clock is moved to March 2 for the four entries to be
    // listed.
    SetClockForTests(instant);  // the window opens on today
    for (const bool escape : {false, true}) {
        CUiDriver driver;
        driver.OnDialog(IDD_ACTIVITY_LOG, [&](CWindowProbe& d) {
            EXPECT_EQ(d.RowCount(IDC_AL_LIST), 4);
            if (escape) {
                // With a row selected, the -1 below shows that Esc ignores the selection; the
                // other pass has no selection for OK to return.
                d.PickRow(IDC_AL_LIST, 0);
                d.Key(VK_ESCAPE);
            } else {
                d.Click(IDOK);
            }
        });
        EXPECT_EQ(RunActivityLog(), -1) << escape;
    }
    // TearDown does not touch the clock, so it is put back here.
    ResetClock();
}

TEST_F(ActivityLogTest, PrintHandsTheListedRowsToTheLargeWindowWithSlot44) {
    WriteLog(StoreLog());
    CWindowSpy spy;
    CUiDriver driver;
    driver.OnDialog(IDD_ACTIVITY_LOG, [&](CWindowProbe& d) {
        // Two prints from one window: the first with all rows and the slot's starting widths, the
        // second with the filtered rows and the widths the spy left behind.
        d.Click(IDC_AL_PRINT);
        d.PickRow(IDC_AL_FILTER, 82);
        d.Click(IDC_AL_PRINT);
        d.Click(IDOK);
    });
    CLogDlg log;
    log.Day = March(2, 17);
    log.DoModal();
    ASSERT_EQ(spy.Shown.size(), 2u);
    const CReportFields& all = spy.Shown[0];
    EXPECT_EQ(all.Title, "Activity Log\r\n3/2/2026\r\n\r\n");
    EXPECT_EQ(all.Header, "Dato\tMedarbejder\tKasse\tActivity\tRekord#\r\n");
    // Cells are parted by tabs and rows end in CRLF. The start has no employee, which leaves two
    // tabs in a row and keeps the later cells in their columns.
    EXPECT_EQ(all.Body, "3/2/2026, 8:00:00 AM\t\t1\tStart program\t0\r\n"
                        "3/2/2026, 9:15:30 AM\tOle\t1\tGenerelle rapporter\t7\r\n"
                        "3/2/2026, 10:00:00 AM\tMia\t2\tFAILED-\xC5" "ben skuffe\t7\r\n"
                        "3/2/2026, 11:00:00 AM\tKim\t1\tSlet lukket salg\t8\r\n");
    EXPECT_EQ(std::vector<int>(std::begin(all.Aligns), std::end(all.Aligns)),
              (std::vector<int>{0, 0, 0, 0, 0, 2, 2, 2, 2, 2}));
    EXPECT_EQ(all.Chart, nullptr) << "the large window";
    EXPECT_EQ(all.Slot, 44);
    // Only the first five of the ten columns are used here; the rest have width 1.
    EXPECT_EQ(std::vector<int>(std::begin(all.Widths), std::end(all.Widths)),
              (std::vector<int>{17, 14, 12, 30, 12, 1, 1, 1, 1, 1}));
    EXPECT_EQ(spy.Shown[1].Body, "3/2/2026, 11:00:00 AM\tKim\t1\tSlet lukket salg\t8\r\n") << "the rows shown";
    EXPECT_EQ(std::vector<int>(std::begin(spy.Shown[1].Widths), std::end(spy.Shown[1].Widths)),
              (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}))
        << "the widths left by the first print were stored in the slot";
}

}  // namespace
