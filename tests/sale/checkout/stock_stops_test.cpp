// A stop at any write of what moves a sale's stock: the finish of a sale of several lines (one
// sent to the kitchen before, one new since the last save, one sold from a case), the kitchen's
// send and a quantity change that take a line's stock at once, the delete of a sent line and the
// void of a finished sale that give it back. Every disk a stop may leave is put back, the
// register starts again and the operation runs again. After the start, and again after the
// operation, each product's stock is its first stock less what the stored sales' lines hold
// taken; after the operation every line it covers holds its whole quantity taken (or none, where
// it gives stock back), so the stock moved by the sale's quantities once. Then registers doing
// all of these together, killed at random moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "checkout_support.h"
#include "platform/text.h"
#include "sale/line_edits.h"
#include "sale/lines.h"
#include "sale/sale_changes.h"
#include "sale/stock_updates.h"
#include "store/invoices.h"
#include "store/stock_journal.h"
#include "support/power_cut.h"
#include "tender/giftcards.h"

namespace {

constexpr float kCanPerCase = 12;

// Units of stock by what they are counted as: a can counts as one, a case as its cans.
using CUnits = std::map<std::string, double>;

class StockStopTest : public CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        ASSERT_EQ(ChangeHead([](CHead& head) { head.ShowChangeWindow = 0; }), 0);
        Tea = AddProduct("TEA", [](CProduct& p) {
            SetFieldText(p.Description, "Tea");
            p.Prices[0] = 3.00f;
            p.Stock = 20;
            p.AvgCost = 1.25f;
        });
        Cases = AddProduct("CASE", [](CProduct& p) {
            SetFieldText(p.Description, "Case of cans");
            p.Stock = 2;
        });
        Can = AddProduct("CAN", [this](CProduct& p) {
            SetFieldText(p.Description, "Can");
            p.Prices[0] = 1.50f;
            p.Stock = 1;
            p.Options3 = kProductCase;
            p.Parts[0] = Cases;
            p.PartQtys[0] = kCanPerCase;
        });
        First = OnFile();
    }

    std::string CountedAs(uint16_t product) const {
        if (product == Mug) return "mugs";
        if (product == Tea) return "tea";
        if (product == Can || product == Cases) return "cans";
        return "product " + std::to_string(product);
    }
    double UnitsOf(uint16_t product, double qty) const { return product == Cases ? qty * kCanPerCase : qty; }

    // The stock the product file holds.
    CUnits OnFile() const {
        const std::vector<uint8_t> bytes = ReadBytes(DataPath("Prod.tlr"));
        CUnits units;
        for (size_t at = 0; at + sizeof(CProduct) <= bytes.size(); at += sizeof(CProduct)) {
            const uint16_t number = ValueAt<uint16_t>(bytes, at + offsetof(CProduct, ProductNumber));
            if (number == 0) continue;
            units[CountedAs(number)] += UnitsOf(number, ValueAt<float>(bytes, at + offsetof(CProduct, Stock)));
        }
        return units;
    }
    // What the stored sales' lines hold taken; whole, when given, says whether every line of a
    // stored sale holds its whole quantity taken (or, for a voided sale, that nothing is).
    CUnits Taken(bool* whole = nullptr) const {
        CUnits taken;
        int32_t count = 0;
        ReadInvoiceCount(count);
        auto sale = std::make_unique<CSaleRecord>();
        for (int32_t n = 0; n < count; ++n) {
            if (!sale->ReadInvoice(n)) ADD_FAILURE() << "invoice " << n << " cannot be read";
            for (const CSaleItem& line : sale->Items) {
                if (line.Product == 0) continue;
                taken[CountedAs(line.Product)] += UnitsOf(line.Product, line.QtyTaken);
                if (whole && line.QtyTaken != line.Qty - line.QtyBackordered) *whole = false;
            }
        }
        return taken;
    }
    // Why the stock is not the first stock less what the stored sales hold taken; empty when it is.
    std::string Fault() const {
        const CUnits stock = OnFile(), taken = Taken();
        std::string fault;
        for (const auto& [what, first] : First) {
            const auto took = taken.find(what);
            const double want = first - (took == taken.end() ? 0 : took->second);
            const double has = stock.count(what) ? stock.at(what) : 0;
            if (std::fabs(has - want) > 1e-4)
                fault += what + ": " + std::to_string(has) + " in stock, the sales say " + std::to_string(want) + "; ";
        }
        return fault;
    }

    // A stop leaves disk; the register starts again on it as the program does.
    void StartAgainOn(const CDisk& disk) {
        WriteDisk(Data, disk);
        ReleaseSaleLock();
        ResetGiftCardMarking();
        CurrentSale = CSale();
        ForgetProducts();
        ASSERT_EQ(LoadProducts(), "");
        (void)FinishStoppedStockChange();
        MendGiftCards();
        ReadInvoiceCount(InvoiceCount);
    }

    // Runs operation watched; then for every disk a stop in it may leave (each different one
    // once) starts again, checks the stock, runs again and checks it again. done, after the run
    // again, says why the lines it covers are not as the operation leaves them, or "".
    void ExpectEveryStopSound(const std::function<void()>& operation, const std::function<void()>& again,
                              const std::function<std::string()>& done) {
        ASSERT_EQ(Fault(), "") << "before the operation";
        const CDisk before = ReadDisk(Data);
        CDiskJournal journal;
        {
            CWatchedFiles watched(journal);
            operation();
        }
        ASSERT_FALSE(HasFailure());
        ProductFlushes = 0;
        for (const CDiskJournal::CEvent& event : journal.Events)
            if (event.What == CDiskJournal::CEvent::Flush && event.Path == DataPath("Prod.tlr")) ++ProductFlushes;
        ASSERT_EQ(Fault(), "") << "after the operation";
        ASSERT_EQ(done(), "") << "after the operation";
        // The change waits in the journal's chain, made whole, until its products are on the disk.
        size_t end = 0;
        const std::vector<CStockJournal> chain = DecodeStockJournals(ReadText(DataPath("Stock.jnl")), end);
        EXPECT_TRUE(!chain.empty() && chain.back().Done) << "the change is made whole";
        const CDisk after = ReadDisk(Data);
        std::set<CDisk> tried;
        size_t stops = 0;
        ForEachStop(before, journal, [&](const CDisk& disk, const std::string& where) {
            if (!tried.insert(disk).second) return true;
            ++stops;
            StartAgainOn(disk);
            const std::string started = Fault();
            EXPECT_EQ(started, "") << where << ", then started";
            if (!started.empty()) return false;
            again();
            const std::string fault = Fault() + done();
            EXPECT_EQ(fault, "") << where << ", then done again";
            return fault.empty() && !HasFailure();
        });
        EXPECT_GT(stops, 10u);
        WriteDisk(Data, after);
        StartAgainOn(after);
    }

    // Why the stored sale n's lines do not all hold their whole quantities taken.
    std::string WhollyTaken(int32_t n) const {
        CSaleRecord stored;
        if (!stored.ReadInvoice(n)) return "invoice " + std::to_string(n) + " cannot be read";
        for (int slot = 0; slot < kSaleItems; ++slot) {
            const CSaleItem& line = stored.Items[slot];
            if (line.Product != 0 && line.QtyTaken != line.Qty - line.QtyBackordered)
                return "line " + std::to_string(slot) + " holds " + std::to_string(line.QtyTaken) + " of " +
                       std::to_string(line.Qty) + " taken";
        }
        return "";
    }

    // Invoice n open with the tea of line 0 sent to the kitchen (one of it taken and stored),
    // the mugs of line 1 and the cans of line 2 rung up and saved, nothing of them taken.
    int32_t OpenSaleWithATakenLine() {
        CurrentSale = CSale();
        const int32_t n = CurrentSale.NewInvoice();
        EXPECT_TRUE(LoadSale(n));
        Ring(0, Tea, "TEA", 1, 3.00f);
        EXPECT_TRUE(UpdateStock(CurrentSale));
        Ring(1, Mug, "Mug", 2, 12.50f);
        Ring(2, Can, "CAN", 3, 1.50f);
        EXPECT_GE(CurrentSale.Save(), 0);
        return n;
    }
    // Finishes the stored sale n again when a stop left it open.
    void FinishAgain(int32_t n) {
        CSale stored;
        ASSERT_TRUE(stored.ReadInvoice(n));
        if (!stored.IsOpen()) return;
        ASSERT_TRUE(LoadSale(n));
        ASSERT_TRUE(CurrentSale.Finish(1));
    }

    uint16_t Tea = 0, Cases = 0, Can = 0;
    CUnits First;
    size_t ProductFlushes = 0;  // of the last operation watched
    MessageBoxRecorder Boxes;
};

