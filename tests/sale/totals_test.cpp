// Whole sales totalled: line amounts, automatic discounts, sale discounts, the three taxes in
// both tax modes, handling and cash rounding, as tables of worked sales.
#include <vector>

#include "engine_support.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "store/head.h"
#include "support/test_support.h"
#include "tender/payments.h"

namespace {

// The default in the table of sales, so that cash rounding plays no part unless a row asks for
// cash.
constexpr uint8_t kPayCard = 6;

// Rows fill these by position and may stop after any field, so the order of the members must not
// change.
struct LineCase {
    float qty, price;
    // The codes pick combinations and are not bits: in the sales below 0 is untaxed, 1 takes tax
    // 1, 2 takes tax 2, 4 takes taxes 1 and 2, and 7 takes all three.
    uint8_t code;
    uint8_t flags = 0;
    uint8_t kind = 0;
    float autoDiscount = 0;  // kept only by percent coupons
    float discount = 0;
};

// The rows name their fields, which C++ accepts only in the order of declaration, so a new field
// must be placed where the rows can follow it. An expected value left out counts as 0 and is still
// checked.
struct SaleCase {
    const char* name;
    std::vector<LineCase> lines;
    uint8_t taxMode = 0;
    float rates[3] = {0, 0, 0};
    bool taxOnTax = false;
    uint8_t saleFlags = 0;
    uint8_t payType = kPayCard;
    float cashRounding = 0.01f;
    float saleDiscount = 0;
    float handling = 0;
    // expected
    double subtotal, tax1, tax2, tax3, total;
    double taxable1 = 0, taxable2 = 0, untaxed = 0, discountTotal = 0;
};

// The rest keeps its defaults. The tax rates are not settings: they belong to the sale, and
// SaleFor sets them.
CTotalsSettings SettingsFor(const SaleCase& c) {
    CTotalsSettings s;
    s.TaxMode = c.taxMode;
    s.Tax2OnTax1 = c.taxOnTax;
    s.CashRounding = c.cashRounding;
    return s;
}

// Only the inputs are filled in; the amounts, taxes and totals are left for the calculation.
// Product numbers start at 1 and differ from line to line, so no two lines count as the same
// product.
std::unique_ptr<CSale> SaleFor(const SaleCase& c) {
    auto sale = NewSale();
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const LineCase& l = c.lines[i];
        CSaleItem& item = PutLine(*sale, static_cast<int>(i), static_cast<uint16_t>(i + 1), l.qty, l.price, l.code);
        item.Flags = l.flags;
        item.Kind = l.kind;
        item.AutoDiscount = l.autoDiscount;
        item.Discount = l.discount;
    }
    sale->TaxRate1 = c.rates[0];
    sale->TaxRate2 = c.rates[1];
    sale->TaxRate3 = c.rates[2];
    sale->Flags = c.saleFlags;
    sale->PayType = c.payType;
    sale->SaleDiscountPercent = c.saleDiscount;
    sale->Handling = c.handling;
    return sale;
}

// The totals are floats, so cents are not held exactly. The tolerance is a twentieth of a cent:
// wide enough for that error, far too narrow to hide a wrong cent.
void ExpectCents(float actual, double expected, const char* what, const char* name) {
    EXPECT_NEAR(actual, expected, 0.0005) << name << ": " << what;
}

}  // namespace

