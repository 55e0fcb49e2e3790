/*
 * Checks how the optimize points of sales and payments move forward over settled records, where
 * they stop, and how they are lowered again. The tests store invoices through CSale::Save, or
 * write payment and point files as raw bytes, then run COptSales::Advance or COptPay::Advance and
 * read the stored point back from the file. A point is the index of the record where the scan
 * stopped, so it equals the record count when the scan finds nothing unsettled. Lowering has to
 * win over an advance that is running at the same time. The last tests cover the local Z-out start
 * and the closing of stale empty sales.
 */
#include <atomic>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "sale/stale.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/products.h"
#include "support/test_support.h"
#include "tender/payments.h"

namespace {

class OptimizeTest : public SaleStoreTest {
protected:
    void TearDown() override {
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }

    // Appends count new invoices, each paid unless told otherwise by change.
    void AddInvoices(int count, void (*change)(CSale&, int32_t) = nullptr) {
        for (int k = 0; k < count; ++k) {
            CSale sale;
            const int32_t n = sale.NewInvoice();
            ASSERT_GE(n, 0);
            sale.Paid = 1;
            sale.Open = 0;
            // Runs after the paid defaults so that it can undo them, and gets the invoice number
            // so that one callback can change chosen invoices only.
            if (change) change(sale, n);
            ASSERT_EQ(sale.Save(), n);
        }
    }

    CSale Stored(int32_t n) const {
        CSale sale;
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and so need a
        // void function.
        EXPECT_TRUE(sale.ReadInvoice(n));
        return sale;
    }

    void WritePoint(const char* file, int32_t point) const {
        // The default record supplies the other fields; only the point differs between the files
        // the tests write.
        COptPointRecord record;
        record.Point = point;
        std::vector<uint8_t> bytes(sizeof record);
        std::memcpy(bytes.data(), &record, sizeof record);
        WriteBytes(Data + file, bytes);
    }
    // The point is the 32-bit value at byte 8, in the sales file and in the payment file alike.
    int32_t StoredPoint(const char* file) const { return ValueAt<int32_t>(ReadBytes(Data + file), 8); }

    // Payments with these applied flags and amounts.
    void WritePayments(const std::vector<std::pair<uint8_t, float>>& payments) const {
        // The offset of the payment after the last one is also the size of the whole file.
        std::vector<uint8_t> bytes(PaymentOffset(static_cast<int32_t>(payments.size())), 0);
        const CPaymentHeader header{kPaymentHeaderMark, static_cast<int32_t>(payments.size())};
        std::memcpy(bytes.data(), &header, sizeof header);
        for (size_t n = 0; n < payments.size(); ++n) {
            // Zeroed first, so fields that are not set below hold no stray bytes.
            CPayment payment{};
            payment.PaymentNumber = static_cast<int32_t>(n);
            payment.Applied = payments[n].first;
            payment.Amount = payments[n].second;
            std::memcpy(bytes.data() + PaymentOffset(static_cast<int32_t>(n)), &payment, sizeof payment);
        }
        WriteBytes(Data + "Pymnt.tlr", bytes);
    }
};

// Fits the change parameter of AddInvoices, which is why it takes a number it does not use. It
// leaves total and lines alone, so a new sale stays empty.
void Unpaid(CSale& sale, int32_t) {
    sale.Paid = 0;
    sale.Open = 1;
}

TEST_F(OptimizeTest, AdvanceOverPaidInvoicesMakesThePointFileAtTheCount) {
    AddInvoices(5);
    // No point file exists yet, so the advance has to create it. Invoices 0 to 4 are all paid,
    // which leaves the point at 5, one past the last.
    COptSales::Advance();
    auto bytes = ReadBytes(Data + "OptSales.tlr");
    ASSERT_EQ(bytes.size(), 28u);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 4), 1) << "version";
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8), 5);
    // The date begins at byte 16 with an 8-byte value, and its status follows at byte 24.
    EXPECT_EQ(ValueAt<int32_t>(bytes, 16 + 8), 0) << "date status valid";

    COptSales point;
    EXPECT_TRUE(point.Read());
    EXPECT_EQ(point.Record.Point, 5);
}