TEST_F(StockStopTest, AFinishTakesEachLinesStockOnceWhereverItStops) {
    const int32_t n = OpenSaleWithATakenLine();
    // Two more tea since the kitchen's send, and a line of mugs the disk has not seen yet.
    CurrentSale.Items[0].Qty = 3;
    Ring(3, Mug, "Mug", 1, 12.50f);
    ExpectEveryStopSound([&] { ASSERT_TRUE(CurrentSale.Finish(1)); }, [&] { FinishAgain(n); },
                         [&] { return WhollyTaken(n); });
    // The last start was on the finished sale: its quantities left stock once, a case opened.
    EXPECT_EQ(Taken(), (CUnits{{"tea", 3}, {"mugs", 3}, {"cans", 3}}));
    CUnits left = First;
    left["tea"] -= 3;
    left["mugs"] -= 3;
    left["cans"] -= 3;
    EXPECT_EQ(OnFile(), left);
    CProduct can, cases;
    ASSERT_TRUE(can.ReadByNumber(Can));
    ASSERT_TRUE(cases.ReadByNumber(Cases));
    EXPECT_FLOAT_EQ(can.Stock, 10);
    EXPECT_FLOAT_EQ(cases.Stock, 1);
}

TEST_F(StockStopTest, ChangesWhoseProductsAreNotOnTheDiskYetAreMadeAgainWhereverTheyStop) {
    const int32_t n = OpenSaleWithATakenLine();
    CurrentSale.Items[0].Qty = 3;
    ExpectEveryStopSound(
        [&] {
            ASSERT_TRUE(UpdateStock(CurrentSale));  // the kitchen's send
            AddItemQty(CurrentSale, 1, 1);           // one mug more
            UpdateItemStock(CurrentSale, 1);
            ASSERT_TRUE(CurrentSale.Finish(1));
        },
        [&] { FinishAgain(n); }, [&] { return WhollyTaken(n); });
    EXPECT_EQ(ProductFlushes, 0u) << "the products wait in the journal";
    EXPECT_EQ(Taken(), (CUnits{{"tea", 3}, {"mugs", 3}, {"cans", 3}}));
}

