// The tender on its own: amounts, change and slots, cash back, gift cards, cheques, the
// customer attachment and the return of a finished sale's payments.
#include <gtest/gtest.h>

#include <cstring>

#include "input/access.h"
#include "checkout_support.h"
#include "resources/giftcards.h"
#include "resources/prompts.h"
#include "sale/sale.h"

namespace {

// The windows that a tender opens are answered by handlers on a CUiDriver, which each test sets up
// before it calls Tender. CurrentSale is a global, so a test that needs a second sale replaces it
// by hand.
class TenderTest : public CheckoutTest {
protected:
    // The gift card's number typed into "Input Card Number".
    static void OnCardNumber(CUiDriver& driver, const std::string& number) {
        // The handler runs later, inside Tender, when the caller's temporary string may be gone,
        // so it holds its own copy of the number.
        driver.OnDialog(IDD_GIFTCARD_NUMBER, [number](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Enter Payment Gift Card");
            d.SetText(IDC_GCN_NUMBER, number);
            d.Click(IDOK);
        });
    }
    // Tenders CurrentSale with its customer read afresh from the store, or with a default one when
    // none is attached. Type 0 leaves the choice to the payment types window; another number names
    // the type directly.
    bool Tender(uint8_t type) {
        CCustomer customer;
        if (CurrentSale.Customer) { EXPECT_TRUE(customer.ReadById(CurrentSale.Customer)); }
        return CurrentSale.Tender(customer, type);
    }
};

// A gift card holding balance in the card file.
void StoreGiftCard(const std::string& number, float balance) {
    CGiftCard card{};
    card.Clear();
    SetFieldText(card.Number, number);
    card.Price = card.Balance = balance;
    // Save gives 0 on success. A failed ASSERT leaves only this helper, so the test that called it
    // would still run on.
    ASSERT_EQ(card.Save(), 0);
}

float GiftCardBalance(const std::string& number) {
    CGiftCard card{};
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_EQ(card.FindByNumber(number, false), 0);
    return card.Balance;
}

TEST_F(TenderTest, ABalanceWithinATenthOfACentIsPaidWithoutAPayment) {
    // Both signs are tried, since a refund can leave a tiny negative rest just as a sale can leave
    // a positive one.
    for (float total : {0.0005f, -0.0005f}) {
        CurrentSale.Total = total;
        EXPECT_TRUE(Tender(1)) << total;
        EXPECT_EQ(CurrentSale.PaymentCount, 0) << total;
    }
    // The payments file has an 8-byte header and 132-byte records, so fewer than 9 bytes means
    // that no record was written.
    EXPECT_LT(FileSize(DataPath("Pymnt.tlr")), 9);
}

TEST_F(TenderTest, CashGivesChangeAndARefundInCashIsChangeToo) {
    EXPECT_EQ(ChangeHead([](CHead& head) { head.MustEnterCashPaid = 1; }), 0);
    Ring(0, Mug, "Mug", 1, 42.50f);
    CUiDriver driver;
    // The pad takes cents: "5000" is 50.00 handed over. The payment records only the 42.50 due,
    // and the slot keeps both the 50.00 and the change of 7.50.
    OnPad(driver, "5000");
    ASSERT_TRUE(Tender(1));
    EXPECT_FLOAT_EQ(PaymentAt(Payments(), 0).Amount, 42.50f);
    EXPECT_FLOAT_EQ(CurrentSale.SlotTendered[0], 50);
    EXPECT_FLOAT_EQ(CurrentSale.SlotChange[0], 7.50f);
    EXPECT_FLOAT_EQ(CurrentSale.Balance, 0);

    CurrentSale = CSale();
    ASSERT_EQ(CurrentSale.NewInvoice(), 1);
    Ring(0, Mug, "Mug", -1, 10.00f);
    ASSERT_TRUE(Tender(1));  // no pad for a refund
    // The payments file runs on across sales, so the second sale's first payment is record 1.
    EXPECT_FLOAT_EQ(PaymentAt(Payments(), 1).Amount, -10);
    EXPECT_FLOAT_EQ(CurrentSale.SlotTendered[0], 0);
    EXPECT_FLOAT_EQ(CurrentSale.SlotChange[0], 10);
}

TEST_F(TenderTest, CashBackIsRefusedBeforeTheTypesThatCannotHandItOut) {
    struct Case {
        uint8_t Type;
        const char* Message;
    };
    const Case kCases[] = {
        {1, "Cash back is not allowed with a cash payment."},
        {2, "Cash back is not allowed with this option."},
        {3, "Cash back is not allowed with this option."},
        {13, "Cash back is not allowed with Gift Cards."},
        {14, "Cash back is not allowed with this option."},
        {16, "Cash back is not allowed with this option."},
    };
    EXPECT_EQ(ChangeHead([](CHead& head) {
        head.MustSelectPaymentType = 1;
        head.PayTypeTable[kPayOffered][kPayStoreCredit] = 1;  // its button, for the case of 14
    }), 0);
    ForAnn();
    Ring(0, Mug, "Mug", 1, 30.00f);
    // A new driver for each case keeps answers left over from one refusal out of the next.
    for (const auto& c : kCases) {
        CUiDriver driver;
        OnPayTypes(driver, {kPayCashBack, c.Type});
        OnPad(driver, "1000");
        driver.ExpectMessageBox(c.Message, IDOK);
        EXPECT_FALSE(Tender(0)) << int(c.Type);
        // The 10.00 of cash back must not be left behind as a payment when the type chosen after
        // it is refused.
        EXPECT_EQ(CurrentSale.PaymentCount, 0) << int(c.Type);
    }
}

TEST_F(TenderTest, AGiftCardPaysWhatItHoldsAndAPaymentNotTakenLeavesItsMoney) {
    StoreGiftCard("G1", 15);
    ForAnn();
    Ring(0, Mug, "Mug", 1, 40.00f);
    EXPECT_EQ(ChangeHead([](CHead& head) { head.MustSelectPaymentType = 1; }), 0);
    {
        // The card pays 15.00, then the choice comes again (Cancel here); an unknown number
        // chords and asks the type again.
        CUiDriver driver;
        // Three choices for one call: the first meets the unknown number, the second pays with G1,
        // and the third cancels while 40.00 - 15.00 = 25.00 is still due, which is why Tender
        // gives false.
        OnPayTypes(driver, {kPayTypeGiftCard, kPayTypeGiftCard, kPayNone});
        OnCardNumber(driver, "NO SUCH CARD");
        driver.ExpectMessageBox(kGiftCardNotFound, IDOK);
        OnCardNumber(driver, "G1");
        EXPECT_FALSE(Tender(0));
    }
    EXPECT_FLOAT_EQ(PaymentAt(Payments(), 0).Amount, 15);
    // The payment's Comment carries the card number, the only link from the record back to the
    // card.
    EXPECT_EQ(std::string(PaymentAt(Payments(), 0).Comment), "G1");
    EXPECT_FLOAT_EQ(GiftCardBalance("G1"), 0);
    EXPECT_FLOAT_EQ(CurrentSale.Balance, 25);

    // A payment the sale cannot take records nothing, and the card keeps its money.
    StoreGiftCard("G2", 15);
    // 255 is the most payments a sale can count, so the next one must be refused before the card
    // is charged.
    CurrentSale.PaymentCount = 255;
    CUiDriver driver;
    OnPayType(driver, kPayTypeGiftCard);
    OnCardNumber(driver, "G2");
    driver.ExpectMessageBox("This sale holds as many payments as it can take.", IDOK);
    EXPECT_FALSE(Tender(0));
    EXPECT_FLOAT_EQ(GiftCardBalance("G2"), 15);
    // The header and one record: G1's payment is there and nothing was added for G2.
    EXPECT_EQ(Payments().size(), 8u + 132);
}

TEST_F(TenderTest, AChequeKeepsTwentyNineCharactersOfItsNumber) {
    EXPECT_EQ(ChangeHead([](CHead& head) { head.AskCheckNumber = 1; }), 0);
    Ring(0, Mug, "Mug", 1, 30.00f);
    CUiDriver driver;
    driver.OnDialog(IDD_ASKDESC2, [](CWindowProbe& d) {
        d.SetText(IDC_PROMPT_ENTRY, std::string(40, '7'));
        d.Click(IDOK);
    });
    ASSERT_TRUE(Tender(10));
    const CPayment cheque = PaymentAt(Payments(), 0);
    EXPECT_EQ(cheque.PayType, 10);
    // 40 digits were typed and the first 29 are kept; the tender still succeeds.
    EXPECT_EQ(std::string(cheque.Comment), std::string(29, '7'));
}

TEST_F(TenderTest, CashBackIsTakenBackWhenThePaymentThatCarriesItFails) {
    EXPECT_EQ(ChangeHead([](CHead& head) { head.MustSelectPaymentType = 1; }), 0);
    Ring(0, Mug, "Mug", 1, 30.00f);
    // One payment short of the most a sale can count: the cash back takes the last.
    CurrentSale.PaymentCount = 254;
    CUiDriver driver;
    // The cash back of 20.00 raises the count from 254 to 255, and the cheque then finds no room.
    // Undoing the cash back has to restore both the count and the balance of 30.00.
    OnPayTypes(driver, {kPayCashBack, kPayCheque});
    OnPad(driver, "2000");
    driver.ExpectMessageBox("This sale holds as many payments as it can take.", IDOK);
    EXPECT_FALSE(Tender(0));
    EXPECT_EQ(CurrentSale.PaymentCount, 254);
    EXPECT_FLOAT_EQ(CurrentSale.Balance, 30);
    // Only the count was set to 254, with no records behind it, so the cash back is record 0.
    // Undoing keeps the record in the file, marked and with its amount cleared.
    const CPayment cash = PaymentAt(Payments(), 0);
    EXPECT_EQ(std::string(cash.PaymentInfo), "* Deleted");
    EXPECT_FLOAT_EQ(cash.Amount, 0);
}

TEST_F(TenderTest, TheSeventhPaymentCountsWithoutASlot) {
    EXPECT_EQ(ChangeHead([](CHead& head) {
        head.MustEnterCashPaid = 1;
        head.MustSelectPaymentType = 1;
    }), 0);
    Ring(0, Mug, "Mug", 1, 7.00f);
    for (int n = 0; n < 7; ++n) {
        CUiDriver driver;
        OnPad(driver, "100");
        // The seventh payment brings the balance to 0, so no further choice is asked for.
        if (n < 6) OnPayType(driver, kPayNone);
        Tender(1);  // each pays 1.00; Cancel in the choice that follows ends the tender
    }
    EXPECT_EQ(CurrentSale.PaymentCount, 7);
    // Slots 0 to 5 hold the first six payments. The last slot must still point to payment 5, not
    // to the seventh, which is payment 6.
    EXPECT_EQ(CurrentSale.SlotPayment[5], 5);
    EXPECT_FLOAT_EQ(CurrentSale.Balance, 0);
    EXPECT_EQ(Payments().size(), 8u + 7 * 132);
}

TEST_F(TenderTest, AnUnreadableCustomerTakesOnlyTheCustomersFlags) {
    CurrentSale.Customer = Ann;
    CurrentSale.PriceLevel = 2;
    CurrentSale.Flags = kSaleWaiting | kSaleExemptTax1 | kSaleClubDiscount | kSaleExemptTax2 | kSaleExemptTax3 | 0x10;
    // No customer 99 is stored, so the read fails. Everything that came from Ann goes, while the
    // waiting flag and bit 0x10 belong to the sale and stay.
    Office.Customer = 99;
    CurrentSale.SetCustomer("");
    EXPECT_EQ(CurrentSale.Customer, 0);
    EXPECT_EQ(CurrentSale.PriceLevel, 0);
    EXPECT_EQ(CurrentSale.Flags, kSaleWaiting | 0x10);

    CCustomer ann = Stored(Ann);
    ann.Flags = kCustomerTaxExempt2 | kCustomerClubMember;
    ASSERT_TRUE(ann.Update());
    Office.Customer = Ann;
    CurrentSale.SetCustomer("");
    EXPECT_EQ(CurrentSale.Customer, Ann);
    // The flags now come from Ann's record alone: her second tax exemption and club membership are
    // set, and the other two exemptions stay off.
    EXPECT_EQ(CurrentSale.Flags, kSaleWaiting | 0x10 | kSaleExemptTax2 | kSaleClubDiscount);
}

TEST_F(TenderTest, ReturningASalesPaymentsTwiceTakesNothingTheSecondTime) {
    ForAnn();
    RingMugs();
    ASSERT_TRUE(CurrentSale.Finish(1));
    // Asserted first, so that the zeros checked after the return prove that points were really
    // taken back.
    ASSERT_EQ(Stored(Ann).Points, 4);
    {
        CUiDriver driver;
        driver.ExpectMessageBox("Return payments?", IDYES);
        CurrentSale.ReturnPayments();
    }
    CCustomer ann = Stored(Ann);
    EXPECT_EQ(ann.Points, 0);
    EXPECT_EQ(ann.PurchaseCount, 0);
    EXPECT_FLOAT_EQ(ann.Balance, 0);
    EXPECT_FLOAT_EQ(ann.PurchaseTotal, 0);
    EXPECT_FLOAT_EQ(CurrentSale.Total, 0);
    EXPECT_EQ(std::string(PaymentAt(Payments(), 0).PaymentInfo), "* Deleted");

    // Points and a purchase given back once: a second return asks nothing and changes nothing.
    ann.Points = 10;
    ann.PurchaseCount = 3;
    ASSERT_TRUE(ann.Update());
    CUiDriver driver;
    CurrentSale.ReturnPayments();
    EXPECT_EQ(Stored(Ann).Points, 10);
    EXPECT_EQ(Stored(Ann).PurchaseCount, 3);
    EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

}  // namespace
