// A stop at any write of the bookkeeping's and the receivables' operations (support/power_cut.h):
// on each disk a stop may leave, the next start and then the operation again leave every
// account's balance its ledger's sum, every invoice's stored balance its total less its
// payments, and no money doubled or lost.
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "accounts/acc_auto.h"
#include "accounts/accounts.h"
#include "accounts/auto_deposit.h"
#include "accounts/pay_make.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "sale/sale_info_rows.h"
#include "tender/payments.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payment_work.h"
#include "store/payments.h"
#include "store/sale_record.h"
#include "store/zout.h"
#include "support/accounts_support.h"
#include "support/payments_support.h"
#include "support/power_cut.h"
#include "support/test_support.h"
#include "terms/termtable.h"


namespace {

using Bytes = std::vector<uint8_t>;

// What the next start does.
void Start() {
    FinishStoppedPaymentWork();
    EXPECT_TRUE(SettleAccountBalances());
}

// The operation run once while the files are watched, then stopped at each of its writes: on
// every disk a stop may leave, after the next start and after the operation again, fault finds
// nothing, nor does ended(before, once, after) once the operation ran again (before: the disk
// before the operation; once: the disk the whole operation left). Some stop must leave a fault
// until the start, or the test would show nothing.
void ExpectEveryStopFinished(const std::string& data, const std::function<void()>& operation,
                             const std::function<std::string(const CDisk&)>& fault,
                             const std::function<std::string(const CDisk&, const CDisk&, const CDisk&)>& ended) {
    const CDisk before = ReadDisk(data);
    CDiskJournal journal;
    {
        CWatchedFiles watched(journal);
        operation();
    }
    const CDisk once = ReadDisk(data);
    ASSERT_EQ(fault(once), "");
    int off = 0;
    ForEachStop(before, journal, [&](const CDisk& disk, const std::string& where) {
        if (!fault(disk).empty()) ++off;
        WriteDisk(data, disk);
        MessageBoxRecorder messages;
        Start();
        std::string found = fault(ReadDisk(data));
        EXPECT_EQ(found, "") << where << ", after the start";
        operation();
        const CDisk after = ReadDisk(data);
        found = fault(after) + ended(before, once, after);
        EXPECT_EQ(found, "") << where << ", after the operation again";
        EXPECT_EQ(messages.Texts, std::vector<std::string>{}) << where << ": a stop is no damage to tell of";
        return found.empty();
    });
    EXPECT_GT(off, 0) << "some stop leaves the files disagreeing until the start";
}

// ---- The ledgers ----

class LedgerStopsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUpCheckingAndSavings();
    }

    std::string Fault(const CDisk& disk) const { return LedgerFault(disk, Data); }
    // The entries the disk held before the operation, still where they were.
    std::string LostEntries(const CDisk& before, const CDisk& disk) const {
        for (const char* name : {"Acc001000.tlr", "Acc002000.tlr"}) {
            const Bytes& was = FileOf(before, DataPath(name));
            const Bytes& now = FileOf(disk, DataPath(name));
            if (now.size() < was.size() || !std::equal(was.begin() + 4, was.end(), now.begin() + 4))
                return std::string(name) + " lost an entry";
        }
        return "";
    }
};

TEST_F(LedgerStopsTest, AZOutDepositStoppedAnywhereLeavesEveryAccountOnItsLedger) {
    CZOut zout;
    zout.Recorded[1] = 250;
    zout.Recorded[6] = 75.25f;
    // The Z-out is stored owing its deposits, as a Z-out stores it before it deposits.
    zout.OweDeposits();
    ASSERT_TRUE(zout.Append());
    ExpectEveryStopFinished(
        Data, [&] { EXPECT_EQ(DepositZOutTotals(zout.ZOutNumber), std::vector<int>{}); },
        [&](const CDisk& disk) { return Fault(disk); },
        [&](const CDisk& before, const CDisk&, const CDisk& after) { return LostEntries(before, after); });
}

TEST_F(LedgerStopsTest, AnEditStoppedBeforeItsRecomputeIsSettledAtTheStart) {
    CAccount account;
    ASSERT_TRUE(account.LoadByNumber(1));
    CAccEntry entry;
    ASSERT_TRUE(account.LoadEntryById(entry, 1));
    entry.Amount = 99;
    ASSERT_TRUE(account.UpdateEntry(entry, "N-1", "changed"));
    EXPECT_FALSE(Fault(ReadDisk(Data)).empty());
    Start();
    EXPECT_EQ(Fault(ReadDisk(Data)), "");
    ASSERT_TRUE(account.LoadByNumber(1));
    EXPECT_FLOAT_EQ(account.Balance, 578.5f);
}