TEST_F(OptimizeTest, AnEmptySaleStopsTheAdvanceOnlyAmongTheLastTwoHundred) {
    // Invoices 0 and 1 are empty, zero-total and unpaid, older than the last 200; invoice 2 is
    // the same but among the last 200 of 202.
    AddInvoices(3, Unpaid);
    AddInvoices(199);
    // With 202 invoices the last 200 begin at 202 - 200 = 2. The advance therefore closes 0 and 1
    // on its way and stops at 2, although invoices 3 to 201 are paid.
    COptSales::Advance();

    EXPECT_EQ(StoredPoint("OptSales.tlr"), 2);
    for (int32_t n : {0, 1}) {
        CSale closed = Stored(n);
        EXPECT_EQ(closed.Paid, 1) << n;
        EXPECT_EQ(closed.Open, 0) << n;
    }
    // The sale that stops the advance is left as it was.
    EXPECT_EQ(Stored(2).Paid, 0);
    EXPECT_EQ(Stored(2).Open, 1);
}

// Invoice 1 of 210 lies before 210 - 200 = 10, so it is old enough to be closed if it were empty.
// Either a total or a line is enough to keep it open and hold the point at 1.
TEST_F(OptimizeTest, AnOldUnpaidSaleWithATotalOrLinesStopsTheAdvance) {
    struct Case {
        const char* name;
        void (*make)(CSale&, int32_t);
    };
    const Case kCases[] = {
        {"a total", [](CSale& sale, int32_t n) {
             if (n == 1) { Unpaid(sale, n); sale.Total = 4.5f; sale.Balance = 4.5f; }
         }},
        {"a line", [](CSale& sale, int32_t n) {
             // The total stays zero here, so the line alone has to stop the advance.
             if (n == 1) {
                 Unpaid(sale, n);
                 sale.Items[0].Product = 7;
                 SetFieldText(sale.Items[0].ItemNumber, "FREEBIE");
             }
         }},
    };
    for (const auto& c : kCases) {
        // Each case needs invoice numbers that start at 0 again, since the callbacks pick invoice
        // 1. The shared InvoiceCount is read again because the invoice file it described is gone.
        std::filesystem::remove_all(Data);
        std::filesystem::create_directories(Data);
        ReadInvoiceCount(InvoiceCount);
        AddInvoices(210, c.make);
        COptSales::Advance();
        EXPECT_EQ(StoredPoint("OptSales.tlr"), 1) << c.name;
        EXPECT_EQ(Stored(1).Paid, 0) << c.name;
    }
}

TEST_F(OptimizeTest, AStoredPointOutsideTheFileRestartsTheAdvanceAtZero) {
    AddInvoices(10, [](CSale& sale, int32_t n) {
        if (n == 2) { Unpaid(sale, n); sale.Total = 5; }
    });
    // The valid range here is 0 to 10. Both values fall outside it, so the scan begins at 0 and
    // meets unpaid invoice 2.
    for (int32_t stored : {-5, 1000}) {
        WritePoint("OptSales.tlr", stored);
        COptSales::Advance();
        EXPECT_EQ(StoredPoint("OptSales.tlr"), 2) << stored;
    }
    // From a point inside the file the scan starts there.
    WritePoint("OptSales.tlr", 5);
    COptSales::Advance();
    // Invoice 2 is still unpaid but lies behind the start at 5, so it is not looked at and the
    // point runs to the count.
    EXPECT_EQ(StoredPoint("OptSales.tlr"), 10);
}

TEST_F(OptimizeTest, PaymentAdvanceStopsAtTheFirstPaymentWithMoneyLeft) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint8_t, float>> payments;
        int32_t point;
    };
    // The amounts pin the tolerance between 0.0005 and 0.002, taken without regard to sign. An
    // applied payment is passed whatever its amount, even -2.
    const Case kCases[] = {
        {"all applied", {{1, 10}, {1, 5}, {1, -2}}, 3},
        {"unapplied 0.0005 is nothing left", {{1, 10}, {0, 0.0005f}, {1, 5}}, 3},
        {"unapplied -0.002 is money left", {{1, 10}, {0, -0.002f}, {1, 5}}, 1},
        {"unapplied 20", {{0, 20}, {1, 5}}, 0},
    };
    for (const auto& c : kCases) {
        // Otherwise the point 3 left by the second case would still be stored when the third,
        // which expects 1, begins.
        std::filesystem::remove(Data + "OptPay.tlr");
        WritePayments(c.payments);
        COptPay::Advance();
        EXPECT_EQ(StoredPoint("OptPay.tlr"), c.point) << c.name;
        EXPECT_EQ(PaymentsOptimizePoint(), c.point) << c.name;
    }
}

