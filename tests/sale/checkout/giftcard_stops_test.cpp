// A stop at any write of what moves a gift card's money together with a sale or a payment: the
// finish that sells one card and reloads another, a gift card payment, the delete that gives one
// back, and the void of a sale that sold cards and was paid by one. Every disk a stop may leave is
// put back, the register starts again and the operation runs again. After the start and again
// after the operation, every card holds what the finished stored sales loaded onto it less what
// the standing gift card payments took, as before the operation, and carries no mark. Then
// registers doing all of these together, killed at random moments.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "checkout_support.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/giftcards.h"
#include "sale/prices.h"
#include "sale/sale_changes.h"
#include "store/invoices.h"
#include "store/payments.h"
#include "support/power_cut.h"
#include "tender/giftcards.h"
#include "tender/payments.h"

namespace {

// A card's price and balance less what the stored records give it, in cents.
struct CCardLevel {
    int64_t Price = 0;
    int64_t Balance = 0;
    bool Marked = false;
    bool operator==(const CCardLevel&) const = default;
};
using CCardLevels = std::map<std::string, CCardLevel>;

int64_t InCents(double amount) { return std::llround(amount * 100); }

class GiftCardStopTest : public CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        SetCardService(nullptr);  // the gift card file itself
        ASSERT_EQ(ChangeHead([](CHead& head) { head.ShowChangeWindow = 0; }), 0);
        ASSERT_TRUE(LoadSale(0));
    }

    // Every card by number: its figures less the loads of the finished stored sales' loaded
    // lines, its balance plus what the standing gift card payments took.
    static CCardLevels Levels() {
        std::map<uint16_t, double> loads;
        int32_t count = 0;
        ReadInvoiceCount(count);
        auto sale = std::make_unique<CSaleRecord>();
        for (int32_t n = 0; n < count; ++n) {
            if (!sale->ReadInvoice(n)) ADD_FAILURE() << "invoice " << n << " cannot be read";
            if (sale->IsOpen() || (sale->VoidFlags & kSaleVoided)) continue;
            for (const CSaleItem& item : sale->Items)
                if (IsGiftCardLine(item) && item.GiftCardLoaded) loads[item.GiftCard] += GiftCardLineLoad(item);
        }
        // A payment behind a count written low stands: the next payment takes it back in.
        std::map<std::string, double> taken;
        CPaymentFile payments;
        if (payments.Open(OpenFlags::ReadShared) == 0) {
            payments.Header.Count = payments.CheckCount().Count;
            for (int32_t n = 0; n < payments.Count(); ++n) {
                CPaymentRecord payment;
                if (payments.Read(n, payment) && payment.PaymentNumber == n && payment.PayType == kPayTypeGiftCard)
                    taken[FieldText(payment.Comment)] += payment.Amount;
            }
        }
        std::vector<CGiftCard> cards;
        EXPECT_TRUE(ReadGiftCards(cards));
        CCardLevels levels;
        for (const CGiftCard& card : cards) {
            const std::string number = FieldText(card.Number);
            levels[number] = {InCents(card.Price - loads[card.Id]),
                              InCents(card.Balance - loads[card.Id] + taken[number]), card.MarkKind != 0};
        }
        return levels;
    }
    // Why the cards are not level as in base (a new card from 0); empty when they are.
    static std::string Fault(const CCardLevels& base) {
        for (const auto& [number, level] : Levels()) {
            const auto known = base.find(number);
            const CCardLevel want = known == base.end() ? CCardLevel{} : known->second;
            if (level == want) continue;
            return "card " + number + " is off by " + std::to_string(level.Price - want.Price) + " cents of price and " +
                   std::to_string(level.Balance - want.Balance) + " cents of balance" +
                   (level.Marked ? ", still marked" : "");
        }
        return "";
    }

    // A stop leaves disk; the register starts again on it.
    void StartAgainOn(const CDisk& disk) {
        WriteDisk(Data, disk);
        ReleaseSaleLock();
        ResetGiftCardMarking();  // a new process has none
        CurrentSale = CSale();
        ReadInvoiceCount(InvoiceCount);
        MendGiftCards();
    }

    // Runs operation watched, then, for every disk a stop in it may leave (each different one
    // once), starts again on it and runs again; the cards must be level after each.
    void ExpectEveryStopLevel(const std::function<void()>& operation, const std::function<void()>& again) {
        const CCardLevels base = Levels();
        ASSERT_EQ(Fault(base), "");
        const CDisk before = ReadDisk(Data);
        CDiskJournal journal;
        {
            CWatchedFiles watched(journal);
            operation();
        }
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(Fault(base), "") << "after the operation";
        std::set<CDisk> tried;
        ForEachStop(before, journal, [&](const CDisk& disk, const std::string& where) {
            if (!tried.insert(disk).second) return true;
            StartAgainOn(disk);
            const std::string started = Fault(base);
            EXPECT_EQ(started, "") << where << ", then started";
            if (!started.empty()) return false;
            again();
            if (HasFailure()) {
                ADD_FAILURE() << where;
                return false;
            }
            const std::string done = Fault(base);
            EXPECT_EQ(done, "") << where << ", then done again";
            return done.empty();
        });
    }

    // Sells card number for amount in a finished sale of its own, paid in cash.
    uint16_t SoldCard(const std::string& number, float amount) {
        CurrentSale = CSale();
        EXPECT_GE(CurrentSale.NewInvoice(), 0);
        Ring(0, Mug, "GIFT", 1, amount, 0, kKindGiftCard);
        CUiDriver driver;
        AnswerNumber(driver, number);
        EXPECT_TRUE(CurrentSale.Finish(1));
        return CurrentSale.Items[0].GiftCard;
    }
    static void AnswerNumber(CUiDriver& driver, const std::string& number) {
        driver.OnDialog(IDD_GIFTCARD_NUMBER, [number](CWindowProbe& d) {
            d.SetText(IDC_GCN_NUMBER, number);
            d.Click(IDOK);
        });
    }
    // A gift card payment of the current sale; false when posted.
    bool PayByCard(const std::string& number, float amount) {
        CCustomer none;
        CPayment payment;
        SetFieldText(payment.Comment, number);
        return CurrentSale.AddPayment(payment, none, amount, 0, kPayTypeGiftCard);
    }
    // The sale a reload of OLD (20.00, a line that names the card), a new card NEW (25.00) and a
    // mug make, paid 10.00 by PAY so far.
    int32_t SaleOfCards() {
        const uint16_t old = SoldCard("OLD", 30);
        SoldCard("PAY", 15);
        CurrentSale = CSale();
        const int32_t n = CurrentSale.NewInvoice();
        EXPECT_TRUE(LoadSale(n));
        Ring(0, Mug, "GIFT", 1, 20, 0, kKindGiftCard).GiftCard = old;
        Ring(1, Mug, "GIFT", 1, 25, 0, kKindGiftCard);
        Ring(2, Mug, "Mug", 1, 12.50f);
        CurrentSale.UpdateBalance();
        EXPECT_FALSE(PayByCard("PAY", 10));
        EXPECT_GE(CurrentSale.Save(), 0);
        return n;
    }
    // Finishes the stored sale n again when a stop left it open.
    void FinishAgain(int32_t n) {
        CSale stored;
        ASSERT_TRUE(stored.ReadInvoice(n));
        if (!stored.IsOpen()) return;
        ASSERT_TRUE(LoadSale(n));
        CGiftCard card{};
        CUiDriver driver;
        // The new card's line names no card until the sale is stored finished.
        if (CurrentSale.Items[1].GiftCard == 0 || card.FindById(CurrentSale.Items[1].GiftCard, false) != 0)
            AnswerNumber(driver, "NEW");
        ASSERT_TRUE(CurrentSale.Finish(1));
    }

    MessageBoxRecorder Boxes;
};