// ---- Money on account applied to invoices ----

constexpr uint16_t kAnna = 3;

// Customer 3 owes on invoice 0 (54.00: 50.00 and tax 1 4.00) and invoice 1 (27.00), and has
// 100.00 (payment 0) and 20.00 (payment 1) on account.
class ApplyStopsTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        auto sale = std::make_unique<CSale>();
        const float totals[] = {54, 27};
        for (int32_t n = 0; n < 2; ++n) {
            ASSERT_EQ(sale->NewInvoice(), n);
            sale->Customer = kAnna;
            sale->Subtotal = sale->Taxable1 = totals[n] - 4;
            sale->Tax1 = 4;
            sale->Total = sale->Balance = totals[n];
            sale->PayType = kPayTerms;
            sale->Open = 0;
            ASSERT_EQ(sale->Store(), n);
        }
        for (float amount : {100.0f, 20.0f}) {
            CPaymentRecord p;
            p.CustomerId = kAnna;
            p.PayType = kPayCash;
            p.Amount = amount;
            p.Date = CDateTime::FromParts(2026, 3, 12, 11, 0);
            ASSERT_FALSE(p.Add());
        }
    }

    // The payments as the disk holds them: those counted, each in its own place.
    struct CPaid {
        std::vector<CPaymentRecord> Counted;
    };
    CPaid Payments(const CDisk& disk) const { return {CountedPaymentRecords(FileOf(disk, LocalSet.GetFileName("Payments")))}; }
    // Each invoice's stored balance, link count and payments, and the money on account, as text.
    std::string Summary(const CDisk& disk) const {
        const Bytes& invoices = FileOf(disk, LocalSet.GetFileName("Invoices"));
        const CPaid paid = Payments(disk);
        std::string text;
        for (int32_t n = 0; n < 2; ++n) {
            CSaleRecord sale;
            std::memcpy(static_cast<void*>(&sale), invoices.data() + kInvoicesFile.Offset(n), kSaleHeaderSize);
            text += "invoice " + std::to_string(n) + " owes " + CentsText(sale.Balance) + " of " + CentsText(sale.Total) +
                    " with " + std::to_string(sale.PaymentCount) + " links, paid";
            for (const CPaymentRecord& p : paid.Counted)
                if (p.InvoiceNumber == n && std::fabs(p.Amount) > 0.009) text += " " + CentsText(p.Amount);
            text += "; ";
        }
        text += "on account";
        for (const CPaymentRecord& p : paid.Counted)
            if (p.InvoiceNumber == -1 && p.Applied == 0) text += " " + CentsText(p.Amount);
        return text;
    }
    // Why the disk's invoices are off their payments or money was made or lost; empty when none.
    std::string Fault(const CDisk& disk) const {
        const Bytes& invoices = FileOf(disk, LocalSet.GetFileName("Invoices"));
        const CPaid paid = Payments(disk);
        double money = 0;
        for (const CPaymentRecord& p : paid.Counted) money += p.Amount;
        if (std::fabs(money - 120) >= 0.005 && std::fabs(money - (120 - Deleted)) >= 0.005)
            return "the customer's payments hold " + CentsText(money);
        for (int32_t n = 0; n < 2; ++n) {
            CSaleRecord sale;
            std::memcpy(static_cast<void*>(&sale), invoices.data() + kInvoicesFile.Offset(n), kSaleHeaderSize);
            std::vector<CPaymentRecord> paying;
            for (const CPaymentRecord& p : paid.Counted)
                if (PaysInvoice(p, n)) paying.push_back(p);
            if (std::string fault = InvoicePaymentsFault(n, sale, paying); !fault.empty()) return fault;
        }
        return "";
    }
    double Deleted = 0;  // the money a deletion may have taken away

    // The operation stopped at each of its writes: after the start and the operation again every
    // disk ends as the operation run once leaves it.
    void ExpectEveryStopFinished(const std::function<void()>& operation) {
        ::ExpectEveryStopFinished(
            Data, operation, [&](const CDisk& disk) { return Fault(disk); },
            [&](const CDisk&, const CDisk& once, const CDisk& after) {
                return Summary(after) == Summary(once) ? std::string() : "it ends as " + Summary(after);
            });
    }
};

