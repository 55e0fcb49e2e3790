/*
 * Prepares a small store for the dashboard tests: products, terms, a fixed clock and real invoices
 * saved through CSale, so the figures can be read back from disk. The clock is moved to the day of
 * the older sale, then to the test's today, before the sales of that day are stored. The helpers
 * also build the text of the track files, but SetUp writes none, so a test can choose to run
 * without history.
 */
#pragma once
// Monday 18 March 2024 15:30 on register 1, en_US: paid sales today of 150.00 (2 customers,
// cost 60.00), 200.10 (2, 90.20) and 62.50 (1, 30.00), one paid of total 0 and one open of
// 35.00 (2 customers); an older sale of 15 March.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/datetime.h"
#include "platform/locale.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "terms/termtable.h"

inline CDateTime March2024(int day, int hour = 0, int minute = 0) {
    return CDateTime::FromParts(2024, 3, day, hour, minute);
}

inline void SetClockTo(const CDateTime& local) {
    int64_t instant = 0;
    // A failed conversion ends only this helper and leaves the clock as it was.
    ASSERT_TRUE(InstantFromLocal(local, false, instant));
    SetClockForTests(instant);
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DashboardTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 1000;
        ASSERT_EQ(Head.Save(), 0);
        ASSERT_EQ(LoadProducts(), "");
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        LocalSet.RegisterNumber = 1;
        CurrentSale = CSale();
        ReadInvoiceCount(InvoiceCount);
        SetClockTo(March2024(15, 12));
        // Stored first, so that invoice order follows the dates.
        AddSale(March2024(15, 12), true, 99, 1, 10);
        SetClockTo(March2024(18, 15, 30));
        AddSale(March2024(18, 9), true, 150.00f, 2, 60.00f);
        AddSale(March2024(18, 10), true, 200.10f, 2, 90.20f);
        AddSale(March2024(18, 11), true, 62.50f, 1, 30.00f);
        AddSale(March2024(18, 12), true, 0, 1, 0);
        AddSale(March2024(18, 13), false, 35.00f, 2, 10);
        // Only the paths are worked out here; a test writes the files before it opens the board.
        TrackPath = LocalSet.GetFileName("Track");
        TodaysPath = LocalSet.GetFileName("TodaysTrack");
    }
    void TearDown() override {
        ResetClock();
        DataFolderTest::TearDown();
    }

    static void AddSale(const CDateTime& date, bool paid, float total, uint8_t customers, float cost) {
        CSale sale;
        ASSERT_GE(sale.NewInvoice(), 0);
        sale.SaleTime = date;
        sale.Paid = paid ? 1 : 0;
        // Paid and Open are set as opposites, so a sale here is one or the other.
        sale.Open = paid ? 0 : 1;
        sale.Total = total;
        sale.CustomersServed = customers;
        sale.CostTotal = cost;
        ASSERT_GE(sale.Save(), 0);
    }

    // One day in the track format, in whole numbers. The argument order is sales, count, cost,
    // labor, customers, which is easy to mix up as all are int.
    static std::string Block(const char* date, int sales, int count, int cost, int labor, int customers) {
        return std::string("<d> ") + date + "\r\n<st> " + std::to_string(sales) + "\r\n<sc> " + std::to_string(count) +
               "\r\n<co> " + std::to_string(cost) + "\r\n<pe> " + std::to_string(labor) + "\r\n<cc> " +
               std::to_string(customers) + "\r\n</d>\r\n";
    }
    // Two Mondays (4 and 11 March), a Saturday and the Friday before today.
    std::string History() const {
        return Block("03/04/24", 500, 6, 200, 150, 8) + Block("03/09/24", 800, 9, 300, 200, 12) +
               Block("03/11/24", 300, 4, 120, 100, 4) + Block("03/15/24", 600, 7, 250, 0, 10);
    }
    // Matches the stored sales rounded: 412.60 becomes 413 and 180.20 becomes 180. The paid sale
    // of total 0 is in neither the 3 sales nor the 5 customers.
    static std::string TodaysBlock(int labor) { return Block("03/18/24", 413, 3, 180, labor, 5); }

    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

    std::string TrackPath, TodaysPath;
};
