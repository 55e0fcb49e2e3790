// A Z-out counted once: stopped at any write, the next start and the next Z-out leave each
// payment of the drawer in one stored Z-out and each deposit in its ledger once; a payment of
// the Z-out's own second belongs to one period; the printout shows the stored period.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "recon_fixture.h"
#include "support/power_cut.h"

namespace {

// A date of a packed record, by value.
double When(CDateTime date) { return date.Value; }

class ZOutCommitTest : public ReconTest {
protected:
    void SetUp() override {
        ReconTest::SetUp();
        ChooseDepositAccounts();
        LocalSet.Save();  // what the next start reads
    }

    // What a start reads: this register's settings as the disk has them.
    bool ReadSettings() const {
        const std::vector<uint8_t> stored = ReadBytes(Root + "LocalFileNames.plf");
        if (stored.size() != sizeof(CLocalSet)) return false;
        std::memcpy(static_cast<void*>(&LocalSet), stored.data(), sizeof(CLocalSet));
        ReadInvoiceCount(InvoiceCount);
        return true;
    }

    // A Z-out window as it opens: its period's first sale and recorded payments.
    static void Open(CRecon& recon) {
        recon.ZOutMode = true;
        recon.FirstSale = recon.GetPeriodStart();
        CDateTime from, to;
        recon.GetPeriod(from, to);
        recon.LoadRecorded(from, to);
    }
    // OK of a Z-out window opened and closed at now, without the window.
    static bool ZOutAt(CDateTime now) {
        CRecon recon;
        Open(recon);
        return recon.StoreZOut(now);
    }

    // This register's stored Z-outs after the fixture's.
    static std::vector<CZOut> Taken() {
        std::vector<CZOut> taken;
        for (const CZOut& z : ReadZOuts())
            if (z.Drawer == 1 && z.ZOutNumber > 2) taken.push_back(z);
        return taken;
    }

    // The ledger's entries as (memo, amount).
    static std::vector<std::pair<std::string, float>> Ledger(uint16_t number) {
        CAccount account;
        EXPECT_TRUE(account.LoadByNumber(number));
        std::vector<CAccEntry> entries;
        EXPECT_TRUE(ReadLedgerEntries(account, entries));
        std::vector<std::pair<std::string, float>> found;
        for (const CAccEntry& e : entries) found.emplace_back(AccMemoText(e.MemoIndex), e.Amount);
        return found;
    }
};

TEST_F(ZOutCommitTest, AZOutStoppedAtAnyWriteIsCountedAndDepositedOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const CDateTime next = March(3, 19, 30);
    const size_t events = StopAtEachFileEvent({Root, Data}, [this] {
        MessageBoxRecorder boxes(IDOK);
        return ReadSettings() && ZOutAt(ReconFixtureNow()) && boxes.Texts.empty() ? 0 : 1;
    }, [&](size_t stop) {
        SCOPED_TRACE("stopped at file event " + std::to_string(stop));
        ASSERT_TRUE(ReadSettings());
        CompleteStoppedZOuts();  // the next start
        ASSERT_TRUE(ZOutAt(next));

        // One Z-out of the period or two in a row, together holding each payment once.
        const std::vector<CZOut> taken = Taken();
        ASSERT_TRUE(taken.size() == 1 || taken.size() == 2) << taken.size() << " Z-outs";
        EXPECT_EQ(When(taken.front().PeriodStart), When(March(2, 18)));
        EXPECT_EQ(taken.front().DrawerOpenings, 4);
        if (taken.size() == 2) {
            EXPECT_EQ(When(taken[0].PeriodEnd), When(ReconFixtureNow()));
            EXPECT_EQ(When(taken[1].PeriodStart), When(ReconFixtureNow()));
            EXPECT_EQ(taken[1].DrawerOpenings, 0);
        }
        EXPECT_EQ(When(taken.back().PeriodEnd), When(next));
        float recorded[kZOutPaymentTypes] = {};
        for (const CZOut& z : taken) {
            EXPECT_EQ(z.DepositsDue, 0) << "Z-out " << z.ZOutNumber << " still owes deposits";
            for (int type = 0; type < kZOutPaymentTypes; ++type) recorded[type] += z.Recorded[type];
        }
        const struct {
            int type;
            float amount;
        } kOnce[] = {{1, 66.00f}, {2, 44.00f}, {6, 33.00f}, {10, 11.00f}, {12, 8.00f}, {15, -20.00f}};
        for (const auto& c : kOnce) EXPECT_FLOAT_EQ(recorded[c.type], c.amount) << "pay type " << c.type;

        using Entries = std::vector<std::pair<std::string, float>>;
        EXPECT_EQ(Ledger(3), (Entries{{"Auto Deposit Kontant", 66.00f}, {"Auto Deposit Check", 11.00f}}));
        EXPECT_EQ(Ledger(4), (Entries{{"Auto Deposit VISA", 33.00f}}));
        EXPECT_EQ(When(LocalSet.LastZOutTime), When(next));
        EXPECT_EQ(LocalSet.DrawerOpenCount, 0);
    });
    EXPECT_GT(events, 10u);
}

// The next period starts at the Z-out's time: a payment of that second is the next one's, and
// one taken after the window counted but before OK is this one's.
TEST_F(ZOutCommitTest, APaymentBelongsToExactlyOnePeriod) {
    CRecon recon;
    Open(recon);
    Pay(1, 1, 7.00f, 20, March(3, 18, 40));
    Pay(1, 1, 5.00f, 21, March(3, 18, 45));
    ASSERT_TRUE(recon.StoreZOut(March(3, 18, 45)));
    ASSERT_TRUE(ZOutAt(March(3, 19)));
    const std::vector<CZOut> taken = Taken();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_FLOAT_EQ(+taken[0].Recorded[1], 66.00f + 7.00f);
    EXPECT_NEAR(+taken[0].Total, 178.50f + 7.00f, 0.001);
    EXPECT_FLOAT_EQ(+taken[1].Recorded[1], 5.00f);
    EXPECT_NEAR(+taken[1].Total, 5.00f, 0.001);
}

// After OK the register's period has moved on; the printout still shows the Z-out's own.
TEST_F(ZOutCommitTest, TheReportOfAStoredZOutShowsItsOwnPeriodAndDrawerOpenings) {
    Options(false, false, false, true);
    CRecon recon;
    Open(recon);
    ASSERT_TRUE(recon.StoreZOut(March(3, 18, 45)));
    EXPECT_EQ(LocalSet.DrawerOpenCount, 0);
    EXPECT_EQ(When(LocalSet.LastZOutTime), When(March(3, 18, 45)));
    std::string heading, body;
    recon.BuildText(heading, body);
    EXPECT_NE(heading.find("\r\nDrawer #1 Z-Out# 3\r\nFrom: 3/2/2026, 6:00 PM\r\nto:   3/3/2026, 6:45 PM"),
              std::string::npos) << heading;
    EXPECT_TRUE(HasLine(body, "Taxed Subtotal       155.00")) << body;
    EXPECT_EQ(body.substr(body.size() - 30), "\r\nDrawer Opened            4\r\n");
}

}  // namespace
