// Automatic line discounts and the buy-one-get-one balancing of the totals.
#include <vector>

#include "engine_support.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "support/test_support.h"

namespace {

constexpr uint8_t kBuyOneGetOne = 0x01;

// Each pair is the quantity from which a tier applies and its percent. Tiers left out stay at
// quantity 0 and percent 0, so a test names only those it needs.
CTotalsProduct Tiered(uint8_t q1, float p1, uint8_t q2 = 0, float p2 = 0, uint8_t q3 = 0, float p3 = 0) {
    CTotalsProduct p;
    p.QtyTiers[0] = q1;
    p.TierPercent[0] = p1;
    p.QtyTiers[1] = q2;
    p.TierPercent[1] = p2;
    p.QtyTiers[2] = q3;
    p.TierPercent[2] = p3;
    return p;
}

// The list price matters to the balancing tests, where a free unit that has to be paid again takes
// it.
CTotalsProduct OnSale(float percent, float listPrice = 0) {
    CTotalsProduct p;
    p.SalePercent = percent;
    p.ListPrice = listPrice;
    return p;
}

}  // namespace

TEST(AutoDiscounts, QuantityTiersCountTheWholeSale) {
    struct Case { std::vector<float> quantities; float percent; };
    const Case cases[] = {
        {{5, 7}, 8},      // 12 units: the 10-unit tier
        {{12}, 8},
        {{2, 2}, 5},      // 4 units: the 3-unit tier
        {{2}, 0},
        {{10, -1}, 5},    // returns count against sales
        {{2.5f, 0.6f}, 5},  // whole units of 3.1
    };
    CTableLookup lookup;
    // 3 units give 5 percent and 10 units give 8. With lines of 5 and 7, each alone would reach
    // only the first tier, but together they make 12 and both get 8.
    lookup.Products[7] = Tiered(3, 5, 10, 8);
    for (const auto& c : cases) {
        auto sale = NewSale();
        for (size_t i = 0; i < c.quantities.size(); ++i) PutLine(*sale, static_cast<int>(i), 7, c.quantities[i], 10, 0);
        ApplyAutoDiscounts(*sale, CTotalsSettings(), lookup, CDateTime::Now());
        // Every line of the product gets the same percent, the returned one too: 10 - 1 = 9 units
        // stay in the 3-unit tier, so both lines show 5.
        for (size_t i = 0; i < c.quantities.size(); ++i)
            EXPECT_FLOAT_EQ(sale->Items[i].AutoDiscount, c.percent) << c.quantities.size() << " lines, line " << i;
    }
}

TEST(AutoDiscounts, ClubDiscountFollowsTheTotalledSale) {
    CTableLookup lookup;
    lookup.Products[7] = Tiered(3, 5);
    lookup.Club[4] = 7;
    lookup.Club[5] = -2;  // no negative club discounts
    struct Case { uint8_t flags; uint8_t category; float qty; float percent; };
    // The club percent is added to the tier's: 3 units earn 5, category 4 earns 7, and the line
    // shows 12.
    const Case cases[] = {
        {kSaleClubDiscount, 4, 1, 7},
        {kSaleClubDiscount, 4, 3, 12},  // on top of the tier
        {kSaleClubDiscount, 5, 1, 0},
        {kSaleClubDiscount, 6, 1, 0},   // a category without a club entry
        {0, 4, 1, 0},
    };
    // The register's current sale has the other flag each time: only the totalled sale's counts.
    for (const auto& c : cases) {
        CurrentSale.Flags = c.flags ^ kSaleClubDiscount;
        auto sale = NewSale();
        sale->Flags = c.flags;
        PutLine(*sale, 0, 7, c.qty, 10, 0).Category = c.category;
        ApplyAutoDiscounts(*sale, CTotalsSettings(), lookup, CDateTime::Now());
        EXPECT_FLOAT_EQ(sale->Items[0].AutoDiscount, c.percent) << int(c.flags) << " " << int(c.category);
    }
    // CurrentSale is shared with the other tests of the program, so the flag set in the loop must
    // not stay behind.
    CurrentSale.Flags = 0;
}