TEST_F(OptimizeTest, PaymentAdvanceReadsPastOneBlock) {
    std::vector<std::pair<uint8_t, float>> payments(700, {1, 3.0f});
    // The only payment with money left lies deep in the file, so the result must be its index in
    // the whole file and not within a block.
    payments[600] = {0, 3.0f};
    WritePayments(payments);
    COptPay::Advance();
    EXPECT_EQ(StoredPoint("OptPay.tlr"), 600);
}

TEST_F(OptimizeTest, LowerOnlyLowersAndNeverCreates) {
    COptSales::Lower(0);
    COptPay::Lower(0);
    EXPECT_FALSE(std::filesystem::exists(Data + "OptSales.tlr"));
    EXPECT_FALSE(std::filesystem::exists(Data + "OptPay.tlr"));

    WritePoint("OptSales.tlr", 7);
    // 9 is above the stored 7, so nothing changes; only the lower value below is written.
    COptSales::Lower(9);
    EXPECT_EQ(StoredPoint("OptSales.tlr"), 7);
    COptSales::Lower(0);
    EXPECT_EQ(StoredPoint("OptSales.tlr"), 0);

    WritePoint("OptPay.tlr", 4);
    COptPay::Lower(2);
    EXPECT_EQ(StoredPoint("OptPay.tlr"), 2);
}

TEST_F(OptimizeTest, MissingPointFilesReadAsZero) {
    COptPay point;
    EXPECT_FALSE(point.Read());
    EXPECT_EQ(point.Record.Point, 0);
    EXPECT_EQ(PaymentsOptimizePoint(), 0);
    // A negative point is stored as it is, but readers get 0.
    WritePoint("OptPay.tlr", -3);
    EXPECT_EQ(PaymentsOptimizePoint(), 0) << "never before the first payment";
}

TEST_F(OptimizeTest, TheWindowsNumbersAreThePointsTheFileCountsAndTheIndexCounts) {
    ProductIndex = CProductIndexHeader{};
    ProductIndex.Count = 12;
    CustomerIndex = CCustomerIndexHeader();
    // These two counts come from the indexes in memory, while the invoice and payment counts come
    // from their files.
    CustomerIndex.Count = 3;
    AddInvoices(3);
    AddInvoices(1, Unpaid);
    WritePayments({{1, 10}, {0, 10}, {1, 10}});
    // Invoice 3 is unpaid and recent, so the sales point is 3 of 4. Payment 1 is unapplied, so the
    // payment point is 1 of 3.
    COptSales::Advance();
    COptPay::Advance();
    const COptimizeNumbers shown = ReadOptimizeNumbers();
    EXPECT_EQ(shown.SalesPoint, 3);
    EXPECT_EQ(shown.InvoiceCount, 4);
    EXPECT_EQ(shown.PayPoint, 1);
    EXPECT_EQ(shown.PaymentCount, 3);
    EXPECT_EQ(shown.Customers, 3);
    EXPECT_EQ(shown.Products, 12);

    for (const char* file : {"Invs.tlr", "Pymnt.tlr", "OptSales.tlr", "OptPay.tlr"}) std::filesystem::remove(Data + file);
    const COptimizeNumbers missing = ReadOptimizeNumbers();
    EXPECT_EQ(missing.SalesPoint, 0);
    EXPECT_FALSE(missing.InvoiceCount) << "no invoice file";
    EXPECT_EQ(missing.PayPoint, 0);
    EXPECT_FALSE(missing.PaymentCount) << "no payment file";
    for (const char* file : {"Invs.tlr", "Pymnt.tlr", "OptSales.tlr", "OptPay.tlr"})
        EXPECT_FALSE(std::filesystem::exists(Data + file)) << file << ": reading never creates";
}

