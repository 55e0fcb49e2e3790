// A finished sale opened again, voided and refunded: what its customer, its gift cards, stock
// and payments keep.
#include <string>
#include <vector>

#include "checkout_support.h"
#include "sale/prices.h"
#include "sale/sale_changes.h"
#include "store/head.h"

namespace {

// Card charges of today are voided; the voids are counted.
class CVoidingCards : public CScriptedCards {
public:
    // Charges is counted as well, so that a test can tell a void from a refund made as a new
    // charge.
    int Voids = 0, Charges = 0;
    bool VoidPayment(CWnd*, CPayment&) override {
        ++Voids;
        return true;
    }
    bool ChargePayment(CWnd*, CPayment&) override {
        ++Charges;
        return true;
    }
};

class SaleChangesTest : public CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        // Comes after the base SetUp, so that nothing done there can replace this service.
        SetCardService(&Voiding);
    }
    // Two mugs for Ann, finished in cash (25.00), then further payments bound to the invoice.
    void FinishWithPayments(const std::vector<std::pair<uint8_t, float>>& more) {
        ForAnn();
        RingMugs();
        // The finish books the sale and its cash payment first; the further payments go straight
        // into the payment file, where only InvoiceNumber ties them to the sale.
        ASSERT_TRUE(CurrentSale.Finish(1));
        for (const auto& [payType, amount] : more) {
            CPayment payment;
            payment.InvoiceNumber = CurrentSale.InvoiceNumber;
            payment.PayType = payType;
            payment.Amount = amount;
            payment.Applied = 1;
            payment.CustomerId = Ann;
            if (payType == 6) payment.CardTransaction = 31;  // a card payment the card program charged
            ASSERT_FALSE(payment.Add());
        }
        // CurrentSale knows nothing of the payments added above until it reads them back.
        CurrentSale.ReadPayments();
    }
    // Deleting a payment marks its record and leaves it in the file, so the deleted ones can be
    // counted by their note. The loop runs while record n lies wholly inside the file: with 272
    // bytes, records 0 and 1 end at 140 and 272, and n = 2 would need 404.
    int DeletedRecords() const {
        const auto file = Payments();
        int deleted = 0;
        for (int n = 0; 8u + 132u * (n + 1) <= file.size(); ++n)
            deleted += std::string(PaymentAt(file, n).PaymentInfo) == kDeletedPaymentNote;
        return deleted;
    }
    CVoidingCards Voiding;
};

TEST_F(SaleChangesTest, EditingAFinishedSaleTakesBackWhatItsFinishBooked) {
    FinishWithPayments({});
    const CCustomer before = Stored(Ann);
    ASSERT_EQ(before.Points, 4);
    // Two of the ten mugs are gone; reopening has to bring back exactly these two.
    ASSERT_FLOAT_EQ(StoreTest::Stored(Mug).Stock, 8);
    ReopenSale(CurrentSale);
    const CCustomer after = Stored(Ann);
    EXPECT_EQ(after.Points, 0);
    EXPECT_EQ(after.PurchaseCount, before.PurchaseCount - 1);
    // Only the sale's total comes off. The payment stays on the sale, so its credit is not undone
    // and the balance ends 25 lower.
    EXPECT_FLOAT_EQ(after.Balance, before.Balance - 25);
    EXPECT_FLOAT_EQ(after.PurchaseTotal, before.PurchaseTotal - 25);
    EXPECT_FLOAT_EQ(StoreTest::Stored(Mug).Stock, 10);
    EXPECT_TRUE(CurrentSale.IsOpen());
    EXPECT_EQ(CurrentSale.Paid, 0);
    EXPECT_EQ(CurrentSale.PaymentCount, 1) << "its payment stays";
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].QtyTaken, 0);
    EXPECT_EQ(std::string(CurrentSale.Items[0].ItemNumber), "Mug");

    // Points and purchases never fall below 0.
    CCustomer ann = Stored(Ann);
    // Less than the first reopening took back, which was 4 points and one purchase.
    ann.Points = 1;
    ann.PurchaseCount = 0;
    ASSERT_TRUE(ann.Update());
    // Marked finished by hand, because a real Finish would book new points and a new purchase and
    // spoil the low values just stored.
    CurrentSale.Open = 0;
    CurrentSale.Paid = 1;
    ReopenSale(CurrentSale);
    EXPECT_EQ(Stored(Ann).Points, 0);
    EXPECT_EQ(Stored(Ann).PurchaseCount, 0);
}