TEST(AutoDiscounts, SaleDatesAndHappyHours) {
    CTableLookup lookup;
    lookup.Products[7] = OnSale(20);
    const CDateTime monday = CDateTime::FromParts(2024, 3, 4, 15, 0, 0);  // a Monday

    CTotalsSettings dates;
    // Mode 1 makes the product's sale percent depend on the sale dates; mode 2, further down,
    // makes it depend on the happy hours.
    dates.ItemDiscountMode = 1;
    dates.SaleDateFirst = CDateTime::FromParts(2024, 3, 1);
    dates.SaleDateLast = CDateTime::FromParts(2024, 3, 10);
    struct DateCase { CDateTime now; bool valid; float percent; };
    // The two dated misses lie just outside the period: the morning after the last day, and one
    // hour before the first day begins.
    const DateCase dateCases[] = {
        {monday, true, 20},
        {CDateTime::FromParts(2024, 3, 11, 9, 0, 0), true, 0},
        {CDateTime::FromParts(2024, 2, 29, 23, 0, 0), true, 0},
        {monday, false, 0},  // without both dates there is no sale period
    };
    for (const auto& c : dateCases) {
        CTotalsSettings s = dates;
        if (!c.valid) s.SaleDateLast = CDateTime::Invalid();
        auto sale = NewSale();
        PutLine(*sale, 0, 7, 1, 10, 0);
        ApplyAutoDiscounts(*sale, s, lookup, c.now);
        EXPECT_FLOAT_EQ(sale->Items[0].AutoDiscount, c.percent) << c.now.Value;
    }

    CTotalsSettings happy;
    happy.ItemDiscountMode = 2;
    // Times of day are fractions of a day, so 16.0 / 24 is 16:00 and 18.0 / 24 is 18:00.
    happy.HappyHourStart1 = CDateTime{16.0 / 24, 0};
    happy.HappyHourEnd1 = CDateTime{18.0 / 24, 0};
    happy.HappyHourDays1 = 1 << 1;  // Mondays
    // minuteAdded counts from the sale's start at 15:00: 56 is 15:56 and 184 is 18:04. Five
    // minutes of grace at both ends make the window run from 15:55 to 18:05, so 54 and 186 fall
    // outside.
    struct HappyCase { int minuteAdded; uint8_t days2; float percent; };
    const HappyCase happyCases[] = {
        {56, 0, 20},         // 15:56, within the five minutes before
        {184, 0, 20},        // 18:04
        {186, 0, 0},         // 18:06
        {55, 0, 20},         // 15:55, the window's first second
        {54, 0, 0},
        {90, 1 << 1, 40},    // both windows
        {90, 1 << 2, 20},    // the second window is for Tuesdays
    };
    for (const auto& c : happyCases) {
        CTotalsSettings s = happy;
        // The second window runs from 16:30 to 17:00, and minute 90 is 16:30. When both windows
        // cover the line, the 20 percent counts twice and gives 40.
        s.HappyHourStart2 = CDateTime{16.5 / 24, 0};
        s.HappyHourEnd2 = CDateTime{17.0 / 24, 0};
        s.HappyHourDays2 = c.days2;
        auto sale = NewSale();
        sale->StartTime = monday;
        PutLine(*sale, 0, 7, 1, 10, 0).MinuteAdded = static_cast<uint8_t>(c.minuteAdded);
        // The time passed in is 15:00, before either window opens. The discount still comes,
        // because the line's own time decides and not the moment of totalling.
        ApplyAutoDiscounts(*sale, s, lookup, monday);
        EXPECT_FLOAT_EQ(sale->Items[0].AutoDiscount, c.percent) << c.minuteAdded << " " << int(c.days2);
    }
    // The same hour on a Tuesday.
    auto sale = NewSale();
    // Minute 90 is again 16:30, inside the hours, so only the weekday can turn the discount down.
    sale->StartTime = CDateTime::FromParts(2024, 3, 5, 15, 0, 0);
    PutLine(*sale, 0, 7, 1, 10, 0).MinuteAdded = 90;
    ApplyAutoDiscounts(*sale, happy, lookup, sale->StartTime);
    EXPECT_FLOAT_EQ(sale->Items[0].AutoDiscount, 0);
}

