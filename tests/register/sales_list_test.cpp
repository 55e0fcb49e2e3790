// The navigation list's rows and filters, the next sale's search, and opening a sale another
// register holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/file.h"
#include "platform/locks.h"
#include "platform/sound.h"
#include "register/sales_list.h"
#include "register_support.h"
#include "sale/sales_io.h"
#include "store/invoices.h"

namespace {

// Runs the navigation list, the search for the next sale and the opening of a sale against an
// invoice file written for each case. MakeInvoices fills the file with finished sales that a
// callback can alter before they are stored, and the cases then look at the returned rows or
// numbers and at CurrentSale. MakeNextSale first stores the open sale in hand, then reuses an
// empty one or makes a new one. Invoice numbers start at 0, so the number of invoices is also the
// number a new sale gets.
class SalesListTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        SetSoundService(&Sounds);
        LocalSet.ListFlags = 0;
        // A closed sale without a number, so that MakeNextSale has nothing to store before it
        // starts its search.
        CurrentSale.Clear();
        CurrentSale.Open = 0;
        CurrentSale.InvoiceNumber = -1;
    }
    void TearDown() override {
        // The lock is released before the base class clears the sale and the program folder. The
        // sound service is unset while Sounds still exists, so no pointer to a destroyed member
        // stays behind.
        ReleaseSaleLock();
        SetSoundService(nullptr);
        RegisterTest::TearDown();
    }
    // Invoices 0 to count - 1, finished unless change leaves them open.
    void MakeInvoices(int count, const std::function<void(CSale&, int)>& change = {}) {
        ReadInvoiceCount(InvoiceCount);  // makes the file
        auto sale = std::make_unique<CSale>();
        for (int n = 0; n < count; ++n) {
            sale->Clear();
            // The returned number equals n only when the file was empty at the start.
            ASSERT_EQ(sale->NewInvoice(), n);
            sale->Open = 0;
            // A total above zero on a closed sale keeps the invoice from being reused. The
            // callback runs after these defaults and before Save, so what it changes reaches the
            // file.
            sale->Total = 10.0f + n;
            if (change) change(*sale, n);
            ASSERT_EQ(sale->Save(), n);
        }
        ReadInvoiceCount(InvoiceCount);
    }
    // Reverses the two defaults of MakeInvoices that stand in the way of reuse.
    static void Empty(CSale& sale) {
        sale.Open = 1;
        sale.Total = 0;
    }
    int Chords() const { return ChordsPlayed(Sounds); }
    CRecordingSoundService Sounds;
};

TEST_F(SalesListTest, ListsTheNewestFiftyOfTheLastFourHundredNewestFirst) {
    // Cashier 5 rang up invoices 0-59; those below 50 are never scanned.
    MakeInvoices(450, [](CSale& s, int n) { s.Cashier = n < 60 ? 5 : 1; });
    std::vector<CSalesListRow> rows;
    ASSERT_TRUE(ReadSalesListRows(rows));
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front().Columns[0], "449");
    EXPECT_EQ(rows.back().Columns[0], "400");
    LocalSet.ListFlags = 0x10;  // only the cashier's sales
    LocalSet.Cashier = 5;
    ASSERT_TRUE(ReadSalesListRows(rows));
    // The scan covers invoices 50 to 449, so of cashier 5's invoices 0 to 59 ten are left.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().Columns[0], "59");
    EXPECT_EQ(rows.back().Columns[0], "50");
}

TEST_F(SalesListTest, RowOfAWaitingSaleAndTheFiltersItPasses) {
    MakeInvoices(3, [](CSale& s, int n) {
        s.Cashier = 3;
        s.Staff = 4;
        s.Register = 2;
        s.SaleTime = CDateTime::Now().DateOnly();  // exactly midnight today
        if (n == 1) {
            s.Open = 1;
            s.Total = 36.71f;
            s.Flags |= kSaleWaiting;
            SetFieldText(s.Name, "Window seat");
        }
    });
    LocalSet.ListFlags = 0x01 | 0x02 | 0x10;  // today, salesperson and cashier
    LocalSet.Cashier = 9;
    std::vector<CSalesListRow> rows;
    ASSERT_TRUE(ReadSalesListRows(rows));
    // Invoices 0 and 2 drop out: their cashier is 3, not 9, and midnight itself does not count as
    // today. Invoice 1 has the same cashier and time, but as a waiting sale it gets past the
    // filters.
    ASSERT_EQ(rows.size(), 1u);
    const auto& c = rows[0].Columns;
    EXPECT_EQ(c[0], "1");
    EXPECT_EQ(c[1], "No");
    EXPECT_EQ(c[2], "36.71");
    EXPECT_EQ(c[3], "W* Window seat");
    EXPECT_EQ(c[6], "2");
    EXPECT_EQ(c[7], "1");
    // A sale stamped a moment after midnight passes the day filter.
    CSale later;
    later.Clear();
    // The day filter wants a time strictly later than midnight, so a small step beyond it is
    // enough, while the equal value further down fails.
    later.SaleTime.Value = CDateTime::Now().DateOnly().Value + 0.001;
    LocalSet.ListFlags = 0x01;
    EXPECT_TRUE(SalesListPasses(later));
    later.SaleTime = CDateTime::Now().DateOnly();
    EXPECT_FALSE(SalesListPasses(later));
}

