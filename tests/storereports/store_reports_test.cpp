/*
 * These tests write the report files of several stores as text and check the tables built from
 * them, one row for each store and a Total row at the end. BuildStoreSales reads the files for
 * today, BuildSalesSummary picks days out of the daily files, and both read figures by their key.
 * A row of stars means there is no usable file, which is kept apart from a row of zeros, a store
 * that sold nothing.
 */
#include "storereports/store_reports.h"

#include "platform/locale.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../remote/remote_fixture.h"
#include "platform/file.h"
#include "remote/paths.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

class StoreReportsTest : public RemoteStoreTest {
protected:
    void SetUp() override {
        RemoteStoreTest::SetUp();
        SetUserLocale("en_US");
        fs::create_directories(Root + "Remote");
        SetFieldText(Head.StoreNames[3], "North");
        SetFieldText(Head.StoreNames[7], "South");
        SetFieldText(Head.StoreNames[9], "East");
        // These words replace the default terms, so the headings show that the reports look their
        // terms up. In "T\xE6l" the escape ends at the l, which is no hex digit.
        const std::pair<int, const char*> words[] = {
            {465, "Forretning"}, {37, "Total"}, {31, "Subtotal"}, {199, "T\xE6l"}, {57, "Tid"}, {88, "Indk.Pris"}, {32, "Moms"},
            {36, "Porto/Pakke"}, {137, "Fortjeneste"}, {25, "Salg"}, {1, "Kontant"}, {188, "Kreditkort"},
            {175, "Betalinger"}, {352, "Drikkepenge"}, {30, "Rabat"}, {467, "Slettet"}, {168, "Kunder"},
        };
        for (const auto& [term, word] : words) TermTable.SetTerm(term, word);
    }
    // The figures are the same for every store; the time line decides whether the file counts as
    // today's.
    void WriteToday(uint8_t store, const std::string& time) {
        WriteText(TodaySalesFileLocal(store), "time " + time +
                                                  "\r\ncost 16.500000\r\ncount 2\r\nsubtotal 30.000000\r\n"
                                                  "tax 2.400000\r\nhandling 2.000000\r\ntotal 34.400000\r\n"
                                                  "profit 13.500000\r\nEmpCost 0.00\r\n");
    }
    // The first figure of each line belongs to the start day and the next two to the days after
    // it. With a start of 12/24/26 the third figure is for the 26th.
    void WriteDaily(uint8_t store, const std::string& start, const std::string& total = ",10.00,0.00,22.40,") {
        WriteText(DailySalesFileLocal(store),
                  "time 12/26/26 14:15:30\r\nstart " + start + "\r\ntotal " + total +
                      "\r\ncash ,10.80,0.00,0.00,\r\ncc ,0.00,0.00,21.60,\r\nmisc ,0.00,0.00,0.00,\r\n"
                      "tips ,1.00,0.00,2.00,\r\ndiscount ,5.00,0.00,0.00,\r\nEmpCost ,0.00,0.00,0.00,\r\n"
                      "voided ,1,0,0,\r\ncustomers ,1,0,2,\r\n");
    }
    static CDateTime Day(int day, int hour = 0, int minute = 0, int second = 0) {
        return CDateTime::FromParts(2026, 12, day, hour, minute, second);
    }
    // "Emp Cost" is the one heading here that isn't among the terms set in SetUp.
    static constexpr const char* kSalesHeader =
        "Forretning\tTotal\tSubtotal\tT\xE6l\tTid\tIndk.Pris\tMoms\tPorto/Pakke\tFortjeneste\tEmp Cost\r\n";
    static constexpr const char* kSummaryHeader =
        "Forretning\tSalg\tKontant\tKreditkort\tBetalinger\tDrikkepenge\tRabat\tEmp Cost\tSlettet\tKunder\r\n";
};

