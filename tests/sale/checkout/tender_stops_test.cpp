// A finish stopped after its tender took a payment: the payment is written at once, the sale's
// record only when the sale is stored. Stopped at each file event of a finish paid in cash, then
// started again with the program's repairs: every invoice's stored balance is its total less
// the payments bound to it, with a link for each, and ringing the sale again finishes it without
// a second payment. The invoices' optimize advance never closes such a sale as paid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checkout_support.h"
#include "platform/text.h"
#include "sale/sales_io.h"
#include "store/invoices.h"
#include "store/optimize.h"
#include "store/payment_work.h"
#include "store/payments.h"
#include "support/payments_support.h"
#include "support/power_cut.h"

namespace {

class TenderStopTest : public CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        ASSERT_EQ(ChangeHead([](CHead& head) { head.ShowChangeWindow = 0; }), 0);
        ASSERT_TRUE(LoadSale(0));
    }

    // The register's line, kept in memory until a payment: 2 x 2.50.
    void RingLine() { Ring(0, Mug, "Mug", 2, 2.50f); }

    // The start after a stop: a new process holds nothing in memory, then the repairs run.
    void StartAgain() {
        ReleaseSaleLock();
        CurrentSale = CSale();
        ReadInvoiceCount(InvoiceCount);
        FinishStoppedPaymentWork();
        RelinkSalesInDoubt();
    }

    std::vector<CPaymentRecord> Paying(int32_t n) const {
        std::vector<CPaymentRecord> paying;
        for (const CPaymentRecord& p : CountedPaymentRecords(Payments()))
            if (PaysInvoice(p, p.InvoiceNumber) && p.InvoiceNumber == n) paying.push_back(p);
        return paying;
    }

    // The first invoice that disagrees with its payments; empty when all agree.
    std::string InvoicesFault() const {
        CFile invoices;
        int32_t count = 0;
        if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return "no invoices";
        auto sale = std::make_unique<CSaleRecord>();
        for (int32_t n = 0; n < count; ++n) {
            if (!sale->ReadBareHeaderAt(invoices, count, n)) return "invoice " + std::to_string(n) + " cannot be read";
            if (std::string fault = InvoicePaymentsFault(n, *sale, Paying(n)); !fault.empty()) return fault;
        }
        return "";
    }

    static CSaleRecord Header(int32_t n) {
        CSaleRecord sale;
        EXPECT_TRUE(sale.ReadHeader(n));
        return sale;
    }
};

TEST_F(TenderStopTest, AFinishStoppedAfterItsPaymentIsRelinkedAtTheStartAndFinishedWithoutPayingTwice) {
    RingLine();
    const auto rung = std::make_unique<CSale>(CurrentSale);
    size_t boundUnlinked = 0;
    const size_t events = StopAtEachFileEvent({Data}, [] { return CurrentSale.Finish(kPayCash) ? 0 : 1; }, [&](size_t stop) {
        const std::string where = "stopped at file event " + std::to_string(stop);
        const CSaleRecord left = Header(0);
        if (!Paying(0).empty() && left.PaymentCount == 0) {
            ++boundUnlinked;
            EXPECT_NE(left.LinksInDoubt, 0) << where << ": a payment is bound to an unmarked sale";
        }
        StartAgain();
        EXPECT_EQ(InvoicesFault(), "") << where << ", then started";
        EXPECT_EQ(Header(0).LinksInDoubt, 0) << where;
        ASSERT_TRUE(LoadSale(0));
        if (CurrentSale.IsOpen()) {
            // The open sale shows what was paid; the cashier rings it again and finishes it.
            if (!CurrentSale.HasLines()) RingLine();
            EXPECT_TRUE(CurrentSale.Finish(kPayCash)) << where;
        }
        EXPECT_EQ(InvoicesFault(), "") << where << ", then finished";
        const CSaleRecord done = Header(0);
        EXPECT_EQ(done.Open, 0) << where;
        EXPECT_FLOAT_EQ(done.Total, 5.0f) << where;
        ASSERT_EQ(Paying(0).size(), 1u) << where << ": paid once";
        EXPECT_FLOAT_EQ(Paying(0)[0].Amount, 5.0f) << where;
        CurrentSale = *rung;  // the next run starts from the sale as rung
        ASSERT_TRUE(CurrentSale.TryLock());
    });
    EXPECT_GT(events, 0u);
    // The stops this is about: the payment stored, the sale's record not yet.
    EXPECT_GT(boundUnlinked, 0u);
}

TEST_F(TenderStopTest, TheOptimizeAdvanceLeavesAnEmptySaleAPaymentIsBoundToOpen) {
    RingLine();
    // The first stop that leaves the payment bound and the sale's record without it.
    size_t stop = 0;
    for (;; ++stop) {
        const CDisk before = ReadDisk(Data);
        ASSERT_EQ(RunStoppedAtFileEvent(stop, [] { return CurrentSale.Finish(kPayCash) ? 0 : 1; }), -1)
            << "the finish ended before any stop left its payment unlinked";
        if (!Paying(0).empty() && Header(0).PaymentCount == 0) break;
        WriteDisk(Data, before);
    }
    ReleaseSaleLock();
    CurrentSale = CSale();
    // Invoice 0 falls behind the last 200, where the advance closes empty sales.
    for (int32_t k = 0; k < kRecentInvoices + 1; ++k) {
        CSale newer;
        ASSERT_GE(newer.NewInvoice(), 0);
    }
    ReleaseSaleLock();
    for (const bool relinked : {false, true}) {
        if (relinked) StartAgain();
        COptSales::Advance();
        const CSaleRecord sale = Header(0);
        EXPECT_EQ(sale.Open, 1) << (relinked ? "relinked" : "in doubt");
        EXPECT_EQ(sale.Paid, 0) << (relinked ? "relinked" : "in doubt");
        COptSales point;
        ASSERT_TRUE(point.Read());
        EXPECT_EQ(point.Record.Point, 0) << "the point never passes the sale";
    }
    EXPECT_EQ(InvoicesFault(), "");
    EXPECT_FLOAT_EQ(Header(0).Balance, -5.0f) << "the open sale shows what was paid";
}

}  // namespace
