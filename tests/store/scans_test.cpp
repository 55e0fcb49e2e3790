/*
 * Checks the functions that walk the stored invoices and quotes to find dates, today's figures and
 * quantities sold. Each test builds a small history through AddInvoice, where the order of the
 * calls is the order of the records, and this order matters because several walks read a limited
 * number of records from one end. Dates are set relative to today's midnight, so the tests hold on
 * whatever day they run. The quote dates are instead patched into Quote.tlr, since saving a quote
 * stamps it with the current time.
 */
#include <cstring>
#include <string>
#include <vector>

#include "platform/text.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/quotes.h"
#include "store/scans.h"
#include "support/test_support.h"

namespace {

// Date values count days, so one second is 1/86400.
constexpr double kSecond = 1.0 / 86400;

CDateTime Today() { return CDateTime::Now().DateOnly(); }
// Fractions are times of day: 0.5 is noon today, and -0.2 is 19:12 yesterday.
CDateTime DaysFromToday(double days) { return CDateTime{Today().Value + days, CDateTime::valid}; }

class ScanTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Head.ProductCapacity = 1000;
        CurrentSale = CSale();
        // Brings the global count in line with the new data folder, so that invoices of an earlier
        // test are not counted.
        ReadInvoiceCount(InvoiceCount);
    }

    struct Line { uint16_t product; float qty; };
    // A new invoice dated date; paid, total, customers and cost as given.
    static void AddInvoice(const CDateTime& date, bool paid = true, float total = 10, uint8_t customers = 1,
                           float cost = 4, std::vector<Line> lines = {}) {
        CSale sale;
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // one invoice fewer.
        ASSERT_GE(sale.NewInvoice(), 0);
        sale.SaleTime = date;
        sale.Paid = paid ? 1 : 0;
        sale.Total = total;
        sale.CustomersServed = customers;
        sale.CostTotal = cost;
        for (size_t i = 0; i < lines.size(); ++i) {
            sale.Items[i].Product = lines[i].product;
            sale.Items[i].Qty = lines[i].qty;
            SetFieldText(sale.Items[i].ItemNumber, "P" + std::to_string(lines[i].product));
        }
        ASSERT_GE(sale.Save(), 0);
    }
    static uint16_t AddProduct(const std::string& item) {
        CProduct product;
        SetFieldText(product.ItemNumber, item);
        SetFieldText(product.Description, item);
        return product.Add() ? product.ProductNumber : 0;
    }
    struct Figures {
        // The values start at -1, which no real figure here takes, so an output left unset shows
        // up in the checks.
        int32_t paid = -1, unpaid = -1, paidCustomers = -1, unpaidCustomers = -1;
        float paidTotal = -1, unpaidTotal = -1, paidCost = -1;
    };
    static Figures TodaysFigures() {
        Figures f;
        TodaysSalesFigures(f.paid, f.unpaid, f.paidCustomers, f.unpaidCustomers, f.paidTotal, f.unpaidTotal, f.paidCost);
        return f;
    }
};

TEST_F(ScanTest, AnEmptyStoreGivesNowAndZeros) {
    const CDateTime before = CDateTime::Now();
    const CDateTime first = FirstSalesDate(), last = LastSalesDate();
    const CDateTime after = CDateTime::Now();
    // With no invoices both dates are the current time, so they must lie between the readings
    // taken before and after.
    for (double date : {first.Value, last.Value}) {
        EXPECT_GE(date, before.Value);
        EXPECT_LE(date, after.Value);
    }
    Figures f = TodaysFigures();
    EXPECT_EQ(f.paid + f.unpaid + f.paidCustomers + f.unpaidCustomers, 0);
    EXPECT_EQ(f.paidTotal + f.unpaidTotal + f.paidCost, 0.0f);
}

TEST_F(ScanTest, FirstSalesDateLooksAtTheFirst40Invoices) {
    // One minute apart from midnight on, so invoice 0 has the earliest date of these 40. The 41st
    // is a year older and would win if the walk went further.
    for (int n = 0; n < 40; ++n) AddInvoice(CDateTime{Today().Value + n * 60 * kSecond, CDateTime::valid});
    AddInvoice(DaysFromToday(-365));
    EXPECT_EQ(FirstSalesDate().Value, Today().Value);
}

TEST_F(ScanTest, LastSalesDateTakesALaterSaleAmongTheLast39) {
    AddInvoice(DaysFromToday(5));  // the 40th from the end: not read
    const CDateTime tomorrow = DaysFromToday(1.5);
    // Noon tomorrow, in the 39th invoice from the end. The newest invoices are from yesterday, so
    // taking the last record's date would give the wrong answer.
    AddInvoice(tomorrow);
    for (int n = 0; n < 38; ++n) AddInvoice(DaysFromToday(-1));
    EXPECT_EQ(LastSalesDate().Value, tomorrow.Value);
    EXPECT_EQ(RecentSalesStartDate().Value, DaysFromToday(5).Value) << "the store reports read 40";
}

TEST_F(ScanTest, TodaysFiguresCountPaidAndUnpaidSales) {
    AddInvoice(DaysFromToday(0.5), true, 20, 2, 8);
    AddInvoice(DaysFromToday(0.6), true, 0, 5, 3);    // paid with total 0: counted nowhere
    AddInvoice(DaysFromToday(0.7), false, 0, 3, 9);   // unpaid with total 0: counted
    AddInvoice(DaysFromToday(0.8), false, 7.5f, 1, 9);
    AddInvoice(DaysFromToday(-0.2), true, 100, 9, 9); // yesterday
    AddInvoice(DaysFromToday(0.9), true, 12, 1, 2);
    // Paid sales give 20 + 12 = 32 with 2 + 1 customers and a cost of 8 + 2. Unpaid ones give 0 +
    // 7.5 with 3 + 1 customers.
    Figures f = TodaysFigures();
    EXPECT_EQ(f.paid, 2);
    EXPECT_EQ(f.paidCustomers, 3);
    EXPECT_FLOAT_EQ(f.paidTotal, 32);
    EXPECT_FLOAT_EQ(f.paidCost, 10);
    EXPECT_EQ(f.unpaid, 2);
    EXPECT_EQ(f.unpaidCustomers, 4);
    EXPECT_FLOAT_EQ(f.unpaidTotal, 7.5f);
}

