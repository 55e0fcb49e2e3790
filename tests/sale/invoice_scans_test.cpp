/*
 * Tests the searches for invoices by date and the two passes over stale open sales, on sales first
 * saved to the store. Add saves a sale and returns its invoice number; the searches then answer
 * with positions, which count from 0 in the order of the Add calls, while the passes are judged by
 * reading the records back with Stored. The last test runs both passes over the same four sales,
 * so the order of its calls matters.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "sale/invoice_scans.h"
#include "sale/sale.h"
#include "sale/stale.h"
#include "store/invoices.h"
#include "support/test_support.h"

namespace {

CDateTime Today(int hour, int minute) {
    CDateTime::Parts p;
    CDateTime::Now().GetParts(p);
    return CDateTime::FromParts(p.Year, p.Month, p.Day, hour, minute);
}

class InvoiceScanTest : public SaleStoreTest {
protected:
    // The change runs after SaleTime is set and just before Save, so it can override anything set
    // here.
    int32_t Add(const CDateTime& time, void (*change)(CSale&) = nullptr) {
        CSale sale;
        const int32_t n = sale.NewInvoice();
        EXPECT_GE(n, 0);
        sale.SaleTime = time;
        if (change) change(sale);
        EXPECT_EQ(sale.Save(), n);
        return n;
    }
    static CSale Stored(int32_t n) {
        CSale sale;
        EXPECT_TRUE(sale.ReadInvoice(n));
        return sale;
    }
};

TEST_F(InvoiceScanTest, DateSearchesFindTheEndsOfARange) {
    const CDateTime day1 = CDateTime::FromParts(2025, 3, 1, 10);
    const CDateTime day2 = CDateTime::FromParts(2025, 3, 2, 10);
    const CDateTime day3 = CDateTime::FromParts(2025, 3, 3, 10);
    Add(day1);
    Add(CDateTime::Invalid());  // neither before nor after any date
    Add(day3);
    Add(day2);  // invoices need not be in date order

    EXPECT_EQ(FindInvoiceByDateLinear(day1), 0);
    // Position 2 holds day3: the search stops at the first sale not before the date, ahead of day2
    // itself at 3.
    EXPECT_EQ(FindInvoiceByDateLinear(day2), 2);
    EXPECT_EQ(FindInvoiceByDateLinear(CDateTime::FromParts(2025, 4, 1)), 4);  // past all: the count

    // This scan takes the last sale, from the start on, that is not after the date.
    EXPECT_EQ(ScanInvoicesForReport(day2, 0), 3);
    EXPECT_EQ(ScanInvoicesForReport(day1, 1), 1);   // none from 1 on: the start
    EXPECT_EQ(ScanInvoicesForReport(day3, 4), 3);   // from the count: count - 1
    EXPECT_EQ(ScanInvoicesForReport(day3, 9), 3);
}

TEST_F(InvoiceScanTest, ScansOfAFileThatWillNotOpen) {
    // A directory under the file's name makes opening it fail, which a missing file need not do.
    std::remove(DataPath("Invs.tlr").c_str());
    ASSERT_TRUE(std::filesystem::create_directory(DataPath("Invs.tlr")));
    EXPECT_EQ(FindInvoiceByDateLinear(Today(0, 0)), 0);
    EXPECT_EQ(ScanInvoicesForReport(Today(0, 0), 5), 5);
}

TEST_F(InvoiceScanTest, StartUpClearsYesterdaysEmptySalesAndTheResetClosesOnlyLinelessOnes) {
    // Value counts days, so minus 1 is the same time yesterday.
    const CDateTime lateYesterday{Today(23, 59).Value - 1, CDateTime::valid};
    const int32_t stale = Add(lateYesterday);
    const int32_t todays = Add(Today(0, 0));
    const int32_t withLine = Add(lateYesterday, [](CSale& sale) {
        sale.Items[0].Product = 1;
        std::strcpy(sale.Items[0].ItemNumber, "FREE");
    });
    const int32_t paid = Add(lateYesterday, [](CSale& sale) { sale.Open = 0; });

    // The reset first: only the lineless one closes.
    CloseStaleEmptySales();
    EXPECT_FALSE(Stored(stale).IsOpen());
    EXPECT_TRUE(Stored(withLine).IsOpen());
    EXPECT_TRUE(Stored(todays).IsOpen());

    // No amount was set on the line, so this pass empties the sale: it moves to today and keeps
    // its number.
    ClearStaleEmptySales();
    const CSale cleared = Stored(withLine);
    EXPECT_TRUE(cleared.IsOpen());
    EXPECT_FALSE(cleared.HasLines());
    EXPECT_GE(cleared.SaleTime.Value, Today(0, 0).Value);
    EXPECT_EQ(cleared.InvoiceNumber, withLine);
    EXPECT_DOUBLE_EQ(Stored(todays).SaleTime.Value, Today(0, 0).Value);
    EXPECT_DOUBLE_EQ(Stored(paid).SaleTime.Value, lateYesterday.Value);
}

}  // namespace