TEST_F(SalesListTest, NewSaleReusesOnlyAnEmptyUnheldSale) {
    struct Case {
        const char* name;
        std::function<void(CSale&)> change;  // applied to the open invoice 10
        bool reused;
    };
    // Each case puts one kind of content on an otherwise reusable invoice, so a 12 points to that
    // content alone. The last case shows that a total of 0 is not enough when the sale has a line.
    const std::vector<Case> cases = {
        {"empty", [](CSale&) {}, true},
        {"customer", [](CSale& s) { s.Customer = 1; }, false},
        {"waiting", [](CSale& s) { s.Flags |= kSaleWaiting; }, false},
        {"name tag", [](CSale& s) { SetFieldText(s.Name, "Bar"); }, false},
        {"payment", [](CSale& s) { s.PaymentCount = 1; }, false},
        {"lines totalling 0",
         [](CSale& s) {
             s.Items[0].Product = 1;
             s.Items[0].Qty = 1;
             SetFieldText(s.Items[0].ItemNumber, "C100");
             SetFieldText(s.Items[0].Description, "Coffee beans");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round needs a new file, or the numbers would go on from the last round and invoice
        // 10 would not be the one under test. The lock and the current sale of that round are
        // dropped for the same reason.
        std::filesystem::remove(LocalSet.GetFileName("Invoices"));
        ReleaseSaleLock();
        CurrentSale.Clear();
        CurrentSale.Open = 0;
        MakeInvoices(12, [&](CSale& s, int n) {
            if (n != 10) return;
            Empty(s);
            c.change(s);
        });
        EXPECT_EQ(MakeNextSale(), c.reused ? 10 : 12);
        EXPECT_EQ(CurrentSale.InvoiceNumber, c.reused ? 10 : 12);
    }
}

TEST_F(SalesListTest, AnotherRegistersSaleIsNeitherReusedNorOpened) {
    MakeInvoices(12, [](CSale& s, int n) {
        if (n == 10) Empty(s);
    });
    // A second lock object on the same lock file plays the other register. Without its lock the
    // empty invoice 10 would be reused.
    CRecordLocks other;
    ASSERT_TRUE(other.Open(LocalSet.GetDataFolder() + "Invs.lck"));
    ASSERT_TRUE(other.Take(10));
    EXPECT_EQ(MakeNextSale(), 12);
    // Counted just before the refusal, so that only the sound of that call is measured.
    const int chords = Chords();
    EXPECT_FALSE(OpenSaleFromRegister(10));
    EXPECT_EQ(Chords(), chords + 1);
    EXPECT_EQ(CurrentSale.InvoiceNumber, 12);
    EXPECT_TRUE(OpenSaleFromRegister(9));
    EXPECT_EQ(CurrentSale.InvoiceNumber, 9);
}

TEST_F(SalesListTest, AnOpenSaleThatCannotBeStoredStaysCurrent) {
    MakeInvoices(3, [](CSale& s, int n) {
        if (n == 2) Empty(s);
    });
    ASSERT_TRUE(LoadSale(1));
    CurrentSale.Open = 1;
    RingUpSale(CurrentSale);
    // RingUpSale clears the sale and numbers it 41. The loaded number has to be put back, or the
    // sale would not be stored as invoice 1.
    CurrentSale.InvoiceNumber = 1;
    SetSharingRetryBound(50);
    {
        // The block limits how long the file is held: it closes at the brace, and the second
        // MakeNextSale can then store the sale.
        CFile held;  // another register holds the invoices
        ASSERT_TRUE(held.Open(LocalSet.GetFileName("Invoices"), OpenFlags::ReadWrite));
        MessageBoxRecorder boxes;
        EXPECT_EQ(MakeNextSale(), -1);
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{kSaleNotStored});
    }
    EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
    EXPECT_EQ(CurrentSale.Items[0].Product, 1) << "the lines rung up stay";
    // Invoice 2 is open and empty, so it is taken over instead of a new number 3. Reading invoice
    // 1 into another object then checks the file and not the memory.
    EXPECT_EQ(MakeNextSale(), 2);
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(1));
    EXPECT_EQ(stored.Items[0].Product, 1);
}

TEST_F(SalesListTest, OnlyTheNewestHundredAreSearched) {
    MakeInvoices(150, [](CSale& s, int n) {
        // With 150 invoices the newest hundred are 50 to 149, so the empty invoice 40 is passed
        // over.
        if (n == 40) Empty(s);
    });
    EXPECT_EQ(MakeNextSale(), 150);
}

TEST_F(SalesListTest, AHeaderThatCannotBeReadIsReported) {
    MakeInvoices(2);
    CSale sale;
    EXPECT_TRUE(sale.ReadHeader(1));
    // Two invoices have the numbers 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(sale.ReadHeader(2));
    EXPECT_FALSE(sale.ReadHeader(-1));
}

}  // namespace