TEST_F(ScanTest, TodaysFiguresStopAtThe32ndMissOfTheWholeWalk) {
    // Oldest first; the walk reads them newest first.
    AddInvoice(DaysFromToday(0.5));                              // behind the 32nd miss: never read
    AddInvoice(DaysFromToday(-3));                               // the 32nd miss
    AddInvoice(DaysFromToday(0.5));                              // read
    for (int n = 0; n < 31; ++n) AddInvoice(DaysFromToday(-2));  // 31 misses
    AddInvoice(DaysFromToday(0.5));                              // read
    // A sale of today does not reset the count of misses: 31 before it and one after it make 32,
    // and the walk ends. With a reset the oldest sale would be reached and the result would be 3.
    EXPECT_EQ(TodaysFigures().paid, 2);
}

TEST_F(ScanTest, QuantitiesSoldCountEachLineOnce) {
    EXPECT_EQ(LoadProducts(), "");
    const uint16_t a = AddProduct("A"), b = AddProduct("B"), c = AddProduct("C");
    ASSERT_NE(c, 0);
    // Taken once and reused as sale dates below, so the sales on both ends of the range match its
    // limits exactly.
    const CDateTime from = DaysFromToday(-10), to = DaysFromToday(-1);
    AddInvoice(DaysFromToday(-20), true, 1, 1, 1, {{a, 100}});               // before the range
    AddInvoice(from, true, 1, 1, 1, {{a, 2}, {b, 1}, {c, 4}});               // on the first day
    AddInvoice(CDateTime::Invalid(), true, 1, 1, 1, {{a, 1000}});            // no valid date
    // No product has the number 999, so its 7 must be left out and not added to another product.
    AddInvoice(DaysFromToday(-5), true, 1, 1, 1, {{a, 3}, {999, 7}, {c, 0.5f}});
    AddInvoice(to, true, 1, 1, 1, {{c, 1}});                                 // on the last moment
    AddInvoice(DaysFromToday(0), true, 1, 1, 1, {{a, 50}});                  // after it

    // B leaves the catalogue; C moves into its position.
    CProduct gone;
    gone.ProductNumber = b;
    ASSERT_TRUE(gone.Delete());

    // The wrong size and the 99s prove that the scan resizes and clears the vector itself.
    std::vector<float> quantities(7, 99.0f);
    ScanQuantitiesSold(from, to, quantities);
    ASSERT_EQ(quantities.size(), 2u) << "one entry per product of the index";
    // A sold 2 + 3 = 5 and C sold 4 + 0.5 + 1 = 5.5. The single B must not reach C, though C now
    // has B's old position: lines are matched by product number, not by place in the index.
    EXPECT_FLOAT_EQ(quantities[static_cast<size_t>(FindProductIndex(a))], 5);
    EXPECT_FLOAT_EQ(quantities[static_cast<size_t>(FindProductIndex(c))], 5.5f);

    ScanQuantitiesSold(to, from, quantities);
    EXPECT_EQ(quantities, std::vector<float>(2, 0.0f)) << "an empty range";
}

TEST_F(ScanTest, QuoteDates) {
    const CDateTime before = CDateTime::Now();
    EXPECT_EQ(FirstQuoteDate().Value, Today().Value) << "no quotes file";
    const CDateTime last = LastQuoteDate();
    EXPECT_GE(last.Value, before.Value) << "now when the file cannot be opened";
    EXPECT_LE(last.Value, CDateTime::Now().Value);

    // A header alone, with a count of 0 and a next number of 1: the file opens but holds no
    // quotes, and the last date is then the end of today instead of now.
    WriteBytes(Data + "Quote.tlr", {0, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_EQ(FirstQuoteDate().Value, Today().Value);
    EXPECT_NEAR(LastQuoteDate().Value, Today().Value + 86399 * kSecond, kSecond / 10) << "today at 23:59:59";

    CSale sale;
    sale.SaveQuote();
    sale.SaveQuote();
    sale.SaveQuote();
    // The three dates are deliberately out of order, which tells the first record from the
    // earliest one.
    auto bytes = ReadBytes(Data + "Quote.tlr");
    const CDateTime dates[] = {CDateTime::FromParts(2023, 3, 4, 10), CDateTime::FromParts(2023, 3, 1, 8),
                               CDateTime::FromParts(2023, 3, 9, 8)};
    for (int slot = 0; slot < 3; ++slot)
        std::memcpy(bytes.data() + QuoteOffset(slot) + offsetof(CSale, SaleTime), &dates[slot], sizeof(CDateTime));
    WriteBytes(Data + "Quote.tlr", bytes);
    EXPECT_EQ(FirstQuoteDate().Value, CDateTime::FromParts(2023, 3, 4).Value) << "the first record, not the earliest";
    // The first date is cut to midnight and the last one moved to 23:59:59, so a range between
    // them covers both days in full.
    EXPECT_EQ(LastQuoteDate().Value, CDateTime::FromParts(2023, 3, 9, 23, 59, 59).Value);
}

}  // namespace