TEST_F(ApplyStopsTest, ASplitStoppedAnywhereCreditsThePaymentOnce) {
    ExpectEveryStopFinished([] { (void)ApplyPayments(kAnna, {0}, {0, 1}); });
    EXPECT_EQ(Summary(ReadDisk(Data)),
              "invoice 0 owes 0.00 of 54.00 with 1 links, paid 54.00; invoice 1 owes 0.00 of 27.00 with 1 links, paid "
              "27.00; on account 19.00 20.00");
}

TEST_F(ApplyStopsTest, AWholeBindStoppedAnywhereLeavesTheInvoiceOwingWhatItsPaymentsLeave) {
    ExpectEveryStopFinished([] { (void)ApplyPayments(kAnna, {1}, {0}); });
    EXPECT_EQ(Summary(ReadDisk(Data)),
              "invoice 0 owes 34.00 of 54.00 with 1 links, paid 20.00; invoice 1 owes 27.00 of 27.00 with 0 links, "
              "paid; on account 100.00");
}

TEST_F(ApplyStopsTest, ADeletionStoppedAnywhereLeavesTheInvoiceOwingWhatItsPaymentsLeave) {
    (void)ApplyPayments(kAnna, {1}, {0});
    Deleted = 20;
    ExpectEveryStopFinished([] {
        CPayment shown;
        if (shown.Load(1) && shown.PaymentNumber == 1) (void)DeletePaymentAndRelink(shown, "held");
    });
    EXPECT_EQ(Summary(ReadDisk(Data)),
              "invoice 0 owes 54.00 of 54.00 with 0 links, paid; invoice 1 owes 27.00 of 27.00 with 0 links, paid; on "
              "account 100.00");
}

TEST_F(ApplyStopsTest, AMoveOffTheInvoiceStoppedAnywhereLeavesTheInvoiceOwingItAgain) {
    (void)ApplyPayments(kAnna, {1}, {0});
    ExpectEveryStopFinished([] { (void)MovePaymentToUnused(1, 0); });
    EXPECT_EQ(Summary(ReadDisk(Data)),
              "invoice 0 owes 54.00 of 54.00 with 0 links, paid; invoice 1 owes 27.00 of 27.00 with 0 links, paid; on "
              "account 100.00 20.00");
}

// ---- Registers killed at random ----

// Every payment bound to an invoice back on account.
void MoveEveryPartBack() {
    std::vector<std::pair<int32_t, int32_t>> bound;
    {
        CPaymentFile file;
        if (file.Open(OpenFlags::ReadShared) != 0) return;
        CPaymentRecord p;
        for (int32_t n = 0; n < file.Count() && file.Read(n, p); ++n)
            if (p.PaymentNumber == n && p.InvoiceNumber >= 0 && std::fabs(p.Amount) > 0.009) bound.push_back({n, p.InvoiceNumber});
    }
    for (const auto& [n, invoice] : bound) (void)MovePaymentToUnused(n, invoice);
}

// A register doing work over and over until it is stopped dead.
std::function<void()> OverAndOver(std::function<void()> work) {
    return [work] {
        MessageBoxRecorder quiet;
        for (;;) work();
    };
}

// A moment a few milliseconds in, in microseconds.
unsigned KillMoment(unsigned seed) { return static_cast<unsigned>(2000 + std::mt19937(seed)() % 40000); }

TEST_F(ApplyStopsTest, RegistersKilledAtRandomLeaveEveryStoreAgreeing) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    SetUpCheckingAndSavings();
    CZOut zout;
    zout.Recorded[1] = 250;
    zout.Recorded[6] = 75.25f;
    for (unsigned round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        (void)RunKilledTogether(
            {
                OverAndOver([&] {
                    CZOut owing = zout;
                    owing.OweDeposits();
                    if (owing.Append()) (void)DepositZOutTotals(owing.ZOutNumber);
                }),
                OverAndOver([] {
                    (void)ApplyPayments(kAnna, {0}, {0, 1});
                    MoveEveryPartBack();
                }),
                OverAndOver([] {
                    (void)ApplyPayments(kAnna, {1}, {1});
                    MoveEveryPartBack();
                }),
            },
            {KillMoment(round * 3 + 1), KillMoment(round * 3 + 2), KillMoment(round * 3 + 3)});
        MessageBoxRecorder messages;
        Start();
        const CDisk disk = ReadDisk(Data);
        ASSERT_EQ(LedgerFault(disk, Data), "");
        ASSERT_EQ(Fault(disk), "");
        EXPECT_EQ(messages.Texts, std::vector<std::string>{});
    }
}

}  // namespace