TEST(AutoDiscounts, WhatKeepsOrLosesItsDiscount) {
    CTableLookup lookup;
    lookup.Club[4] = 3;
    auto sale = NewSale();
    sale->Flags = kSaleClubDiscount;
    // Product 1 is not in the lookup either, so it is the line's kind, not its product, that lets
    // the coupon keep its 15.
    CSaleItem& coupon = PutLine(*sale, 0, 1, 1, 0, 0);
    coupon.Kind = kKindPercentCoupon;
    coupon.AutoDiscount = 15;
    // The 50 set beforehand must be replaced, not added to: without a product there are no tiers,
    // even for 12 units, and the club's 3 is all that is left.
    CSaleItem& unknown = PutLine(*sale, 1, 99, 12, 10, 0);  // not in the store: the club only
    unknown.Category = 4;
    unknown.AutoDiscount = 50;
    ApplyAutoDiscounts(*sale, CTotalsSettings(), lookup, CDateTime::Now());
    EXPECT_FLOAT_EQ(sale->Items[0].AutoDiscount, 15);
    EXPECT_FLOAT_EQ(sale->Items[1].AutoDiscount, 3);
}

namespace {

struct BogoLine { float qty, price; };

// Puts the lines in slots from 0 up, all of one product and all flagged for buy one get one, so
// the balancing sees them as one group.
std::unique_ptr<CSale> BogoSale(const std::vector<BogoLine>& lines, uint16_t product = 7) {
    auto sale = NewSale();
    for (size_t i = 0; i < lines.size(); ++i)
        PutLine(*sale, static_cast<int>(i), product, lines[i].qty, lines[i].price, 0).Flags = kBuyOneGetOne;
    return sale;
}

// Empty slots are skipped, so a line that the balancing removed is missing from the result and the
// rest keep their order.
std::vector<BogoLine> LinesOf(const CSale& sale) {
    std::vector<BogoLine> lines;
    for (const auto& item : sale.Items)
        if (item.Product) lines.push_back({item.Qty, item.Price});
    return lines;
}

}  // namespace

TEST(BuyOneGetOne, FreeUnitsMatchThePaidOnes) {
    struct Case {
        const char* name;
        bool oneItemPerLine;
        std::vector<BogoLine> before, after;
    };
    // Paid units may equal the free ones or be one more, so half the units, rounded down, are
    // free: 3 units give 2 paid and 1 free, 4 give 2 and 2. One paid and two free units also make
    // 3, so one free unit moves over to the paid line at 5.
    const Case cases[] = {
        {"one line of three", false, {{3, 5}}, {{2, 5}, {1, 0}}},
        {"one line of four", false, {{4, 5}}, {{2, 5}, {2, 0}}},
        {"three lines of one, one item per line", true, {{1, 5}, {1, 5}, {1, 5}}, {{1, 5}, {1, 5}, {1, 0}}},
        {"two lines of one", false, {{1, 5}, {1, 5}}, {{1, 5}, {1, 0}}},
        {"too many free", false, {{1, 5}, {2, 0}}, {{2, 5}, {1, 0}}},
        {"balanced already", false, {{2, 5}, {1, 0}}, {{2, 5}, {1, 0}}},
        {"one more paid is fine", false, {{1, 5}}, {{1, 5}}},
        {"an emptied free line goes", false, {{1, 5}, {0, 0}}, {{1, 5}}},
        {"a lone free unit is paid again", false, {{1, 0}}, {{1, 6.5f}}},
        {"a return stays", false, {{-1, 5}}, {{-1, 5}}},
    };
    CTableLookup lookup;
    // The list price of 6.50 differs from the lines' 5.00, which shows where the price of a unit
    // paid again comes from. The sale percent is 0 to keep other discounts out.
    lookup.Products[7] = OnSale(0, 6.5f);
    for (const auto& c : cases) {
        CTotalsSettings settings;
        // With one item per line, a whole line turns free; otherwise a unit is split off into a
        // free line.
        settings.OneItemPerLine = c.oneItemPerLine;
        auto sale = BogoSale(c.before);
        ApplyAutoDiscounts(*sale, settings, lookup, CDateTime::Now());
        auto after = LinesOf(*sale);
        // The count is asserted before the loop, which would otherwise read past the shorter list.
        ASSERT_EQ(after.size(), c.after.size()) << c.name;
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_FLOAT_EQ(after[i].qty, c.after[i].qty) << c.name << " line " << i;
            EXPECT_FLOAT_EQ(after[i].price, c.after[i].price) << c.name << " line " << i;
        }
    }
}

