// The pay-type table as the tender windows read it, and the quick cash suggestions.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sound.h"
#include "store/head.h"
#include "tender/card_rules.h"
#include "tender/pay_type_rules.h"
#include "tender/swipe_read.h"

namespace {

std::vector<float> Shown(const CQuickCashAmounts& q) { return std::vector<float>(q.begin(), q.end()); }

TEST(QuickCash, SuggestionsFollowTheDenominationsAboveTheBalance) {
    const CHead head;  // 0.25 ... 1000, unit 0.01
    struct Case { float Due; std::vector<float> Amounts; };
    const Case kCases[] = {
        {12.34f, {12.34f, 13, 13.34f, 14, 20, 50, 0}},
        {7.50f, {7.50f, 8, 8.50f, 9, 10, 20, 50}},
        {50, {50, 60, 100, 200, 0, 0, 0}},
        {0.30f, {0.30f, 0.50f, 1, 2, 0, 0, 0}},
        {1234, {1234, 0, 0, 0, 0, 0, 0}},
        {80.50f, {80.50f, 90, 90.50f, 100, 200, 500, 0}},
    };
    for (const auto& c : kCases) {
        const auto q = SetQuickCash(c.Due, head.DrawerDenominations, head.CashRounding, true);
        ASSERT_EQ(c.Amounts.size(), q.size());
        for (size_t i = 0; i < q.size(); ++i) EXPECT_NEAR(q[i], c.Amounts[i], 0.001) << c.Due << " entry " << i;
    }
    EXPECT_EQ(Shown(SetQuickCash(12.34f, head.DrawerDenominations, 0.01f, false)), std::vector<float>(7, 0.0f));
}

TEST(QuickCash, AmountsRoundToTheCashUnitAndOnePassSortsOnlyOneStep) {
    EXPECT_FLOAT_EQ(RoundToCashUnit(12.344f, 0.01f), 12.34f);
    EXPECT_FLOAT_EQ(RoundToCashUnit(12.37f, 0.25f), 12.25f);
    EXPECT_FLOAT_EQ(RoundToCashUnit(12.38f, 0.25f), 12.50f);
    EXPECT_FLOAT_EQ(RoundToCashUnit(12.344f, 0), 12.34f);  // no unit: cents
    CQuickCashAmounts q = {0, 3, 2, 1, 0, 0, 0};
    SortPassQuickCash(q);
    EXPECT_EQ(Shown(q), (std::vector<float>{3, 2, 1, 0, 0, 0, 0}));
    q = {5, 5, 7, 7, 0, 0, 1};
    TidyQuickCash(q);
    EXPECT_EQ(Shown(q), (std::vector<float>{5, 0, 7, 0, 1, 0, 0}));  // gaps close only by further passes
}

// The store settings as every load leaves them: store credit, pay out and quick pay not offered.
CHead LoadedHead() {
    CHead head;
    for (int t : {14, 15, 16}) head.PayTypeTable[kPayOffered][t] = 0;
    return head;
}

TEST(PayTypeButtons, OfferedTypesTakeTheButtonsInOrderAndAccountPaymentsHideThree) {
    CHead head = LoadedHead();
    const CPayTypeButtons sale = AssignPayTypeButtons(head, 1);
    const uint8_t kDefault[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 13, 17, 18};
    for (int n = 0; n < kPayTypeButtons; ++n) {
        const uint8_t expected = n < 12 ? kDefault[n] : 0;
        EXPECT_EQ(sale[n].PayType, expected) << n;
        EXPECT_EQ(sale[n].Shown, expected != 0) << n;
    }
    const CPayTypeButtons account = AssignPayTypeButtons(head, 0);
    for (int n = 0; n < kPayTypeButtons; ++n) {
        EXPECT_EQ(account[n].PayType, sale[n].PayType) << n;  // positions stay
        const bool hidden = n >= 1 && n <= 3;                 // Terms, Deposit, Split
        EXPECT_EQ(account[n].Shown, sale[n].Shown && !hidden) << n;
    }
    // Every type offered: fifteen buttons, 17 and 18 go without.
    for (int t = 0; t <= 20; ++t) head.PayTypeTable[kPayOffered][t] = 1;
    const CPayTypeButtons all = AssignPayTypeButtons(head, 1);
    EXPECT_EQ(all[0].PayType, 0);  // type 0 when a table offers it
    EXPECT_EQ(all[14].PayType, 14);
}

TEST(PayTypeBoxes, EachEntryHasTheBoxOfItsRowAndType) {
    struct Case { uint8_t Type; int Row; int Id; };
    const Case kCases[] = {
        {1, kPayOffered, 1511},        {13, kPayOffered, 1523},       {17, kPayOffered, 1524},
        {18, kPayOffered, 1525},       {2, kPayNeedsCustomer, 1527},  {3, kPayNeedsCustomer, 1528},
        {18, kPayNeedsCustomer, 1540}, {1, kPayOpenApplication, 1541}, {4, kPayUseProcessor, 1559},
        {11, kPayUseProcessor, 1566},  {17, kPayUseProcessor, 1569},  {1, kPayOpensDrawer, 1571},
        {13, kPayOpensDrawer, 1583},   {17, kPayOpensDrawer, 1584},   {18, kPayOpensDrawer, 1585},
    };
    for (const auto& c : kCases) EXPECT_EQ(PayTypeBoxId(c.Type, c.Row), c.Id) << int(c.Type) << "/" << c.Row;
    std::vector<int> ids;
    for (uint8_t t : kPayTypeRows)
        for (int row : kPayTypeBoxRows) ids.push_back(PayTypeBoxId(t, row));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST(PayTypeBoxes, TheWindowsFixKeepsCustomersOnAccountsAndQuickPayLikeCash) {
    CHead head = LoadedHead();
    head.PayTypeTable[kPayNeedsCustomer][kPayTypeTerms] = 0;
    head.PayTypeTable[kPayOffered][0] = 1;
    FixPayTypeTable(head);
    EXPECT_EQ(head.PayTypeTable[kPayNeedsCustomer][kPayTypeTerms], 1);
    EXPECT_EQ(head.PayTypeTable[kPayNeedsCustomer][kPayTypeStoreCredit], 1);
    EXPECT_EQ(head.PayTypeTable[kPayOffered][0], 0);
    head.PayTypeTable[kPayOpensDrawer][kPayTypeCash] = 0;
    head.PayTypeTable[kPayNeedsCustomer][kPayTypeCash] = 1;
    CopyCashToQuickPay(head);
    EXPECT_EQ(head.PayTypeTable[kPayOpensDrawer][kPayTypeQuickPay], 0);
    EXPECT_EQ(head.PayTypeTable[kPayNeedsCustomer][kPayTypeQuickPay], 1);
}

// ---- Card reads ----
constexpr const char* kTrack1 = "%B4111111111111111^CARD/TEST^2812101?";
constexpr const char* kTrack2 = ";4111111111111111=2812101?";

class SwipeReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Head = CHead();
        SetSoundService(&Sound);
    }
    void TearDown() override {
        SetSoundService(nullptr);
        Head = CHead();
    }
    CRecordingSoundService Sound;
    CSwipeReader Reader;
};