TEST_F(StockStopTest, TheChainEndsWhenItsProductsReachTheDisk) {
    const auto chainLength = [this] {
        size_t end = 0;
        return DecodeStockJournals(ReadText(DataPath("Stock.jnl")), end).size();
    };
    // A full chain: its products go to the disk and the next change begins a chain of its own.
    size_t longest = 0;
    bool begunAgain = false;
    for (int sale = 0; sale < 40; ++sale) {
        CurrentSale = CSale();
        ASSERT_TRUE(LoadSale(CurrentSale.NewInvoice()));
        Ring(0, Tea, "TEA", 1, 3.00f);
        ASSERT_TRUE(CurrentSale.Finish(1));
        const size_t length = chainLength();
        begunAgain = begunAgain || (sale > 0 && length == 1);
        longest = std::max(longest, length);
    }
    EXPECT_TRUE(begunAgain);
    EXPECT_LE(longest, 32u);
    // Any other write of the products takes them to the disk: the chain goes.
    const CDisk before = ReadDisk(Data);
    CDiskJournal journal;
    {
        CWatchedFiles watched(journal);
        ChangeStored(Mug, [](CProduct& p) { p.Prices[0] = 13.00f; });
    }
    EXPECT_EQ(FileSize(DataPath("Stock.jnl")), 0);
    bool flushed = false;
    for (const CDiskJournal::CEvent& event : journal.Events)
        flushed = flushed || (event.What == CDiskJournal::CEvent::Flush && event.Path == DataPath("Prod.tlr"));
    EXPECT_TRUE(flushed);
    EXPECT_EQ(Fault(), "");
}