TEST_F(SaleChangesTest, AVoidDeletesEveryPaymentCreditsEachPayerAndLeavesTheSaleVoided) {
    // Rung with card number 0; the finish must replace it with 7, which the void later needs to
    // unload the right card.
    Ring(1, Mug, "GIFT", 1, 50, 0, kKindGiftCard).GiftCard = 0;
    FinishWithPayments({{1, 5}});
    ASSERT_EQ(CurrentSale.Items[1].GiftCard, 7);
    const float balance = Stored(Ann).Balance;
    ASSERT_TRUE(VoidSale(CurrentSale));
    // The cash payment of 75 made by the finish (25 for mugs, 50 for the gift card) and the extra
    // 5.
    EXPECT_EQ(DeletedRecords(), 2);
    // The sale's total came off the balance; each deleted payment went back on.
    EXPECT_FLOAT_EQ(Stored(Ann).Balance, balance - 75 + 75 + 5);
    ASSERT_EQ(Voiding.Unloads.size(), 1u);
    EXPECT_EQ(Voiding.Unloads[0], (std::pair<uint16_t, double>{7, 50}));
    EXPECT_EQ(Voiding.Settles, (std::vector<bool>{true, true})) << "the finish's, then the void's once stored";
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(CurrentSale.InvoiceNumber));
    EXPECT_EQ(std::string(stored.Items[0].Description), "SALE VOIDED");
    EXPECT_FLOAT_EQ(stored.Total, 0);
    EXPECT_EQ(stored.VoidFlags & kSaleVoided, kSaleVoided);
    EXPECT_EQ(stored.Paid, 1);
    EXPECT_EQ(stored.Open, 0);
    EXPECT_EQ(stored.PaymentCount, 0);
}

TEST_F(SaleChangesTest, ARefundDeletesPaymentsPastTheSixthAndVoidsTodaysCardCharge) {
    ASSERT_EQ(ChangeHead([](CHead& head) {
        // Turns processing on for pay type 6, the one type FinishWithPayments gives a card
        // transaction.
        head.CardProcessingOn = 1;
        head.PayTypeTable[kPayUseProcessor][6] = 1;
    }), 0);
    // Six payments on top of the finish's cash make seven, one more than the sale has links for,
    // so the last can only be found through the payment file.
    FinishWithPayments({{6, 4}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    ASSERT_EQ(CurrentSale.PaymentCount, 7);
    const CCustomer before = Stored(Ann);
    EXPECT_TRUE(RefundSalePayments(CurrentSale));
    EXPECT_EQ(DeletedRecords(), 7);
    EXPECT_EQ(Voiding.Voids, 1);
    EXPECT_EQ(Voiding.Charges, 0);
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(CurrentSale.InvoiceNumber));
    EXPECT_EQ(stored.Open, 1);
    EXPECT_EQ(stored.Paid, 0);
    EXPECT_EQ(stored.PaymentCount, 0);
    EXPECT_EQ(stored.PayType, 0);
    EXPECT_EQ(stored.VoidFlags, kSaleVoided);
    // An empty link is -1 and not 0, because 0 is the number of the first payment.
    for (int32_t link : stored.SlotPayment) EXPECT_EQ(link, -1);
    EXPECT_FLOAT_EQ(stored.Balance, stored.Total);
    // Open again, the sale no longer counts for Ann until it is finished again.
    const CCustomer after = Stored(Ann);
    EXPECT_EQ(after.PurchaseCount, before.PurchaseCount - 1);
    EXPECT_EQ(after.Points, 0);
    // The sale's 25 comes off and the seven deleted payments, 25 + 4 + 5 x 1 = 34, go back on, so
    // Ann ends 9 higher.
    EXPECT_FLOAT_EQ(after.Balance, before.Balance - 25 + 34);
}

}  // namespace