TEST_F(OptimizeTest, ALowerByAnotherRegisterDuringTheScanIsKept) {
    AddInvoices(10);
    WritePoint("OptSales.tlr", 5);
    // Another register holds "Invoices", so the advance waits in its scan after reading 5.
    CFile other;
    ASSERT_TRUE(other.Open(Data + "Invs.tlr", OpenFlags::ReadWrite));
    std::promise<void> waiting;
    // The observer may be called for many waits, and setting a promise twice throws, so only the
    // first call sets it.
    std::atomic<bool> told{false};
    SetSharingWaitObserver([&](const std::string& path, bool) {
        if (path == Data + "Invs.tlr" && !told.exchange(true)) waiting.set_value();
    });
    std::thread advance([] { COptSales::Advance(); });
    // Returns once the advance is blocked on the invoice file, so the lowering below falls inside
    // its scan.
    waiting.get_future().wait();
    // Meanwhile a register edits invoice 2 and lowers the point to it.
    COptSales::Lower(2);
    other.Close();
    // Join before the observer is removed and the locals go, because the observer runs on that
    // thread and refers to them.
    advance.join();
    SetSharingWaitObserver(nullptr);
    // All ten invoices are paid, so a blind write at the end of the scan would have stored 10 and
    // lost the lowering.
    EXPECT_EQ(StoredPoint("OptSales.tlr"), 2);
}

TEST_F(OptimizeTest, ResetPaymentFileLowersBothPoints) {
    WritePoint("OptSales.tlr", 8);
    WritePoint("OptPay.tlr", 3);
    WritePayments({{1, 1}, {1, 1}, {1, 1}});
    // Emptying the payments also sends the sales point back, here from 8 to 0.
    EXPECT_TRUE(ResetPaymentFile());
    EXPECT_EQ(StoredPoint("OptSales.tlr"), 0);
    EXPECT_EQ(StoredPoint("OptPay.tlr"), 0);
}

TEST_F(OptimizeTest, LowerLocalOptimizePointSavesOnlyALowerStart) {
    LocalSet.ZOutStart = 40;
    // 50 is above the current start of 40, so not even the settings file is written.
    LowerLocalOptimizePoint(50);
    EXPECT_FALSE(std::filesystem::exists(Root + "LocalFileNames.plf"));
    LowerLocalOptimizePoint(12);
    EXPECT_EQ(LocalSet.ZOutStart, 12u);
    EXPECT_EQ(ValueAt<uint32_t>(ReadBytes(Root + "LocalFileNames.plf"), 32), 12u);
}

TEST_F(OptimizeTest, CloseStaleEmptySalesClosesOnlyOlderEmptyOpenSales) {
    AddInvoices(5, [](CSale& sale, int32_t n) {
        Unpaid(sale, n);
        // Makes every sale but invoice 1 older than today. The later changes then test one reason
        // at a time for staying open.
        if (n != 1) sale.SaleTime = CDateTime{CDateTime::Now().Value - 1, CDateTime::valid};
        if (n == 2) sale.Total = 3;
        if (n == 3) {
            sale.Items[0].Product = 1;
            SetFieldText(sale.Items[0].ItemNumber, "X");
        }
        // A balance without a total or a line does not keep a sale open; closing it also sets the
        // balance to 0.
        if (n == 4) sale.Balance = 2;
    });
    CloseStaleEmptySales();
    const struct {
        int32_t n;
        bool closed;
        const char* why;
    } kExpected[] = {{0, true, "empty and old"}, {1, false, "today"}, {2, false, "a total"}, {3, false, "a line"},
                     {4, true, "a balance is cleared"}};
    for (const auto& e : kExpected) {
        CSale sale = Stored(e.n);
        EXPECT_EQ(sale.Paid == 1 && sale.Open == 0, e.closed) << e.why;
        if (e.closed) {
            EXPECT_EQ(sale.Balance, 0.0f) << e.why;
        }
    }
}

}  // namespace