TEST_F(StockStopTest, StockTakenAtOnceByTheRegisterIsTakenOnceWhereverItStops) {
    struct Case {
        const char* name;
        std::function<void()> take;
        int lines;  // the lines it takes, from the first
    };
    const Case cases[] = {
        {"the kitchen's send", [] { ASSERT_TRUE(UpdateStock(CurrentSale)); }, kSaleItems},
        // The tea's quantity raised at the register and its tree's stock taken at once.
        {"a line's quantity", [] { UpdateItemStock(CurrentSale, 0); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t n = OpenSaleWithATakenLine();
        const int lines = c.lines;
        AddItemQty(CurrentSale, 0, 2);
        ASSERT_GE(CurrentSale.Save(), 0);
        ExpectEveryStopSound(c.take,
                             [&] {
                                 ASSERT_TRUE(LoadSale(n));
                                 c.take();
                             },
                             [&]() -> std::string {
                                 CSaleRecord stored;
                                 if (!stored.ReadInvoice(n)) return "the sale cannot be read";
                                 for (int slot = 0; slot < lines; ++slot) {
                                     const CSaleItem& line = stored.Items[slot];
                                     if (line.Product != 0 && line.QtyTaken != line.Qty)
                                         return "line " + std::to_string(slot) + " is not taken whole";
                                 }
                                 return "";
                             });
        if (HasFailure()) return;
    }
}

TEST_F(StockStopTest, ADeletedSentLineGivesItsStockBackOnceWhereverItStops) {
    const int32_t n = OpenSaleWithATakenLine();
    ASSERT_TRUE(UpdateStock(CurrentSale));  // the whole order sent
    // The kitchen's line goes when its stock is back; the delete is asked again where it is still there.
    const auto deleteTea = [] {
        if (FieldText(CurrentSale.Items[0].ItemNumber) == "TEA") {
            ASSERT_TRUE(DeleteLineWithStock(CurrentSale, 0, CCorrectionPrinter()));
        }
        ASSERT_GE(CurrentSale.Save(), 0);
    };
    ExpectEveryStopSound(deleteTea,
                         [&] {
                             ASSERT_TRUE(LoadSale(n));
                             deleteTea();
                         },
                         [&]() -> std::string {
                             CSaleRecord stored;
                             if (!stored.ReadInvoice(n)) return "the sale cannot be read";
                             if (FieldText(stored.Items[0].ItemNumber) == "TEA") return "the tea is still there";
                             return "";
                         });
    EXPECT_EQ(Taken(), (CUnits{{"mugs", 2}, {"cans", 3}}));
}

TEST_F(StockStopTest, AVoidGivesTheSalesStockBackOnceWhereverItStops) {
    const int32_t n = OpenSaleWithATakenLine();
    ASSERT_TRUE(CurrentSale.Finish(1));
    ExpectEveryStopSound([&] { ASSERT_TRUE(VoidSale(CurrentSale)); },
                         [&] {
                             // Voided, or open again with its stock back and its payments: cleared.
                             CSale stored;
                             ASSERT_TRUE(stored.ReadInvoice(n));
                             if (stored.VoidFlags & kSaleVoided) return;
                             // Still finished: none of its stock went back.
                             if (!stored.IsOpen()) {
                                 EXPECT_EQ(WhollyTaken(n), "");
                             }
                             ASSERT_TRUE(LoadSale(n));
                             if (CurrentSale.IsOpen()) ClearSaleKeepingPayments(CurrentSale);
                             else ASSERT_TRUE(VoidSale(CurrentSale));
                         },
                         [&]() -> std::string {
                             for (const auto& [what, taken] : Taken())
                                 if (taken != 0) return "the sale still holds " + what;
                             return "";
                         });
    EXPECT_EQ(OnFile(), First);
}

TEST_F(StockStopTest, AStoppedChangeIsMadeByTheNextHoldOfTheProductsOnAnyRegister) {
    const int32_t n = OpenSaleWithATakenLine();
    const CDisk before = ReadDisk(Data);
    CDiskJournal journal;
    {
        CWatchedFiles watched(journal);
        ASSERT_TRUE(CurrentSale.Finish(1));
    }
    // The cut before the invoice record is flushed, with the products written but not the lines'
    // taken quantities: the stock is taken, the stored open sale's lines do not say so.
    size_t cut = journal.Events.size();
    while (cut > 0 && !(journal.Events[cut - 1].What == CDiskJournal::CEvent::Flush &&
                        journal.Events[cut - 1].Path == DataPath("Invs.tlr")))
        --cut;
    ASSERT_GT(cut, 0u);
    CDisk disk = DiskAtCut(before, journal.Events, cut - 1, {DataPath("Prod.tlr"), DataPath("ProdIdx.tlr")});
    ASSERT_NE(disk.at(DataPath("Prod.tlr")), before.at(DataPath("Prod.tlr")));
    WriteDisk(Data, disk);
    ReleaseSaleLock();
    CurrentSale = CSale();
    ForgetProducts();
    ASSERT_EQ(LoadProducts(), "");
    ASSERT_GT(FileSize(DataPath("Stock.jnl")), 0);
    // Another register's first hold of the products makes the change before its own.
    ASSERT_TRUE(AdjustProductStock("TEA", 1));
    EXPECT_EQ(FileSize(DataPath("Stock.jnl")), 0);
    First["tea"] -= 1;
    EXPECT_EQ(Fault(), "");
    ASSERT_EQ(Boxes.Texts.size(), 1u);
    EXPECT_EQ(Boxes.Texts[0], StockChangeFinishedText("the stock of invoice " + std::to_string(n), {}));
    FinishAgain(n);
    EXPECT_EQ(Fault(), "");
    EXPECT_EQ(WhollyTaken(n), "");
}

// One register's day in a child process: sales sent to the kitchen and finished, lines deleted
// and sales voided at random, until killed.
[[noreturn]] void WorkUntilKilled(uint32_t seed, const std::vector<uint16_t>& products) {
    std::mt19937 random(seed);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (;;) {
        const size_t what = pick(10);
        if (what < 6) {
            CurrentSale = CSale();
            const int32_t n = CurrentSale.NewInvoice();
            if (n < 0 || !LoadSale(n)) continue;
            for (int slot = 0; slot < 3; ++slot) {
                CSaleItem& line = CurrentSale.Items[slot];
                line.Clear();
                line.Product = products[pick(products.size())];
                line.Qty = static_cast<float>(1 + pick(3));
                line.Price = 2;
                SetFieldText(line.ItemNumber, "ITEM");
            }
            CurrentSale.CalcTotals();
            if (pick(2) == 0) (void)UpdateStock(CurrentSale);
            if (pick(3) == 0) (void)DeleteLineWithStock(CurrentSale, 0, CCorrectionPrinter());
            (void)CurrentSale.Finish(1);
        } else {
            int32_t count = 0;
            ReadInvoiceCount(count);
            if (count == 0 || !LoadSale(static_cast<int32_t>(pick(static_cast<size_t>(count))))) continue;
            if (!CurrentSale.TryLock() || (CurrentSale.VoidFlags & kSaleVoided)) continue;
            if (CurrentSale.IsOpen()) (void)CurrentSale.Finish(1);
            else (void)VoidSale(CurrentSale);
        }
    }
}

TEST_F(StockStopTest, RegistersKilledAtRandomLeaveTheStockAsTheSalesSay) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    ASSERT_EQ(WhyForkingIsUnsafe(), "");
    CurrentSale = CSale();
    KillRegistersAtRandom(20260105, 12, [&](uint32_t seed) { WorkUntilKilled(seed, {Mug, Tea, Can}); },
                          [&](int round) {
                              // Every register starts again.
                              ReleaseSaleLock();
                              ForgetProducts();
                              ASSERT_EQ(LoadProducts(), "");
                              (void)FinishStoppedStockChange();
                              ASSERT_EQ(Fault(), "") << "round " << round;
                          });
    int32_t count = 0;
    ReadInvoiceCount(count);
    EXPECT_GT(count, 12) << "the registers finished sales";
}

}  // namespace