TEST(SaleTotals, WorkedSales) {
    const SaleCase cases[] = {
        {.name = "3 x 4.99 at 8.25 %, by card", .lines = {{3, 4.99f, 1}}, .rates = {8.25f, 0, 0},
         .subtotal = 14.97, .tax1 = 1.24, .tax2 = 0, .tax3 = 0, .total = 16.21, .taxable1 = 14.97},
        {.name = "3 x 4.99 at 8.25 %, cash rounded by 0.05", .lines = {{3, 4.99f, 1}}, .rates = {8.25f, 0, 0},
         .payType = kPayCash, .cashRounding = 0.05f,
         .subtotal = 14.97, .tax1 = 1.24, .tax2 = 0, .tax3 = 0, .total = 16.20, .taxable1 = 14.97},
        {.name = "tax 2 on tax 1", .lines = {{1, 10.00f, 4}}, .rates = {5, 9.975f, 0}, .taxOnTax = true,
         .subtotal = 10.00, .tax1 = 0.50, .tax2 = 1.05, .tax3 = 0, .total = 11.55, .taxable1 = 10.00, .taxable2 = 10.50},
        {.name = "tax 2 on tax 1, exempt from tax 1", .lines = {{1, 10.00f, 4}}, .rates = {5, 9.975f, 0}, .taxOnTax = true,
         .saleFlags = kSaleExemptTax1,
         .subtotal = 10.00, .tax1 = 0, .tax2 = 1.00, .tax3 = 0, .total = 11.00, .taxable1 = 0, .taxable2 = 10.00},
        {.name = "taxes included", .lines = {{1, 11.50f, 1}}, .taxMode = 1, .rates = {15, 0, 0},
         .subtotal = 10.00, .tax1 = 1.50, .tax2 = 0, .tax3 = 0, .total = 11.50, .taxable1 = 10.00},
        {.name = "no tax 1 at 3.99", .lines = {{1, 3.99f, 7, 0x04}}, .rates = {5, 10, 2},
         .subtotal = 3.99, .tax1 = 0, .tax2 = 0.40, .tax3 = 0.08, .total = 4.47, .taxable1 = 0, .taxable2 = 3.99},
        {.name = "tax 1 at 4.01", .lines = {{1, 4.01f, 7, 0x04}}, .rates = {5, 10, 2},
         .subtotal = 4.01, .tax1 = 0.20, .tax2 = 0.40, .tax3 = 0.08, .total = 4.69, .taxable1 = 4.01, .taxable2 = 4.01},
        {.name = "both sale discounts on 100.00", .lines = {{1, 0, 0, 0, kKindPercentCoupon, 10}, {1, 100, 0}},
         .saleDiscount = 10,
         .subtotal = 81.00, .tax1 = 0, .tax2 = 0, .tax3 = 0, .total = 81.00, .untaxed = 81.00, .discountTotal = 19.00},
        {.name = "sale discount before tax", .lines = {{2, 25, 1}}, .rates = {10, 0, 0}, .saleDiscount = 20,
         .subtotal = 40.00, .tax1 = 4.00, .tax2 = 0, .tax3 = 0, .total = 44.00, .taxable1 = 40.00, .discountTotal = 10.00},
        {.name = "cash 12.74 by 0.50", .lines = {{1, 12.74f, 0}}, .payType = kPayCash, .cashRounding = 0.5f,
         .subtotal = 12.74, .tax1 = 0, .tax2 = 0, .tax3 = 0, .total = 12.50, .untaxed = 12.74},
        {.name = "cash 12.75 by 0.50", .lines = {{1, 12.75f, 0}}, .payType = kPayCash, .cashRounding = 0.5f,
         .subtotal = 12.75, .tax1 = 0, .tax2 = 0, .tax3 = 0, .total = 13.00, .untaxed = 12.75},
        {.name = "card 12.74 is not rounded", .lines = {{1, 12.74f, 0}}, .cashRounding = 0.5f,
         .subtotal = 12.74, .tax1 = 0, .tax2 = 0, .tax3 = 0, .total = 12.74, .untaxed = 12.74},
        {.name = "handling after taxes", .lines = {{1, 10, 1}}, .rates = {10, 0, 0}, .handling = 5,
         .subtotal = 10.00, .tax1 = 1.00, .tax2 = 0, .tax3 = 0, .total = 16.00, .taxable1 = 10.00},
        {.name = "no taxes in another tax mode", .lines = {{1, 10, 1}}, .taxMode = 2, .rates = {10, 0, 0},
         .subtotal = 10.00, .tax1 = 0, .tax2 = 0, .tax3 = 0, .total = 10.00},
        {.name = "entered line discount", .lines = {{2, 10, 0, 0, 0, 0, 15}},
         .subtotal = 17.00, .tax1 = 0, .tax2 = 0, .tax3 = 0, .total = 17.00, .untaxed = 17.00},
        {.name = "each line rounded", .lines = {{3, 0.333f, 0}, {3, 0.333f, 0}},
         .subtotal = 2.00, .tax1 = 0, .tax2 = 0, .tax3 = 0, .total = 2.00, .untaxed = 2.00},
        {.name = "taxed and untaxed lines", .lines = {{1, 20, 1}, {1, 5, 0}, {1, 10, 2}}, .rates = {8, 5, 0},
         .subtotal = 35.00, .tax1 = 1.60, .tax2 = 0.50, .tax3 = 0, .total = 37.10,
         .taxable1 = 20.00, .taxable2 = 10.00, .untaxed = 5.00},
        {.name = "a return line", .lines = {{1, 20, 1}, {-1, 5, 1}}, .rates = {10, 0, 0},
         .subtotal = 15.00, .tax1 = 1.50, .tax2 = 0, .tax3 = 0, .total = 16.50, .taxable1 = 15.00},
    };
    CTableLookup lookup;
    for (const auto& c : cases) {
        // A new sale for each row, so nothing carries over from the one before.
        auto sale = SaleFor(c);
        CalcSaleTotals(*sale, SettingsFor(c), lookup, CDateTime::Now());
        ExpectCents(sale->Subtotal, c.subtotal, "subtotal", c.name);
        ExpectCents(sale->Tax1, c.tax1, "tax 1", c.name);
        ExpectCents(sale->Tax2, c.tax2, "tax 2", c.name);
        ExpectCents(sale->Tax3, c.tax3, "tax 3", c.name);
        ExpectCents(sale->Total, c.total, "total", c.name);
        ExpectCents(sale->Taxable1, c.taxable1, "taxable 1", c.name);
        ExpectCents(sale->Taxable2, c.taxable2, "taxable 2", c.name);
        ExpectCents(sale->Untaxed, c.untaxed, "untaxed", c.name);
        ExpectCents(sale->DiscountTotal, c.discountTotal, "discount total", c.name);
    }
}

