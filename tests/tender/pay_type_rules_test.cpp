// The pay-type table as the tender windows read it, and the quick cash suggestions.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "store/head.h"
#include "tender/pay_type_rules.h"

namespace {

// Copies the fixed-size list into a vector, so that it can be compared with a vector literal and
// printed when a check fails.
std::vector<float> Shown(const CQuickCashAmounts& q) { return std::vector<float>(q.begin(), q.end()); }

// In each row the balance comes first, larger amounts follow in rising order, and unused places
// are 0. For 12.34 six places are filled and the seventh is 0; 1234 lies above the largest
// denomination, 1000, so it stands alone.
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
        // An ASSERT, because the loop below indexes both lists by the length of q.
        ASSERT_EQ(c.Amounts.size(), q.size());
        for (size_t i = 0; i < q.size(); ++i) EXPECT_NEAR(q[i], c.Amounts[i], 0.001) << c.Due << " entry " << i;
    }
    // With the last argument false nothing is suggested, and all seven places are 0 whatever the
    // balance.
    EXPECT_EQ(Shown(SetQuickCash(12.34f, head.DrawerDenominations, 0.01f, false)), std::vector<float>(7, 0.0f));
}

TEST(QuickCash, AmountsRoundToTheCashUnitAndOnePassSortsOnlyOneStep) {
    EXPECT_FLOAT_EQ(RoundToCashUnit(12.344f, 0.01f), 12.34f);
    // 12.37 / 0.25 is 49.48 and goes down to 49 units, 12.25; 12.38 / 0.25 is 49.52 and goes up to
    // 50 units, 12.50.
    EXPECT_FLOAT_EQ(RoundToCashUnit(12.37f, 0.25f), 12.25f);
    EXPECT_FLOAT_EQ(RoundToCashUnit(12.38f, 0.25f), 12.50f);
    EXPECT_FLOAT_EQ(RoundToCashUnit(12.344f, 0), 12.34f);  // no unit: cents
    CQuickCashAmounts q = {0, 3, 2, 1, 0, 0, 0};
    SortPassQuickCash(q);
    // A single pass carries the leading 0 behind the 3, 2 and 1, while each of those moves one
    // place.
    EXPECT_EQ(Shown(q), (std::vector<float>{3, 2, 1, 0, 0, 0, 0}));
    q = {5, 5, 7, 7, 0, 0, 1};
    TidyQuickCash(q);
    // The second 5 and the second 7 become 0, and the 1 moves from the last place to the fifth.
    // The result is neither sorted nor free of gaps, so a caller must not count on either.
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
    // The types offered after a load, in button order. 4, 11, 12 and 14 to 16 are passed over and
    // leave no gap, so type 5 sits on the fourth button.
    const uint8_t kDefault[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 13, 17, 18};
    for (int n = 0; n < kPayTypeButtons; ++n) {
        const uint8_t expected = n < 12 ? kDefault[n] : 0;
        EXPECT_EQ(sale[n].PayType, expected) << n;
        EXPECT_EQ(sale[n].Shown, expected != 0) << n;
    }
    const CPayTypeButtons account = AssignPayTypeButtons(head, 0);
    for (int n = 0; n < kPayTypeButtons; ++n) {
        EXPECT_EQ(account[n].PayType, sale[n].PayType) << n;  // positions stay
        // Buttons 1 to 3 carry types 2, 3 and 5. They are hidden without the others moving up, so
        // type 6 stays on button 4 in both windows.
        const bool hidden = n >= 1 && n <= 3;                 // Terms, Deposit, Split
        EXPECT_EQ(account[n].Shown, sale[n].Shown && !hidden) << n;
    }
    // Every type offered: fifteen buttons, 17 and 18 go without.
    for (int t = 0; t <= 20; ++t) head.PayTypeTable[kPayOffered][t] = 1;
    const CPayTypeButtons all = AssignPayTypeButtons(head, 1);
    EXPECT_EQ(all[0].PayType, 0);  // type 0 when a table offers it
    EXPECT_EQ(all[14].PayType, 14);
}

// Box ids don't follow the type number throughout: in the offered row types 1 to 13 run from 1511
// to 1523, then 17 and 18 take 1524 and 1525 without a gap.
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
    // Sorting brings equal ids side by side, so adjacent_find reaching the end proves that no two
    // pairs of type and row share a box.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST(PayTypeBoxes, TheWindowsFixKeepsCustomersOnAccountsAndQuickPayLikeCash) {
    CHead head = LoadedHead();
    // Terms is cleared and type 0 offered on purpose, so the fix has something to put right in
    // both rows.
    head.PayTypeTable[kPayNeedsCustomer][kPayTerms] = 0;
    head.PayTypeTable[kPayOffered][0] = 1;
    FixPayTypeTable(head);
    EXPECT_EQ(head.PayTypeTable[kPayNeedsCustomer][kPayTerms], 1);
    EXPECT_EQ(head.PayTypeTable[kPayNeedsCustomer][kPayStoreCredit], 1);
    EXPECT_EQ(head.PayTypeTable[kPayOffered][0], 0);
    // Cash gets a 0 in one row and a 1 in the other, so the checks below pass only if quick pay
    // takes over cash's own values.
    head.PayTypeTable[kPayOpensDrawer][kPayCash] = 0;
    head.PayTypeTable[kPayNeedsCustomer][kPayCash] = 1;
    CopyCashToQuickPay(head);
    EXPECT_EQ(head.PayTypeTable[kPayOpensDrawer][kPayQuick], 0);
    EXPECT_EQ(head.PayTypeTable[kPayNeedsCustomer][kPayQuick], 1);
}

}  // namespace
