// Points redemption: the units on offer, the ticks, the free lines and the points spent.
#include <gtest/gtest.h>

#include "checkout_support.h"
#include "platform/sound.h"
#include "resources/redeem.h"
#include "sale/redeem.h"

namespace {

// Spends a customer's stored points on units of coffee at 40 points each and checks both the
// sale's lines and the customer record afterwards. Tests drive the window through
// CRedeemDlg::Offer, with a CUiDriver handler doing the clicks, or call the steps themselves:
// ReadRedeemCosts, RedeemRows, ToggleRedeemRow, then ApplyRedeemRows, each using the result of the
// one before. All of them share CurrentSale and Ann's stored record, so the coffee must be rung
// and the points stored before anything is offered.
class RedeemTest : public CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        EXPECT_EQ(ChangeHead([](CHead& head) { head.OfferRedeemPoints = 1; }), 0);
        ChangeStored(Coffee, [](CProduct& p) { p.RedeemPoints = 40; });
        SetPoints(100);
        ForAnn();
    }
    // Reads Ann afresh and writes her back, so only the points differ from what is stored. A
    // failed ASSERT here ends this helper, not the test that called it.
    void SetPoints(int16_t points) {
        CCustomer ann = Stored(Ann);
        ann.Points = points;
        ASSERT_TRUE(ann.Update());
    }
    CSaleItem& RingCoffee(float qty) { return Ring(0, Coffee, "A100", qty, 4.99f); }
};

TEST_F(RedeemTest, TwoOfThreeUnitsGoFreeAndTheCustomerKeepsTheRestOfThePoints) {
    RingCoffee(3);
    SetFieldText(CurrentSale.Items[0].Description, "Coffee");
    CRecordingSoundService sounds;
    SetSoundService(&sounds);
    CUiDriver driver;
    driver.OnDialog(IDD_REDEEM, [this](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Redeem");
        ASSERT_EQ(d.RowCount(IDC_REDEEM_LIST), 3);
        EXPECT_EQ(d.RowText(IDC_REDEEM_LIST, 0, 1), "Coffee");
        EXPECT_EQ(d.RowText(IDC_REDEEM_LIST, 0, 2), "4.99");
        EXPECT_EQ(d.RowText(IDC_REDEEM_LIST, 0, 3), "40");
        EXPECT_EQ(d.Text(IDC_REDEEM_POINTS), "Kunde Point: 100");
        d.PickRow(IDC_REDEEM_LIST, 0);
        d.PickRow(IDC_REDEEM_LIST, 1);
        // Two ticks at 40 take 100 down to 20, too little for the third unit, so picking row 2
        // below changes neither the points nor its mark.
        EXPECT_EQ(d.Text(IDC_REDEEM_POINTS), "Kunde Point: 20");
        EXPECT_EQ(d.RowText(IDC_REDEEM_LIST, 1, 0), "X");
        d.PickRow(IDC_REDEEM_LIST, 2);
        EXPECT_EQ(d.Text(IDC_REDEEM_POINTS), "Kunde Point: 20");
        EXPECT_EQ(d.RowText(IDC_REDEEM_LIST, 2, 0), "");
        EXPECT_TRUE(d.SavePng(Png("redeem.png")));
        // Another register adds points meanwhile: the spent points come off what is stored.
        SetPoints(130);
        d.Click(IDOK);
    });
    EXPECT_TRUE(CRedeemDlg::Offer());
    // The recorder is a local object, so it is detached before it goes out of scope; its recorded
    // calls stay readable.
    SetSoundService(nullptr);
    bool chord = false;
    for (const auto& call : sounds.Calls()) chord = chord || call.What == "chord";
    EXPECT_TRUE(chord);

    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 1);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Price, 4.99f);
    for (int slot : {1, 2}) {
        const CSaleItem& free = CurrentSale.Items[slot];
        EXPECT_EQ(std::string(free.Description), "Gratis Coffee") << slot;
        EXPECT_FLOAT_EQ(free.Qty, 1) << slot;
        EXPECT_FLOAT_EQ(free.Price, 0) << slot;
        EXPECT_EQ(free.Options2, kLineRedeemed) << slot;
        EXPECT_EQ(free.SoldRecord, -1) << slot;  // a line of its own, not the original's record
    }
    // 130 stored less the 80 spent gives 50; writing back the window's own remainder would give 20
    // and lose the 30 added meanwhile.
    EXPECT_EQ(Stored(Ann).Points, 50);
}

TEST_F(RedeemTest, RedeemedLinesAreNeverOfferedAgain) {
    RingCoffee(1);
    uint16_t costs[kSaleItems];
    ReadRedeemCosts(CurrentSale, costs);
    EXPECT_EQ(costs[0], 40);
    auto rows = RedeemRows(CurrentSale, costs, 100);
    ASSERT_EQ(rows.size(), 1u);
    int32_t left = 100;
    ASSERT_TRUE(ToggleRedeemRow(rows[0], left));
    EXPECT_EQ(ApplyRedeemRows(CurrentSale, rows), 40);
    EXPECT_EQ(std::string(CurrentSale.Items[0].Description), "Gratis A100");
    // The budget of 1000 rules out a shortage of points as the reason for the empty list.
    EXPECT_TRUE(RedeemRows(CurrentSale, costs, 1000).empty());
    // Nor does the window come.
    CUiDriver driver;
    EXPECT_FALSE(CRedeemDlg::Offer());
}

TEST_F(RedeemTest, NoWindowWithoutACustomerAnAffordableLineOrATick) {
    RingCoffee(2);
    CurrentSale.Customer = 0;
    CUiDriver driver;
    EXPECT_FALSE(CRedeemDlg::Offer());
    ForAnn();
    // One point short of the 40 a unit costs.
    SetPoints(39);
    EXPECT_FALSE(CRedeemDlg::Offer());
    EXPECT_TRUE(driver.DialogsShown().empty());

    SetPoints(100);
    driver.OnDialog(IDD_REDEEM, [](CWindowProbe& d) { d.Click(IDOK); });
    // The window did open this time, but OK without a tick counts as no redemption.
    EXPECT_FALSE(CRedeemDlg::Offer());
    EXPECT_EQ(Stored(Ann).Points, 100);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 2);
}

TEST_F(RedeemTest, AUnitWithoutAFreeSlotStaysUnredeemedAndCostsNothing) {
    RingCoffee(2);
    // Freeing one of two units needs a second line, and this loop takes every other slot. The tick
    // still succeeds; only applying it finds no room and reports 0 points spent.
    for (int slot = 1; slot < kSaleItems; ++slot) Ring(slot, Mug, "Mug", 1, 1.0f);
    uint16_t costs[kSaleItems];
    ReadRedeemCosts(CurrentSale, costs);
    auto rows = RedeemRows(CurrentSale, costs, 100);
    int32_t left = 100;
    ASSERT_TRUE(ToggleRedeemRow(rows[0], left));
    EXPECT_EQ(ApplyRedeemRows(CurrentSale, rows), 0);
    EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 2);
}

}  // namespace
