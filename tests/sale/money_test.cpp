// The money arithmetic of a sale over plain values, as tables of worked cases.
#include "sale/prices.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/datetime.h"
#include "platform/locale.h"
#include "sale/totals.h"
#include "store/money.h"
#include "store/payments.h"
#include "terms/numbers.h"
#include "support/test_support.h"

// The second discount is taken from what the first one left: 100 less 10% is 90, and 90 less 10%
// is 81. A negative price shrinks toward zero in the same way.
TEST(SaleMoney, NetPriceTakesBothDiscountsInTurn) {
    struct Case { float price, autoDiscount, discount, net; };
    const Case cases[] = {
        {100, 10, 10, 81},  // compounded, not 80
        {100, 0, 0, 100},
        {100, 50, 0, 50},
        {100, 0, 25, 75},
        {4.99f, 0, 0, 4.99f},
        {20, 100, 10, 0},
        {-10, 10, 0, -9},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(NetPrice(c.price, c.autoDiscount, c.discount), c.net)
            << c.price << " " << c.autoDiscount << " " << c.discount;
}

TEST(SaleMoney, RoundingToTheLocaleDecimals) {
    struct Case { double value; int digits; double rounded; };
    // Halves go away from zero, so -2.5 gives -3. Digits past the sixth decimal are settled first:
    // 9.995 is stored slightly below its written value, yet reads 9.995000 at six decimals and so
    // rounds up to 10.00.
    const Case cases[] = {
        {3.0 * 4.99f, 2, 14.97},
        {1.005f, 2, 1.01},  // the six-decimal text ends in 5000
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {9.995, 2, 10.00},
        {99.5, 0, 100},
        {0.125, 2, 0.13},
        {-0.004, 2, 0},
        {1234.5678, 3, 1234.568},
        {1234.5678, 0, 1235},
        {0.0000004, 6, 0},
        {12.3456789, 6, 12.345679},
        {1e12 + 0.125, 2, 1e12 + 0.13},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToDigits(c.value, c.digits), c.rounded) << c.value << " " << c.digits;
}

// RoundToDigits has to give exactly the value of the locale's own rounding, so the comparisons are
// for equality and not within a tolerance.
TEST(SaleMoney, RoundingAgreesWithTheLocaleNumberText) {
    for (const char* locale : {"en_US", "da_DK"}) {
        SetUserLocale(locale);
        // The digits belong to the locale just set, so they are read inside the loop.
        const int digits = GetUserLocaleInfo().Digits;
        for (int i = -3000; i <= 3000; ++i) {
            // Steps of 0.0125 up to 37.5 either way keep landing on or near half cents, and the
            // small second term pushes them slightly off, by more the further from zero.
            double value = i * 0.0125 + i * 1e-7;
            EXPECT_EQ(RoundToDigits(value, digits), RoundToLocaleD(value)) << locale << " " << value;
            float single = static_cast<float>(value);
            // Both sides are narrowed to float before they are compared, since the
            // single-precision function can promise no more.
            EXPECT_EQ(static_cast<float>(RoundToDigits(single, digits)), RoundToLocale(single)) << locale << " " << single;
        }
    }
    // The locale is shared state, so it must not be left on the last one of the loop.
    SetUserLocale("");
}

TEST(SaleMoney, TaxesAndCashRoundToCents) {
    struct TaxCase { double taxable, rate, tax; };
    // An amount times a percent gives cents directly: 0.06 at 8.25 is 0.495 cents and rounds to 0,
    // while 0.07 gives 0.5775 and rounds to 1. As a float, 1.15 lies a little low and gives
    // 11.4999998 cents, which still has to count as 11.5 and become 12.
    const TaxCase taxes[] = {
        {3.0 * 4.99f, 8.25f, 1.24},  // 123.5025 + 0.5
        {10.50, 9.975f, 1.05},
        {10.00, 9.975f, 1.00},
        {10.00, 5, 0.50},
        {0.06, 8.25f, 0.00},
        {0.07, 8.25f, 0.01},
        {1.15f, 10, 0.12},  // half cents of float amounts round up
        {1.30f, 5, 0.07},
    };
    for (const auto& c : taxes)
        EXPECT_DOUBLE_EQ(TaxAtRate(c.taxable, c.rate), c.tax) << c.taxable << " at " << c.rate;

    struct CashCase { double total; float unit; double rounded; };
    // The total goes to the nearest multiple of the unit: 16.23 / 0.05 is 324.6, so 325 units or
    // 16.25. A half goes up, not away from zero, which is why -12.35 becomes -12.30 while 12.35
    // becomes 12.40. A unit of 0 must be caught before the division.
    const CashCase cash[] = {
        {16.21, 0.05f, 16.20},
        {16.23, 0.05f, 16.25},
        {12.74, 0.50f, 12.50},
        {12.75, 0.50f, 13.00},
        {16.21, 0.01f, 16.21},
        {16.21, 0.0f, 16.21},  // no unit, no rounding
        {12.35, 0.10f, 12.40},  // halfway rounds up although 0.10f lies above 0.1
        {0.25, 0.10f, 0.30},
        {12.30, 0.20f, 12.40},
        {12.34, 0.10f, 12.30},
        {-12.35, 0.10f, -12.30},
    };
    for (const auto& c : cash)
        EXPECT_NEAR(CashRound(c.total, c.unit), c.rounded, 1e-6) << c.total << " by " << c.unit;
}

TEST(SaleMoney, TaxCodesAndTheirTaxes) {
    struct Case { uint8_t code, taxes, withoutTax1; };
    // The taxes are a bit mask, with 1, 2 and 4 for taxes 1, 2 and 3, but the codes are not: code
    // 3 is tax 3 alone and code 4 is taxes 1 and 2. The last column is again a code: 4 without tax
    // 1 is code 2, and 5 becomes 3. Codes that hold no tax 1, unknown ones among them, come back
    // unchanged.
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 0}, {2, 2, 2}, {3, 4, 3}, {4, 3, 2},
        {5, 5, 3}, {6, 6, 6}, {7, 7, 6}, {8, 0, 8}, {255, 0, 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaxesOfCode(c.code), c.taxes) << int(c.code);
        EXPECT_EQ(TaxCodeWithoutTax1(c.code), c.withoutTax1) << int(c.code);
    }
}