TEST(BuyOneGetOne, TheFreeLineGoesRightBehindAndLaterTreesFollow) {
    CTableLookup lookup;
    lookup.Products[7] = OnSale(0, 5);
    auto sale = NewSale();
    PutLine(*sale, 0, 3, 1, 2, 0);
    // Three units become 2 paid in slot 1 and 1 free in slot 2. Product 4 moves from slot 2 to 3
    // and its modifier from 3 to 4, so the modifier's Parent must change from 2 to 3, or it would
    // hang on the free line.
    PutLine(*sale, 1, 7, 3, 5, 0).Flags = kBuyOneGetOne;
    PutLine(*sale, 2, 4, 1, 8, 0);
    PutLine(*sale, 3, 5, 1, 1, 0, 2);  // a modifier of slot 2
    // The paid line already has a sold record. If the free line copied the 12, two lines would
    // claim the same record.
    sale->Items[1].SoldRecord = 12;
    // The full totals are run here, not just the discounts, because the amounts and the subtotal
    // are checked as well.
    CalcSaleTotals(*sale, CTotalsSettings(), lookup, CDateTime::Now());
    EXPECT_EQ(sale->Items[1].Product, 7);
    EXPECT_FLOAT_EQ(sale->Items[1].Qty, 2);
    EXPECT_EQ(sale->Items[2].Product, 7);
    EXPECT_FLOAT_EQ(sale->Items[2].Qty, 1);
    EXPECT_FLOAT_EQ(sale->Items[2].Price, 0);
    EXPECT_EQ(sale->Items[2].SoldRecord, -1);  // a new line of its own
    EXPECT_EQ(sale->Items[3].Product, 4);
    EXPECT_EQ(sale->Items[4].Parent, 3);
    EXPECT_FLOAT_EQ(sale->Items[1].Amount, 10);
    EXPECT_FLOAT_EQ(sale->Items[2].Amount, 0);
    EXPECT_FLOAT_EQ(sale->Subtotal, 2 + 10 + 8 + 1);
}

TEST(BuyOneGetOne, AFullSaleLosesNoUnit) {
    CTableLookup lookup;
    lookup.Products[7] = OnSale(0, 5);
    auto sale = NewSale();
    for (int s = 0; s < kSaleItems - 1; ++s) PutLine(*sale, s, 1, 1, 1, 0);
    // The last slot holds the 3 units and no slot is empty for a free line. The split may fail,
    // but the line's quantity must not shrink without it.
    PutLine(*sale, kSaleItems - 1, 7, 3, 5, 0).Flags = kBuyOneGetOne;
    CTotalsSettings settings;
    ApplyAutoDiscounts(*sale, settings, lookup, CDateTime::Now());
    EXPECT_EQ(UsedLines(*sale), kSaleItems);
    EXPECT_FLOAT_EQ(QtyOfProduct(*sale, 7), 3);

    settings.OneItemPerLine = true;
    // The same limit with one item per line: the three units already have their own lines, and the
    // other slots are filled, so neither the lines nor the units may change in number.
    auto lines = BogoSale({{1, 5}, {1, 5}, {1, 5}});
    for (int s = 3; s < kSaleItems; ++s) PutLine(*lines, s, 1, 1, 1, 0);
    ApplyAutoDiscounts(*lines, settings, lookup, CDateTime::Now());
    EXPECT_EQ(UsedLines(*lines), kSaleItems);
    EXPECT_FLOAT_EQ(QtyOfProduct(*lines, 7), 3);
}
