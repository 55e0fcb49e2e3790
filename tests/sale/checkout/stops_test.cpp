// The checks before the money: each stop shows its message, keeps the sale open and lets the
// register try again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "checkout_support.h"
#include "platform/sound.h"
#include "rental/rentals.h"
#include "resources/change.h"
#include "sale/sale.h"
#include "store/globalsettings.h"

namespace {

using StopsTest = CheckoutTest;

// Each case makes one check fail on the same sale, two mugs for 25.00 rung up for Ann, and answers
// the message with No.
TEST_F(StopsTest, EachCheckStopsTheFinishWithItsMessage) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        const char* Message;
    };
    const Case kCases[] = {
        {"order limit",
         [this] {
             // A limit of 20 lies below the sale's 25.00.
             CCustomer ann = Stored(Ann);
             ann.OrderLimit = 20;
             ASSERT_TRUE(ann.Update());
         },
         "Order Limit Exceeded!\n\nOrder Limit 20.00\n\n"},
        {"low margin",
         [] {
             EXPECT_EQ(ChangeHead([](CHead& head) {
                 // A mug sold at 12.50 with the cost of 10 set below earns 2.50, far less than 50
                 // percent.
                 head.MarginWatch = 1;
                 head.LowMarginPercent = 50;
             }), 0);
             CurrentSale.Items[0].Cost = 10;
             // The finish picks and names its lines by their item numbers.
             SetFieldText(CurrentSale.Items[0].Description, "");
         },
         "Margin Low Warning\n\nThe margin in Item: Mug is below"},
        {"rental without a customer",
         [] {
             CurrentSale.Customer = 0;
             CurrentSale.Items[0].Kind = 3;
         },
         "Sales with a Rental must have a Customer."},
    };
    for (const auto& c : kCases) {
        CurrentSale = CSale();
        ASSERT_GE(CurrentSale.NewInvoice(), 0) << c.Name;
        ForAnn();
        RingMugs();
        // Arrange comes after the customer and the mugs are set, since some cases change the
        // sale's first line or clear its customer.
        c.Arrange();
        CUiDriver driver;
        driver.ExpectMessageBox(c.Message, IDNO);
        EXPECT_FALSE(CurrentSale.Finish(1)) << c.Name;
        EXPECT_TRUE(CurrentSale.IsOpen()) << c.Name;
        EXPECT_EQ(FileSize(DataPath("Pymnt.tlr")), -1) << c.Name;  // nothing paid
        // The head and Ann's record are stored and outlast the case: a limit left at 20 would stop
        // the next sale of 25.00 too.
        EXPECT_EQ(ChangeHead([](CHead& head) { head.MarginWatch = 0; }), 0);
        CCustomer ann = Stored(Ann);
        ann.OrderLimit = 0;
        ASSERT_TRUE(ann.Update());
    }
}

TEST_F(StopsTest, AnEmptySaleBeepsAndAnOrderLimitOfATenthOfACentIsNone) {
    CRecordingSoundService sounds;
    SetSoundService(&sounds);
    EXPECT_FALSE(CurrentSale.Finish(1));
    // The service is a local object, so it is unhooked before an assertion can leave the test.
    SetSoundService(nullptr);
    ASSERT_FALSE(sounds.Calls().empty());
    EXPECT_EQ(sounds.Calls()[0].Frequency, 100);

    CCustomer ann = Stored(Ann);
    // Not zero as a float, yet the sale of 25.00 must finish: a check for exactly zero would stop
    // it.
    ann.OrderLimit = 0.001f;
    ASSERT_TRUE(ann.Update());
    ForAnn();
    RingMugs();
    EXPECT_TRUE(CurrentSale.Finish(1));
}

TEST_F(StopsTest, TheDebtLimitStopKeepsThePaymentsAndTheirLinks) {
    CCustomer ann = Stored(Ann);
    // No debt yet plus this order's 25.00 passes the limit of 10.
    ann.DebtLimit = 10;
    ann.PaymentTerms = 1;
    ASSERT_TRUE(ann.Update());
    ForAnn();
    RingMugs();
    CUiDriver driver;
    driver.ExpectMessageBox("Would this customer like to make a payment?", IDNO);
    driver.ExpectMessageBox("Debt Limit Exceeded!\n\nDebt Limit 10.00\nCurrent Debt 0.00\nOrder Debt 25.00", IDOK);
    EXPECT_FALSE(CurrentSale.Finish(2));
    CSale stored;
    // Read back from the disk: the refused finish still stored the sale, open and with the pay
    // type it tried.
    ASSERT_TRUE(stored.ReadInvoice(0));
    EXPECT_EQ(stored.Open, 1);
    EXPECT_EQ(stored.PayType, 2);
}

TEST_F(StopsTest, AnAutomaticTipComesWithAGroupOfItsSize) {
    GlobalSettings.AutoTipPercent = 15;
    GlobalSettings.AutoTipPartySize = 6;
    // One guest below the group size and one exactly at it: 15 percent of 25.00 is 3.75.
    for (uint8_t served : {5, 6}) {
        CurrentSale = CSale();
        ASSERT_GE(CurrentSale.NewInvoice(), 0);
        RingMugs();
        CurrentSale.CustomersServed = served;
        ASSERT_TRUE(CurrentSale.Finish(1));
        EXPECT_FLOAT_EQ(CurrentSale.Handling, served == 6 ? 3.75f : 0) << int(served);
    }
    // The settings are global, so a percentage left here would add tips to later tests' sales.
    GlobalSettings.AutoTipPercent = 0;
}

}  // namespace
