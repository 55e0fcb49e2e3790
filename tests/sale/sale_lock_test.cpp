#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "sale/sale.h"
#include "sale/sales_io.h"
#include "sale/stale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "support/test_support.h"

namespace {

CDateTime Yesterday() { return CDateTime{CDateTime::Now().DateOnly().Value - 1 + 0.5, CDateTime::valid}; }

// A register in a process of its own, told what to do through a pipe: each byte it reads is
// an invoice to make its current sale; it answers each with a byte once the sale is loaded.
class CRegisterProcess {
public:
    CRegisterProcess() {
        if (pipe(ToChild) != 0 || pipe(FromChild) != 0) return;
        if (const std::string why = WhyForkingIsUnsafe(); !why.empty()) {
            ADD_FAILURE() << why;
            return;
        }
        Pid = fork();
        if (Pid == 0) {
            MessageBoxRecorder boxes;
            char n = 0;
            while (read(ToChild[0], &n, 1) == 1) {
                char done = LoadSale(n) ? 1 : 0;
                if (write(FromChild[1], &done, 1) != 1) break;
            }
            _exit(0);
        }
    }
    ~CRegisterProcess() {
        if (Pid > 0) Kill();
    }
    bool Load(char n) {
        char done = 0;
        return write(ToChild[1], &n, 1) == 1 && read(FromChild[0], &done, 1) == 1 && done == 1;
    }
    void Kill() {
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
        Pid = 0;
    }

private:
    int ToChild[2] = {-1, -1};
    int FromChild[2] = {-1, -1};
    pid_t Pid = 0;
};

class SaleLockTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        ReleaseSaleLock();
        // Ten empty open sales of yesterday.
        for (int k = 0; k < 10; ++k) {
            CSale sale;
            ASSERT_EQ(sale.NewInvoice(), k);
            sale.SaleTime = Yesterday();
            ASSERT_EQ(sale.Save(), k);
        }
    }
    void TearDown() override {
        ReleaseSaleLock();
        SaleStoreTest::TearDown();
    }
    static CSale Stored(int32_t n) {
        CSale sale;
        EXPECT_TRUE(sale.ReadInvoice(n));
        return sale;
    }
    static CSale Numbered(int32_t n) {
        CSale sale;
        sale.InvoiceNumber = n;
        return sale;
    }
};

TEST_F(SaleLockTest, TwoRegistersNeverHoldOneSaleAndADeadOneLetsGo) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    CRegisterProcess a;
    ASSERT_TRUE(a.Load(7));

    // B, this process: 7 is A's.
    EXPECT_TRUE(Numbered(7).IsLockedElsewhere());
    EXPECT_FALSE(Numbered(7).TryLock());
    EXPECT_FALSE(Numbered(6).IsLockedElsewhere());
    ClearStaleEmptySales();
    CloseStaleEmptySales();
    const CSale seven = Stored(7);
    EXPECT_TRUE(seven.IsOpen());
    EXPECT_DOUBLE_EQ(seven.SaleTime.Value, Yesterday().Value);
    // The others were cleared to today's empty sales.
    EXPECT_TRUE(Stored(6).IsOpen());
    EXPECT_GT(Stored(6).SaleTime.Value, Yesterday().Value);

    // A moves on: 7 is free, 8 is A's.
    ASSERT_TRUE(a.Load(8));
    EXPECT_TRUE(Numbered(7).TryLock());
    EXPECT_FALSE(Numbered(8).TryLock());
    EXPECT_TRUE(Numbered(8).IsLockedElsewhere());

    a.Kill();
    EXPECT_FALSE(Numbered(8).IsLockedElsewhere());
    EXPECT_TRUE(Numbered(8).TryLock());
    // One lock a register: taking 8 let 7 go.
    CRegisterProcess c;
    EXPECT_TRUE(c.Load(7));
    EXPECT_TRUE(Numbered(7).IsLockedElsewhere());
}

TEST_F(SaleLockTest, MakingASaleCurrentMovesTheRegistersLock) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    MessageBoxRecorder boxes;
    ASSERT_TRUE(LoadSale(3));
    EXPECT_TRUE(CurrentSale.TryLock());
    EXPECT_FALSE(CurrentSale.IsLockedElsewhere());
    const int32_t next = StartNewSale();
    ASSERT_EQ(next, 10);
    // In a second register, the new sale is held and the old one free.
    EXPECT_EQ(RunInChild([] {
                  int fails = 0;
                  fails += Numbered(10).TryLock() ? 1 : 0;
                  fails += Numbered(3).TryLock() ? 0 : 1;
                  return fails;
              }),
              0);
}

}  // namespace