// The cost total is the unit cost times the quantity, 2.50 x 3 = 7.50, and the line amount is
// rounded to cents.
TEST(SaleTotals, LineAmountsAndHeaderTotals) {
    CTableLookup lookup;
    CTotalsSettings settings;
    auto sale = NewSale();
    sale->TaxRate1 = 8.25f;
    PutLine(*sale, 0, 1, 3, 4.99f, 1).Cost = 2.5f;
    // Given odd values beforehand, so that a calculation that cleared or changed them would be
    // noticed.
    sale->Balance = 3.21f;
    sale->SlotTendered[0] = 20;
    CalcSaleTotals(*sale, settings, lookup, CDateTime::Now());
    EXPECT_FLOAT_EQ(sale->Items[0].Amount, 14.97f);
    EXPECT_FLOAT_EQ(sale->CostTotal, 7.5f);
    // The totals leave the balance and the payments to the tenders.
    EXPECT_FLOAT_EQ(sale->Balance, 3.21f);
    EXPECT_FLOAT_EQ(sale->SlotTendered[0], 20);
    EXPECT_EQ(lookup.Passes, 1);

    // A second pass gives the same sale.
    std::vector<uint8_t> first(reinterpret_cast<uint8_t*>(sale.get()), reinterpret_cast<uint8_t*>(sale.get()) + sizeof(CSale));
    CalcSaleTotals(*sale, settings, lookup, CDateTime::Now());
    std::vector<uint8_t> second(reinterpret_cast<uint8_t*>(sale.get()), reinterpret_cast<uint8_t*>(sale.get()) + sizeof(CSale));
    EXPECT_EQ(first, second);
}

// In mode 2 the subtotal picks the discount, in mode 1 the sale's price level does, and in mode 0
// there is none. A threshold counts as soon as it is reached: 500.00 earns 10 %, or 50.00, while
// 499.99 still gets 5 %, which is 24.9995 and rounds to 25.00.
TEST(SaleTotals, DiscountLevels) {
    struct Case { uint8_t mode, level; float price; double subtotal, autoAmount; };
    const Case cases[] = {
        {2, 0, 499.99f, 474.99, 25.00},  // the 100.00 threshold's 5 %
        {2, 0, 500.00f, 450.00, 50.00},  // the 500.00 threshold's 10 %
        {2, 0, 99.99f, 99.99, 0},
        {1, 2, 50.00f, 45.00, 5.00},     // the customer's level 2
        {1, 6, 50.00f, 50.00, 0},        // at cost: no level discount
        {0, 2, 50.00f, 50.00, 0},
    };
    CTableLookup lookup;
    for (const auto& c : cases) {
        CTotalsSettings settings;
        settings.DiscountLevelMode = c.mode;
        // Indexed by the level, so level 2 gives 10 %. Level 6 lies past the end of the table and
        // must not be looked up.
        const float discounts[6] = {0, 5, 10, 15, 20, 25};
        // A threshold of 0 is an unused one. If it counted as reached, a subtotal of 99.99 would
        // get a discount, and the row above expects none.
        const float thresholds[6] = {0, 100, 500, 0, 0, 0};
        for (int n = 0; n < 6; ++n) {
            settings.LevelDiscount[n] = discounts[n];
            settings.LevelSubtotal[n] = thresholds[n];
        }
        auto sale = NewSale();
        sale->PriceLevel = c.level;
        PutLine(*sale, 0, 1, 1, c.price, 0);
        CalcSaleTotals(*sale, settings, lookup, CDateTime::Now());
        EXPECT_NEAR(sale->Subtotal, c.subtotal, 0.0005) << int(c.mode) << " " << c.price;
        EXPECT_NEAR(sale->AutoDiscountAmount, c.autoAmount, 0.0005) << int(c.mode) << " " << c.price;
    }
}