TEST(SaleMoney, SaleDiscountsCompoundAndRoundEachStep) {
    struct Case { double running, autoPct, salePct; int digits; double autoAmt, saleAmt, total, subtotal; };
    // Each amount is rounded before the next step uses it. 15% of 33.33 is 4.9995, taken as 5.00,
    // which leaves 28.33. Without decimals, 10% of 99.5 is 9.95, taken as 10, and the subtotal is
    // 90. The subtotal is rounded even when there is no discount, as 10.005 shows.
    const Case cases[] = {
        {100.00, 10, 10, 2, 10.00, 9.00, 19.00, 81.00},
        {14.97, 0, 0, 2, 0, 0, 0, 14.97},
        {33.33, 15, 0, 2, 5.00, 0, 5.00, 28.33},  // 28.3305
        {33.33, 0, 15, 2, 0, 5.00, 5.00, 28.33},
        {10.005, 0, 0, 2, 0, 0, 0, 10.01},
        {99.5, 10, 0, 0, 10, 0, 10, 90},  // a locale without decimals
    };
    for (const auto& c : cases) {
        CSaleDiscounts d = TakeSaleDiscounts(c.running, c.autoPct, c.salePct, c.digits);
        EXPECT_NEAR(d.AutoDiscountAmount, c.autoAmt, 1e-9) << c.running;
        EXPECT_NEAR(d.SaleDiscountAmount, c.saleAmt, 1e-9) << c.running;
        EXPECT_NEAR(d.DiscountTotal, c.total, 1e-9) << c.running;
        EXPECT_NEAR(d.Subtotal, c.subtotal, 1e-9) << c.running;
    }
    // The bases for a single amount must compound the two percents as the sale does, or tax and
    // lines would not match the subtotal.
    EXPECT_DOUBLE_EQ(TaxBase(100, 10, 10), 81);
    EXPECT_DOUBLE_EQ(DiscountedAmount(100, 10, 10), 81);
}