TEST_F(SwipeReadTest, TwoPartsAreJoinedWithCrLfAndOneWholeReadIsCheckedAtOnce) {
    EXPECT_EQ(Reader.ReadSwipe(kTrack1, true), CSwipeResult::Waiting);
    EXPECT_EQ(Reader.SwipePart, 1);
    EXPECT_EQ(Reader.ReadSwipe(kTrack2, true), CSwipeResult::Accepted);
    EXPECT_EQ(Reader.Read, std::string(kTrack1) + "\r\n" + kTrack2);

    CSwipeReader whole;
    EXPECT_EQ(whole.ReadSwipe(std::string(kTrack1) + kTrack2, true), CSwipeResult::Accepted);
    EXPECT_EQ(whole.Read, std::string(kTrack1) + kTrack2);
    CSwipeReader blanks;
    EXPECT_EQ(blanks.ReadSwipe("%B4111111111111111^CARD    TEST^2812101?;4111111111111111=2812101?", true),
              CSwipeResult::Accepted);
    EXPECT_EQ(blanks.Read, "%B4111111111111111^CARD TEST^2812101?;4111111111111111=2812101?");
}

TEST_F(SwipeReadTest, BadReadsFailWithTheirProblemAndStartOver) {
    struct Case { std::string Text; const char* Problem; };
    const Case kCases[] = {
        {"", "%=0"},
        {"%%B^x^?;1=?", "%=2"},
        {"%B4111^CARD^?;4111=?^", "^=3"},
        {"%B4111^CARD^;4111=", "? = 0"},
        {"%B4111^CARD^?4111=?", "; = 0"},
        {"%B4111^CARD^?;4111?", "= eq 0"},
        {"%B4111^CARD^?;=4111?", "Malformed Read"},
        {"%B4111^CARD^=?;4111?", "Malformed Read"},   // the "=" before the ";"
        {"%B4111^CARD^?;4111=1234?x?", "? = 3"},      // three "?" pass, then the number is tested
        {"%B4111^C^?;4111=1?", "Malformed Read"},     // one character between the "^"
        {"%B" + std::string(1100, '4') + "^CARD^?;4111=1?", "Read too long"},
    };
    for (const auto& c : kCases) {
        CSwipeReader reader;
        const CSwipeResult result = reader.ReadSwipe(c.Text, true);
        if (std::string(c.Problem) == "? = 3") {
            EXPECT_EQ(result, CSwipeResult::Refused) << c.Text;
            continue;
        }
        EXPECT_EQ(result, CSwipeResult::Failed) << c.Text;
        EXPECT_EQ(reader.Problem, c.Problem) << c.Text;
        EXPECT_EQ(reader.SwipePart, 0) << c.Text;
    }
    EXPECT_EQ(Reader.ReadSwipe(kTrack1, true), CSwipeResult::Waiting);
    EXPECT_EQ(Reader.ReadSwipe(std::string(kTrack2) + "?", true), CSwipeResult::Failed);
    EXPECT_EQ(Reader.Problem, "Pass 2, ?=2");
}

TEST_F(SwipeReadTest, ARefusedNumberOrProcessingOffLeavesTheReadOpenWithItsCount) {
    EXPECT_EQ(Reader.ReadSwipe(std::string(kTrack1) + kTrack2, false), CSwipeResult::Refused);
    EXPECT_EQ(Reader.SwipePart, 1);
    EXPECT_TRUE(Reader.Read.empty());
    // The count goes on: a second whole read counts as a second part.
    EXPECT_EQ(Reader.ReadSwipe(std::string(kTrack1) + kTrack2, true), CSwipeResult::Failed);
    EXPECT_EQ(Reader.Problem, "Pass 2, ?=2");
    Head.PayTypeTable[kPayOffered][kPayTypeVisa] = 0;
    CSwipeReader notOffered;
    EXPECT_EQ(notOffered.ReadSwipe(std::string(kTrack1) + kTrack2, true), CSwipeResult::Refused);
}

}  // namespace