TEST(SaleTotals, RentalLinesByTheirLength) {
    // Lengths are in days, and a day has 1440 minutes.
    constexpr double kMinute = 1.0 / 1440;
    struct Case { uint8_t kind; double lengthDays; float price; float amount; };
    const Case cases[] = {
        {kKindRentHours, 90 * kMinute, 4.00f, 6.00f},
        {kKindRentDays, 36 * 60 * kMinute, 10.00f, 20.00f},
        {kKindRentWeeks, 2, 30.00f, 30.00f},   // two days are charged one week
        {kKindRentWeeks, 11, 30.00f, 60.00f},
        {kKindRentFlat, 11, 30.00f, 30.00f},
    };
    CTableLookup lookup;
    for (const auto& c : cases) {
        auto sale = NewSale();
        PutLine(*sale, 0, 1, 1, c.price, 0).Kind = c.kind;
        sale->Rental[0].From = CDateTime::FromParts(2024, 5, 1, 9, 0, 0);
        // The length is set directly and the end of the rental is not, so the charge can come only
        // from Length.
        sale->Rental[0].Length.Value = c.lengthDays;
        CalcSaleTotals(*sale, CTotalsSettings(), lookup, CDateTime::Now());
        EXPECT_FLOAT_EQ(sale->Items[0].Amount, c.amount) << int(c.kind) << " " << c.lengthDays;
    }

    // A timed rental runs from the sale's start to its time: 10:00 to 11:01 is two hours.
    auto sale = NewSale();
    // Nothing is put into the rental slot here: the calculation itself fills From, To and Length
    // from the two times of the sale. The 61 minutes are charged by the hour begun, 2 x 5.00,
    // unlike the fractional hours of kKindRentHours.
    PutLine(*sale, 0, 1, 1, 5.00f, 0).Kind = kKindTimedRental;
    sale->StartTime = CDateTime::FromParts(2024, 5, 1, 10, 0, 0);
    sale->SaleTime = CDateTime::FromParts(2024, 5, 1, 11, 1, 0);
    CalcSaleTotals(*sale, CTotalsSettings(), lookup, CDateTime::Now());
    EXPECT_FLOAT_EQ(sale->Items[0].Amount, 10.00f);
    EXPECT_DOUBLE_EQ(sale->Rental[0].From.Value, sale->StartTime.Value);
    EXPECT_DOUBLE_EQ(sale->Rental[0].To.Value, sale->SaleTime.Value);
    // Compared with a tolerance because the length is the difference of two large day numbers,
    // which loses the last digits.
    EXPECT_NEAR(sale->Rental[0].Length.Value, 61.0 / 1440, 1e-9);
}