TEST_F(GiftCardStopTest, AFinishThatSellsAndReloadsCardsLoadsEachOnceWhereverItStops) {
    const int32_t n = SaleOfCards();
    ExpectEveryStopLevel(
        [&] {
            CUiDriver driver;
            AnswerNumber(driver, "NEW");
            ASSERT_TRUE(CurrentSale.Finish(1));
        },
        [&] { FinishAgain(n); });
    // The last start was on the finished sale: NEW holds its 25.00, OLD 30.00 and 20.00.
    CGiftCard card{};
    ASSERT_EQ(card.FindByNumber("NEW", false), 0);
    EXPECT_FLOAT_EQ(card.Balance, 25);
    ASSERT_EQ(card.FindByNumber("OLD", false), 0);
    EXPECT_FLOAT_EQ(card.Balance, 50);
}

TEST_F(GiftCardStopTest, AGiftCardPaymentTakesItsAmountOnceWhereverItStops) {
    for (const bool held : {false, true}) {
        SoldCard("PAY", 30);
        CurrentSale = CSale();
        const int32_t n = CurrentSale.NewInvoice();
        ASSERT_TRUE(LoadSale(n));
        RingMugs();
        CurrentSale.UpdateBalance();
        ASSERT_GE(CurrentSale.Save(), 0);
        SCOPED_TRACE(held ? "the flush held" : "the flush not held");
        ExpectEveryStopLevel(
            [&] {
                // Inside a finish the payments' flush waits for the sale; a card payment's not.
                std::optional<CPaymentFlushHeld> hold;
                if (held) hold.emplace();
                ASSERT_FALSE(PayByCard("PAY", 10));
            },
            [&] {
                ASSERT_TRUE(LoadSale(n));
                ASSERT_FALSE(PayByCard("PAY", 5));
            });
    }
}