// Positions count from 0 and both ends are included, so 0 to 2 gives 1 + 2 + 3 = 6. Commas in a
// row separate only once: the leading comma makes no item, and in "1,,2.75" the 2.75 is at
// position 1, giving 3.75. A range past the end is still found, with a sum of zero.
TEST_F(StoreReportsTest, SumCsvRangeAddsTheItemsOfItsPositions) {
    WriteText(Root + "Remote/list.txt", "total ,1.00,2.00,3.00,\r\nvoided 1,,2.75\r\n");
    struct Case {
        const char* key;
        int from, to;
        bool found;
        const char* sum;
    } const cases[] = {
        {"total", 1, 1, true, "2.000000"}, {"total", 0, 0, true, "1.000000"}, {"total", 0, 2, true, "6.000000"},
        {"total", 3, 9, true, "0.000000"}, {"voided", 0, 1, true, "3.750000"}, {"cash", 0, 2, false, ""},
    };
    for (const Case& c : cases) {
        // A file opened anew for each case starts reading at the beginning, wherever the last
        // search stopped.
        CFile file;
        ASSERT_EQ(LocalSet.OpenFile(file, Root + "Remote/list.txt", OpenFlags::ReadShared), 0);
        // The old text must be gone even when the key is not found.
        std::string result = "old";
        EXPECT_EQ(SumCsvRange(file, c.key, result, c.from, c.to), c.found) << c.key << c.from;
        EXPECT_EQ(result, c.sum) << c.key << c.from << c.to;
    }
}

TEST_F(StoreReportsTest, StoreSalesShowsTodaysFilesOnly) {
    WriteToday(3, "12/26/26 14:15:30");
    WriteToday(9, "12/25/26 17:00:00");  // yesterday's
    // Store 7 has no file and store 9 only an old one, so both get stars and the Total row equals
    // the row of store 3.
    const CStoreReport report = BuildStoreSales("ALL");
    EXPECT_EQ(report.Title, "Store Sales\r\n12/26/2026\r\n\r\n");
    EXPECT_EQ(report.Header, kSalesHeader);
    EXPECT_EQ(report.Body,
              "003 - North\t34.40\t30.00\t2\t12/26/26 14:15:30\t16.50\t2.40\t2.00\t13.50\t0.00\r\n"
              "007 - South\t*\t*\t*\t*\t*\t*\t*\t*\t*\r\n"
              "009 - East\t*\t*\t*\t*\t*\t*\t*\t*\t*\r\n"
              "Total\t34.40\t30.00\t2\t\t16.50\t2.40\t2.00\t13.50\t0.00\r\n");

    // A store chosen by number is reported without a name; a figure that is no number is no sale.
    WriteText(TodaySalesFileLocal(9), "time 12/26/26 09:00:00\r\ntotal 1,5\r\n");
    // Rows keep the order of the list, 4 before 3. Store 9's file now has today's time, so its
    // stars come from the total of "1,5".
    EXPECT_EQ(BuildStoreSales(",4,3,9,").Body,
              "004 - \t*\t*\t*\t*\t*\t*\t*\t*\t*\r\n"
              "003 - North\t34.40\t30.00\t2\t12/26/26 14:15:30\t16.50\t2.40\t2.00\t13.50\t0.00\r\n"
              "009 - East\t*\t*\t*\t*\t*\t*\t*\t*\t*\r\n"
              "Total\t34.40\t30.00\t2\t\t16.50\t2.40\t2.00\t13.50\t0.00\r\n");
}