TEST(SaleMoney, DiscountLevels) {
    const float discount[6] = {0, 5, 10, 15, 20, 25};
    // A threshold of 0 is one that is not in use. If it counted as reached, a running total of 500
    // would get the 25% of the last entry and not 10%.
    const float thresholds[6] = {0, 100, 500, 0, 0, 0};
    struct Case { uint8_t mode, level; double running, percent; };
    // In mode 2 the running total picks the highest threshold reached, inclusive of the exact
    // amount; in mode 1 the level itself is the index into the six percents, so level 6 lies
    // outside them and must give 0. Mode 0 gives no discount at all.
    const Case cases[] = {
        {2, 0, 499.99, 5},
        {2, 0, 500.00, 10},
        {2, 0, 99.99, 0},  // no threshold reached
        {2, 0, 100.00, 5},
        {2, 6, 1000, 0},   // at cost and free levels get none
        {1, 2, 0, 10},
        {1, 5, 0, 25},
        {1, 6, 0, 0},
        {0, 3, 1000, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LevelDiscountPercent(c.mode, c.level, discount, thresholds, c.running), c.percent)
            << int(c.mode) << " " << int(c.level) << " " << c.running;
}

namespace {
// Rates are percents for taxes 1 to 3 in that order, and flags takes kSaleExempt bits, which can
// be combined.
CTaxRules Rules(uint8_t mode, float r1, float r2, float r3, bool taxOnTax = false, uint8_t flags = 0) {
    CTaxRules rules;
    rules.TaxMode = mode;
    rules.Rate[0] = r1;
    rules.Rate[1] = r2;
    rules.Rate[2] = r3;
    rules.Tax2OnTax1 = taxOnTax;
    rules.SaleFlags = flags;
    return rules;
}
}  // namespace

TEST(SaleMoney, TaxBasesInBothModes) {
    struct Case {
        const char* name;
        CTaxRules rules;
        uint8_t code;
        double base;
        double taxable[3], tax[3], untaxed;
    };
    // In mode 0 tax comes on top of the base: 5% of 10.00 is 0.50, and with tax on tax the second
    // tax is reckoned on 10.50, giving 1.05. An exemption from tax 1 also takes that 0.50 out of
    // the second base. In mode 1 the base contains the tax: 11.50 / 1.15 is 10.00, and 114.98 /
    // 1.14975 is 100.00 to the cent, with tax on tax left out of account. In mode 2 nothing is
    // counted, not even as untaxed.
    const Case cases[] = {
        {"added, tax 2 on tax 1", Rules(0, 5, 9.975f, 0, true), 4, 10.00, {10.00, 10.50, 0}, {0.50, 1.05, 0}, 0},
        {"added, exempt from tax 1", Rules(0, 5, 9.975f, 0, true, kSaleExemptTax1), 4, 10.00, {0, 10.00, 0}, {0, 1.00, 0}, 0},
        {"added, no tax on tax", Rules(0, 5, 9.975f, 0, false), 4, 10.00, {10.00, 10.00, 0}, {0.50, 1.00, 0}, 0},
        {"added, exempt from both", Rules(0, 5, 9.975f, 0, true, kSaleExemptTax1 | kSaleExemptTax2), 4, 10.00, {0, 0, 0}, {0, 0, 0}, 10.00},
        {"added, code 1", Rules(0, 8.25f, 0, 0), 1, 3.0 * 4.99f, {14.97, 0, 0}, {1.24, 0, 0}, 0},
        {"added, code 1 exempt", Rules(0, 8.25f, 0, 0, false, kSaleExemptTax1), 1, 14.97, {0, 0, 0}, {0, 0, 0}, 14.97},
        {"added, code 6 has no tax on tax", Rules(0, 5, 10, 2, true), 6, 10.00, {0, 10.00, 10.00}, {0, 1.00, 0.20}, 0},
        {"added, code 7 all three", Rules(0, 5, 10, 2, true), 7, 10.00, {10.00, 10.50, 10.00}, {0.50, 1.05, 0.20}, 0},
        {"added, code 5 exempt from tax 3", Rules(0, 5, 10, 2, false, kSaleExemptTax3), 5, 10.00, {10.00, 0, 0}, {0.50, 0, 0}, 0},
        {"added, code 0", Rules(0, 5, 10, 2), 0, 10.00, {0, 0, 0}, {0, 0, 0}, 10.00},
        {"added, unknown code", Rules(0, 5, 10, 2), 9, 10.00, {0, 0, 0}, {0, 0, 0}, 10.00},
        {"included, code 1", Rules(1, 15, 0, 0), 1, 11.50, {10.00, 0, 0}, {1.50, 0, 0}, 0},
        {"included ignores exemption", Rules(1, 15, 0, 0, false, kSaleExemptTax1), 1, 11.50, {10.00, 0, 0}, {1.50, 0, 0}, 0},
        {"included, code 4", Rules(1, 5, 9.975f, 0, true), 4, 114.98, {100.00, 100.00, 0}, {5.00, 9.98, 0}, 0},
        {"included, code 0", Rules(1, 15, 0, 0), 0, 11.50, {0, 0, 0}, {0, 0, 0}, 11.50},
        {"no taxes", Rules(2, 15, 5, 5), 7, 11.50, {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        CTaxSums sums;
        // The split puts the base into the sums and the finish works on those same sums, so it has
        // to come second and with the same rules.
        SplitTaxBase(sums, c.rules, c.code, c.base);
        FinishTaxes(sums, c.rules);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(sums.Taxable[k], c.taxable[k], 1e-6) << c.name << " taxable " << k + 1;
            EXPECT_NEAR(sums.Tax[k], c.tax[k], 1e-9) << c.name << " tax " << k + 1;
        }
        EXPECT_NEAR(sums.Untaxed, c.untaxed, 1e-6) << c.name;
    }
}

TEST(SaleMoney, TaxOfOneAmount) {
    struct Case { const char* name; CTaxRules rules; double amount; uint8_t code; double tax; };
    // With added tax each tax is rounded on its own and then summed, as the written-out sums show.
    // With included tax the total is the price less its net part, 114.98 - 100.00435 = 14.97565,
    // rounded to 14.98. A code outside 1 to 7 gives 0 even though all three rates are set.
    const Case cases[] = {
        {"tax 2 on tax 1", Rules(0, 5, 9.975f, 0, true), 10.00, 4, 0.50 + 1.05},
        {"code 7 with tax on tax", Rules(0, 5, 9.975f, 1, true), 10.00, 7, 0.50 + 1.05 + 0.10},
        {"exempt from tax 1", Rules(0, 5, 9.975f, 0, true, kSaleExemptTax1), 10.00, 4, 1.00},
        {"code 1", Rules(0, 8.25f, 0, 0), 14.97, 1, 1.24},
        {"code 0", Rules(0, 8.25f, 0, 0), 14.97, 0, 0},
        {"code outside 1-7", Rules(0, 8.25f, 8.25f, 8.25f), 14.97, 8, 0},
        {"included", Rules(1, 15, 0, 0), 11.50, 1, 1.50},
        {"included, rounded once", Rules(1, 5, 9.975f, 0), 114.98, 4, 14.98},
        {"no taxes", Rules(3, 15, 0, 0), 11.50, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TaxOfAmount(c.rules, c.amount, c.code), c.tax, 1e-9) << c.name;
}

TEST(SaleMoney, RentalLengthFactors) {
    // Spans are differences of date values, which count days, so a minute is 1/1440.
    constexpr double kMinute = 1.0 / 1440;
    struct Case { uint8_t kind; double span; bool hourBegun; double factor; };
    // Hours are charged by the minute, while days and weeks go to the nearest whole: 36 hours is
    // 1.5 days and gives 2, 35 hours gives 1, and 10 days is 1.43 weeks and gives 1. A timed
    // rental counts each hour begun, or the exact share of hours when that is switched off. Other
    // kinds give 1 whatever the span.
    const Case cases[] = {
        {kKindRentHours, 90 * kMinute, true, 1.5},
        {kKindRentHours, 59.9999 * kMinute, true, 1.0},  // half a second brings it to a minute
        {kKindRentDays, 36 * 60 * kMinute, true, 2},
        {kKindRentDays, 35 * 60 * kMinute, true, 1},
        {kKindRentWeeks, 2, true, 1},   // at least one week
        {kKindRentWeeks, 11, true, 2},
        {kKindRentWeeks, 10, true, 1},
        {kKindTimedRental, 61 * kMinute, true, 2},  // 10:00 to 11:01 is two hours begun
        {kKindTimedRental, 60 * kMinute, true, 1},
        {kKindTimedRental, 61 * kMinute, false, 61.0 / 60},
        {kKindSell, 5, true, 1},
        {kKindRentFlat, 5, true, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RentalFactor(c.kind, c.span, c.hourBegun), c.factor, 1e-9)
            << int(c.kind) << " " << c.span;

    CDateTime from = CDateTime::FromParts(2024, 3, 4, 10, 0, 0);
    CDateTime to = CDateTime::FromParts(2024, 3, 4, 11, 1, 0);
    // The same 61 minutes, now from two real times, whose difference is not an exact fraction of a
    // day. The flag is left to its default, which counts hours begun.
    EXPECT_EQ(RentalFactor(kKindTimedRental, to.Value - from.Value), 2);
}

TEST(SaleMoney, UnrecordedPaymentTypes) {
    // Going through the whole range also catches a type that is wrongly taken as unrecorded, not
    // just one that is missed.
    for (int type = 0; type <= 20; ++type)
        EXPECT_EQ(IsUnrecordedPaymentType(type), type == 2 || type == 3 || type == 5) << type;
}

TEST(SaleMoney, StoredAmountsToTheCent) {
    struct Case { double amount, cents; };
    // Halves go upward here, unlike in RoundToDigits: -0.125 is -12.5 cents, and floor(-12.5 +
    // 0.5) is -12. A float that fell just below a written half cent, such as 4.455f, is still
    // rounded up.
    const Case cases[] = {
        {4.99f, 4.99},      // 4.98999977
        {12.32f, 12.32},    // 12.3199997
        {4.455f, 4.46},     // 4.4549999: the half cent as written
        {0.125, 0.13},
        {-0.125, -0.12},    // floor(x x 100 + 0.5)
        {-0.004, 0},
        {-4.99f, -4.99},
        {1496999.93, 1496999.93},
        {123456789.125, 123456789.13},
        {2e9 + 0.125, 2e9 + 0.13},  // past a float's cents: as floor(x x 100 + 0.5) alone
        {0, 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundCents(c.amount), c.cents) << c.amount;
    EXPECT_FALSE(std::signbit(RoundCents(-0.001)));  // never "-0.00"
    double sum = 0;
    // Each amount is rounded before it is added. Summing the raw float 300000 times would drift to
    // 1496999.93, seven cents short of 1497000.
    for (int n = 0; n < 300000; ++n) sum += RoundCents(4.99f);
    EXPECT_EQ(FormatNumberD(RoundCents(sum)), FormatNumberD(1497000));
}

TEST(SaleMoney, SharesAddUpToTheirFigure) {
    struct Case { const char* name; double whole; std::vector<double> shares, spread; };
    // The shares are scaled to the whole and rounded to cents, and what is then missing goes to
    // one share: three times 0.33 is 0.99, so the first of the equal thirds gets 0.34. Shares that
    // add up to 0 cannot be scaled, since that would divide by zero, and stay as they are.
    const Case cases[] = {
        {"thirds", 1.00, {1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.34, 0.33, 0.33}},
        {"the largest takes the cent", 0.10, {0.033, 0.066}, {0.03, 0.07}},
        {"in proportion", 1.90, {1.0, 1.0}, {0.95, 0.95}},  // both percents, compounded in the sale
        {"cents already", 7.5, {2.5, 5}, {2.5, 5}},
        {"a return beside a sale", 0, {2, -2}, {2, -2}},
        {"nothing to spread", 0, {0, 0}, {0, 0}},
        {"negative", -1.00, {-1 / 3.0, -1 / 3.0, -1 / 3.0}, {-0.34, -0.33, -0.33}},
    };
    for (const auto& c : cases) {
        // SpreadCents works in place, so it gets a copy and the table stays constant.
        std::vector<double> shares = c.shares;
        SpreadCents(c.whole, shares);
        for (size_t n = 0; n < shares.size(); ++n) EXPECT_DOUBLE_EQ(shares[n], c.spread[n]) << c.name << " " << n;
    }
}

TEST(SaleMoney, ThePaymentsOfASaleCarryItsTaxesToTheCent) {
    auto sale = std::make_unique<CSaleRecord>();
    sale->Total = 100;
    sale->Tax1 = 7.77f;
    sale->Tax2 = 0.01f;
    sale->Tax3 = 0;
    sale->Untaxed = 10;
    sale->Taxable1 = 92.22f;
    // Three payments of a third: each share alone would be 2.59 of 7.77, and 0.00 of 0.01.
    const double parts[] = {33.33, 33.33, 33.34};
    double paid = 0, tax1 = 0, tax2 = 0, taxable1 = 0;
    for (double part : parts) {
        CPaymentRecord payment;
        // The call needs what was paid before this part, so paid may only be raised afterwards.
        // That is what lets the 0.01 of tax 2 land in one of the payments instead of being rounded
        // away in all three.
        ShareSaleFigures(*sale, paid, part, payment);
        paid += part;
        // As the Z-out reads them: each to the cent.
        tax1 += RoundCents(payment.Tax1);
        tax2 += RoundCents(payment.Tax2);
        taxable1 += RoundCents(payment.Taxable1);
    }
    EXPECT_DOUBLE_EQ(RoundCents(tax1), 7.77);
    EXPECT_DOUBLE_EQ(RoundCents(tax2), 0.01);
    EXPECT_DOUBLE_EQ(RoundCents(taxable1), 92.22);

    CPaymentRecord whole;
    ShareSaleFigures(*sale, 0, 100, whole);
    EXPECT_FLOAT_EQ(whole.Tax1, 7.77f);
    EXPECT_FLOAT_EQ(whole.UntaxedSubtotal, 10);
    sale->Total = 0;
    // A total of 0 gives no share to reckon with. The record still holds 7.77 from the call
    // before, so this also shows that old figures are overwritten.
    ShareSaleFigures(*sale, 0, 5, whole);
    EXPECT_EQ(whole.Tax1, 0);
}

TEST(SaleMoney, TheLinesSharesOfTheSaleDiscountAddUpToIt) {
    auto sale = std::make_unique<CSale>();
    const float amounts[] = {3.33f, 3.33f, 3.34f};
    for (int n = 0; n < 3; ++n) {
        // The shares are looked up by slot and not by the count of lines, so the gap at slot 1
        // must give 0 and not move the others.
        CSaleItem& line = sale->Items[n * 2];  // an empty slot between lines
        std::strcpy(line.ItemNumber, "A");
        line.Amount = amounts[n];
    }
    // 15% of 10.00 taken from a sale of 10.00: 0.4995, 0.4995 and 0.501 each.
    sale->SaleDiscountPercent = 15;
    sale->SaleDiscountAmount = 1.5f;
    const CSaleDiscountShares shares(*sale);
    EXPECT_DOUBLE_EQ(shares[0] + shares[2] + shares[4], 1.5);
    EXPECT_EQ(shares[1], 0);
    // A share in whole cents can lie up to a cent from the unrounded one; the extra 0.001 leaves
    // room for float error.
    for (int n : {0, 2, 4}) EXPECT_NEAR(shares[n], ItemSaleDiscount(*sale, n), 0.011) << n;

    // Both percents: the sale compounds them (10% then 10% of 90%), the lines' shares follow it.
    sale->SaleDiscountPercent = 10;
    // 10% of 10.00 is 1.00 and 10% of the 9.00 left is 0.90, so 1.90 is shared out, where two
    // separate discounts of 10% would make 2.00.
    sale->SaleDiscountAmount = 0.9f;
    sale->AutoDiscountPercent = 10;
    sale->AutoDiscountAmount = 1;
    const CSaleDiscountShares compounded(*sale);
    EXPECT_DOUBLE_EQ(RoundCents(compounded[0] + compounded[2] + compounded[4]), 1.9);
}