TEST_F(GiftCardStopTest, ADeletedGiftCardPaymentGivesItsAmountBackOnceWhereverItStops) {
    SoldCard("PAY", 30);
    CurrentSale = CSale();
    ASSERT_TRUE(LoadSale(CurrentSale.NewInvoice()));
    RingMugs();
    CurrentSale.UpdateBalance();
    ASSERT_FALSE(PayByCard("PAY", 10));
    const int32_t p = CurrentSale.SlotPayment[0];
    ExpectEveryStopLevel(
        [&] {
            CPayment gone;
            ASSERT_TRUE(gone.Delete(p));
        },
        [&] {
            CPayment gone;
            ASSERT_TRUE(gone.Delete(p));
        });
}

TEST_F(GiftCardStopTest, AVoidTakesTheLoadsOffAndGivesTheCardPaymentBackOnceWhereverItStops) {
    const int32_t n = SaleOfCards();
    {
        CUiDriver driver;
        AnswerNumber(driver, "NEW");
        ASSERT_TRUE(CurrentSale.Finish(1));
    }
    ExpectEveryStopLevel([&] { ASSERT_TRUE(VoidSale(CurrentSale)); },
                         [&] {
                             CSale stored;
                             ASSERT_TRUE(stored.ReadInvoice(n));
                             if (stored.VoidFlags & kSaleVoided) return;
                             ASSERT_TRUE(LoadSale(n));
                             ASSERT_TRUE(VoidSale(CurrentSale));
                         });
}

// One register's day in a child process: sales that reload a card and are paid in part by
// another, voids of finished sales and deletes of gift card payments, at random, until killed.
[[noreturn]] void WorkUntilKilled(uint32_t seed, const std::vector<uint16_t>& cards) {
    std::mt19937 random(seed);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (;;) {
        const size_t what = pick(10);
        if (what < 6) {
            CurrentSale = CSale();
            const int32_t n = CurrentSale.NewInvoice();
            if (n < 0 || !LoadSale(n)) continue;
            CSaleItem& line = CurrentSale.Items[0];
            line.Clear();
            line.Kind = kKindGiftCard;
            line.Product = 1;
            line.Qty = 1;
            line.Price = static_cast<float>(1 + pick(20));
            line.GiftCard = cards[pick(cards.size())];
            SetFieldText(line.ItemNumber, "GIFT");
            CurrentSale.CalcTotals();
            CurrentSale.UpdateBalance();
            const std::string payer = "K" + std::to_string(pick(cards.size()));
            CCustomer none;
            CPayment payment;
            SetFieldText(payment.Comment, payer);
            const double part = GiftCardAvailable(payer, 1 + pick(5));
            if (part > 0) (void)CurrentSale.AddPayment(payment, none, static_cast<float>(part), 0, kPayTypeGiftCard);
            (void)CurrentSale.Finish(1);
        } else if (what < 8) {
            int32_t count = 0;
            ReadInvoiceCount(count);
            if (count == 0 || !LoadSale(static_cast<int32_t>(pick(static_cast<size_t>(count))))) continue;
            if (!CurrentSale.IsOpen() && !(CurrentSale.VoidFlags & kSaleVoided) && CurrentSale.TryLock())
                (void)VoidSale(CurrentSale);
        } else {
            CPaymentHeader header{kPaymentHeaderMark, 0};
            ReadPaymentHeader(header);
            if (header.Count == 0) continue;
            CPayment stored;
            const int32_t n = static_cast<int32_t>(pick(static_cast<size_t>(header.Count)));
            if (stored.Load(n) && stored.PayType == kPayTypeGiftCard) {
                CPayment gone;
                (void)gone.Delete(n);
            }
        }
    }
}

TEST_F(GiftCardStopTest, RegistersKilledAtRandomLeaveEveryCardLevel) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    ASSERT_EQ(WhyForkingIsUnsafe(), "");
    std::vector<uint16_t> cards;
    for (int k = 0; k < 4; ++k) cards.push_back(SoldCard("K" + std::to_string(k), 40));
    CurrentSale = CSale();
    const CCardLevels base = Levels();
    ASSERT_EQ(Fault(base), "");
    KillRegistersAtRandom(20260104, 12, [&](uint32_t seed) { WorkUntilKilled(seed, cards); },
                          [&](int round) {
                              // Every register starts again.
                              ReleaseSaleLock();
                              ResetGiftCardMarking();
                              MendGiftCards();
                              ASSERT_EQ(Fault(base), "") << "round " << round;
                          });
}

}  // namespace