// Three kinds of line that the calculation treats apart from ordinary ones. A percent coupon keeps
// its own percent and hands it to the whole sale as AutoDiscountPercent.
TEST(SaleTotals, CouponsLinksAndConsignment) {
    CTableLookup lookup;
    auto sale = NewSale();
    sale->TaxRate1 = 10;
    CSaleItem& coupon = PutLine(*sale, 0, 1, 1, 0, 0);
    coupon.Kind = kKindPercentCoupon;
    coupon.AutoDiscount = 5;
    // The price of 99 must be ignored: quantity times price would overwrite the 1.25.
    CSaleItem& link = PutLine(*sale, 1, 2, 1, 99, 0);
    link.Kind = kKindLink;
    link.Amount = 1.25f;  // a link keeps the amount it was given
    // The unit cost of a consigned line is the consignor's share of its price, 30 % of 50 = 15.
    // The coupon's 5 % does not reduce it.
    CSaleItem& consigned = PutLine(*sale, 2, 3, 2, 50, 1);
    consigned.Kind = kKindConsignment;
    consigned.ConsignPercent = 30;
    consigned.Cost = 1;

    CTotalsSettings settings;
    CalcSaleTotals(*sale, settings, lookup, CDateTime::Now());
    EXPECT_FLOAT_EQ(sale->Items[0].AutoDiscount, 5);
    EXPECT_FLOAT_EQ(sale->AutoDiscountPercent, 5);
    EXPECT_FLOAT_EQ(sale->Items[1].Amount, 1.25f);
    EXPECT_FLOAT_EQ(sale->Items[2].Amount, 100);
    EXPECT_FLOAT_EQ(sale->Items[2].Cost, 15);
    // The consignor's share reaches the cost total on the next pass.
    EXPECT_FLOAT_EQ(sale->CostTotal, 2);
    CalcSaleTotals(*sale, settings, lookup, CDateTime::Now());
    EXPECT_FLOAT_EQ(sale->CostTotal, 30);

    // With taxes included the share is of the price without its tax.
    settings.TaxMode = kTaxModeIncluded;
    // 55 with 10 % tax included is 50 without it, so the share is 15 again. Taken from the full
    // price it would be 16.50.
    sale->Items[2].Price = 55;
    CalcSaleTotals(*sale, settings, lookup, CDateTime::Now());
    EXPECT_FLOAT_EQ(sale->Items[2].Cost, 15);
}

// TaxOf takes the tax mode and the tax-on-tax setting from the global Head and not from a settings
// object, so Head has to be prepared here.
TEST(SaleTotals, TaxOfOneAmountAndThePaymentShares) {
    auto sale = NewSale();
    sale->TaxRate1 = 5;
    sale->TaxRate2 = 9.975f;
    // This test has no fixture to reset Head, so it starts from a fresh one and puts a fresh one
    // back once the tax checks are done.
    Head = CHead();
    Head.TaxMode = 0;
    Head.Tax2OnTax1 = 1;
    // Each tax is rounded by itself: 0.50, plus 9.975 % of 10.50 as 1.05, gives 1.55. Without tax
    // 1 the base is 10 and the tax 1.00.
    EXPECT_FLOAT_EQ(TaxOf(*sale, 10, 4), 1.55f);
    sale->Flags = kSaleExemptTax1;
    EXPECT_FLOAT_EQ(TaxOf(*sale, 10, 4), 1.00f);

    CTaxTotals totals;
    sale->GetTaxTotals(totals);
    // The code and the amount of one line are put in by hand. Code 2 takes tax 2 alone, and with
    // tax mode 0 the whole 10 ends up in Taxable2, with no tax divided out of it.
    totals.TaxCode = 2;
    totals.LineAmount = 10;
    SplitInclusiveTax(*sale, totals);
    EXPECT_DOUBLE_EQ(totals.Taxable2, 10);
    Head = CHead();

    // A payment of 50 on a total of 200 carries a quarter of every tax and every base: 10 gives
    // 2.50, 80 gives 20.
    sale->Total = 200;
    sale->Tax1 = 10;
    sale->Tax2 = 4;
    sale->Tax3 = 2;
    sale->Untaxed = 20;
    sale->Taxable1 = 100;
    sale->Taxable2 = 80;
    sale->Taxable3 = 40;
    CPayment payment{};
    payment.Amount = 50;
    ApportionToPayment(*sale, payment);
    EXPECT_FLOAT_EQ(payment.Tax1, 2.5f);
    EXPECT_FLOAT_EQ(payment.Tax2, 1);
    EXPECT_FLOAT_EQ(payment.Tax3, 0.5f);
    EXPECT_FLOAT_EQ(payment.UntaxedSubtotal, 5);
    EXPECT_FLOAT_EQ(payment.Taxable1, 25);
    EXPECT_FLOAT_EQ(payment.Taxable2, 20);
    EXPECT_FLOAT_EQ(payment.Taxable3, 10);
    // A total of 0 has no share to divide by, so the figures become 0. The same payment is used
    // again on purpose: it still holds 2.50 and 10 from the call before, and they must be
    // overwritten, not left standing.
    sale->Total = 0;
    ApportionToPayment(*sale, payment);
    EXPECT_FLOAT_EQ(payment.Tax1, 0);
    EXPECT_FLOAT_EQ(payment.Taxable3, 0);
}