TEST_F(StoreReportsTest, SalesSummaryAddsTheDaysOfThePeriod) {
    WriteDaily(3, "12/24/26");
    // All three days add up: the total is 10.00 + 0.00 + 22.40 = 32.40, and the payments are cash
    // 10.80 plus card 21.60 plus misc 0.00, again 32.40.
    const CStoreReport report = BuildSalesSummary("all", Day(24), Day(26, 23, 59, 59));
    EXPECT_EQ(report.Title, "Sales Summary\r\nPrinted:12/26/2026\r\nFrom...:12/24/2026 To 12/26/2026\r\n\r\n");
    EXPECT_EQ(report.Header, kSummaryHeader);
    EXPECT_EQ(report.Body,
              "003 - North\t32.40\t10.80\t21.60\t32.40\t3.00\t5.00\t0.00\t1\t3\r\n"
              "007 - South\t*\t*\t*\t*\t*\t*\t*\t*\t*\r\n"
              "009 - East\t*\t*\t*\t*\t*\t*\t*\t*\t*\r\n"
              "Total\t32.40\t10.80\t21.60\t32.40\t3.00\t5.00\t0.00\t1\t3\r\n");

    // The file covers the 24th to the 26th. A period from the 20th to the 24th takes in only the
    // first figure, 10.00. Periods wholly outside give zeros instead of stars, because the file
    // itself can be read.
    struct Case {
        const char* name;
        CDateTime from, to;
        const char* row;
    } const cases[] = {
        {"one quiet day", Day(25), Day(25, 23, 59, 59), "003 - North\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0\t0\r\n"},
        {"starts before the first day", Day(20), Day(24, 23, 59, 59),
         "003 - North\t10.00\t10.80\t0.00\t10.80\t1.00\t5.00\t0.00\t1\t1\r\n"},
        {"ends before the first day", Day(20), Day(22, 23, 59, 59),
         "003 - North\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0\t0\r\n"},
        {"after the last day", Day(27), Day(28), "003 - North\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0\t0\r\n"},
    };
    // Only the first row is compared, since the Total row follows it.
    for (const Case& c : cases) EXPECT_EQ(BuildSalesSummary(",3,", c.from, c.to).Body.substr(0, std::string(c.row).size()), c.row) << c.name;
}

TEST_F(StoreReportsTest, AnUnreadableDailyFileIsNoStoreWithoutSales) {
    const std::string kStars = "003 - North\t*\t*\t*\t*\t*\t*\t*\t*\t*\r\n";
    // The start date has to be month/day/year with slashes; with this one no figure could be
    // matched to a day.
    WriteDaily(3, "24.12.2026");
    EXPECT_EQ(BuildSalesSummary(",3,", Day(24), Day(26)).Body.substr(0, kStars.size()), kStars);
    // One item that is no number spoils the whole row, although the days around it are fine.
    WriteDaily(3, "12/24/26", ",10.00,x,22.40,");
    EXPECT_EQ(BuildSalesSummary(",3,", Day(24), Day(26)).Body.substr(0, kStars.size()), kStars);
}

TEST_F(StoreReportsTest, NoStoresGiveOnlyTheTotalRow) {
    WriteToday(3, "12/26/26 14:15:30");
    WriteDaily(3, "12/24/26");
    // An empty list means no stores at all and not every store, even though store 3 has both
    // files.
    EXPECT_EQ(BuildStoreSales("").Body, "Total\t0.00\t0.00\t0\t\t0.00\t0.00\t0.00\t0.00\t0.00\r\n");
    EXPECT_EQ(BuildSalesSummary("", Day(24), Day(26)).Body, "Total\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0\t0\r\n");
    EXPECT_TRUE(StoreListRows("").empty());
    // "ALL", "all" and "All" have the same meaning.
    EXPECT_EQ(StoreListRows("All"), (std::vector<std::string>{"003 - North", "007 - South", "009 - East"}));
    SetFieldText(Head.StoreNames[255], "Last");
    // Store 4 has no name and is dropped here, whereas BuildStoreSales gives it a row with the
    // number alone.
    EXPECT_EQ(StoreListRows(",255,4,7,"), (std::vector<std::string>{"255 - Last", "007 - South"}));
    // Clearing the first character empties a name, and with no named store left "ALL" selects
    // nothing.
    for (auto& name : Head.StoreNames) name[0] = 0;
    EXPECT_EQ(BuildStoreSales("ALL").Body, "Total\t0.00\t0.00\t0\t\t0.00\t0.00\t0.00\t0.00\t0.00\r\n");
}

}  // namespace
