#pragma once
// The arithmetic of a sale's money over plain values: rounding, line amounts, sale discounts,
// the three taxes in both tax modes and cash rounding. CSale's totals are built from these.
#include <cstdint>
#include <mutex>

#include "sale/sale.h"
#include "store/payments.h"
#include "store/products.h"

struct CPayment;

// Head's TaxMode: taxes added to prices, or contained in them; any other value taxes nothing.
constexpr uint8_t kTaxModeAdded = 0;
constexpr uint8_t kTaxModeIncluded = 1;

// Tax codes of products and lines: 0 none, 1-3 one tax, 4 = 1+2, 5 = 1+3, 6 = 2+3, 7 all.
// The taxes a code carries: bit 0 tax 1, bit 1 tax 2, bit 2 tax 3; 0 for 0 and unknown codes.
uint8_t TaxesOfCode(uint8_t code);
// The code with tax 1 taken out (1 -> 0, 4 -> 2, 5 -> 3, 7 -> 6), for "Tax1 over 4.00" lines.
uint8_t TaxCodeWithoutTax1(uint8_t code);

// Tax of a taxable amount at a rate in percent, in cents: floor(x * rate + 0.5) / 100.
double TaxAtRate(double taxable, double ratePercent);
// Rounds as the locale's number text does (RoundToLocale): first to six decimals, then half
// away from zero to the given decimal count (0-6). The same figures without a round trip
// through the locale text, which would cost more than a whole sale's totals may take.
double RoundToDigits(double value, int digits);
// A cash total rounded to a multiple of the unit; a unit of 0 or less leaves it.
double CashRound(double total, double unit);

// Line amount before rounding: a = quantity x price x factor, then both line discounts.
double DiscountedAmount(double gross, double autoDiscount, double discount);

// The automatic sale percent of the discount levels: mode 1 by the price level, mode 2 by the
// highest subtotal threshold reached; price levels 6 and above get none.
double LevelDiscountPercent(uint8_t mode, uint8_t priceLevel, const float levelDiscount[6],
                            const float levelSubtotal[6], double runningSubtotal);

// The two sale-level discounts taken in turn from the running subtotal, each step rounded.
struct CSaleDiscounts {
    double AutoDiscountAmount = 0;
    double SaleDiscountAmount = 0;
    double DiscountTotal = 0;
    double Subtotal = 0;
};
CSaleDiscounts TakeSaleDiscounts(double runningSubtotal, double autoPercent, double salePercent,
                                 int digits);

// A line amount's share of the taxes: the base after both sale percents (not rounded).
double TaxBase(double amount, double autoPercent, double salePercent);

// What decides how a base is taxed.
struct CTaxRules {
    uint8_t TaxMode = kTaxModeAdded;  // 0 added, 1 included, other none
    double Rate[3] = {0, 0, 0};       // percent
    bool Tax2OnTax1 = false;          // only with taxes added
    uint8_t SaleFlags = 0;            // exempt bits
};

// The tax side of the totals as they build up.
struct CTaxSums {
    double Tax[3] = {0, 0, 0};
    double Taxable[3] = {0, 0, 0};
    double Untaxed = 0;
};

// Adds one tax base under a code. Taxes added: the taxable sums grow (tax 2 on tax 1 adds the
// line's tax 1 to taxable 2). Taxes included: the taxes contained are taken out at once.
void SplitTaxBase(CTaxSums& sums, const CTaxRules& rules, uint8_t code, double base);
// With taxes added, each tax from its taxable sum; with taxes included they are already there.
void FinishTaxes(CTaxSums& sums, const CTaxRules& rules);
// The tax of one amount under a code.
double TaxOfAmount(const CTaxRules& rules, double amount, uint8_t code);

// The two happy hours of a day: from the time of day of the start less five minutes to that of
// the end plus five minutes, in whole seconds; a moment is inside when it lies within (ends
// included) and its weekday's bit is set.
struct CHappyHour {
    long long From = 0;
    long long To = -1;
    uint8_t Days = 0;
};
CHappyHour HappyHourOn(const CDateTime& day, const CDateTime& start, const CDateTime& end, uint8_t days);
bool InHappyHour(const CHappyHour& window, const CDateTime& moment);

// ---- The totals of a CSale ----

// The store settings the totals read, taken from Head (and the locale's decimals) once a pass.
struct CTotalsSettings {
    uint8_t TaxMode = kTaxModeAdded;
    bool Tax2OnTax1 = false;
    float CashRounding = 0.01f;
    uint8_t DiscountLevelMode = 0;
    float LevelDiscount[6] = {};
    float LevelSubtotal[6] = {};
    uint8_t ItemDiscountMode = 0;
    CDateTime SaleDateFirst = CDateTime::Invalid();
    CDateTime SaleDateLast = CDateTime::Invalid();
    CDateTime HappyHourStart1, HappyHourEnd1, HappyHourStart2, HappyHourEnd2;
    uint8_t HappyHourDays1 = 0, HappyHourDays2 = 0;
    bool OneItemPerLine = false;
    int Digits = 2;  // decimals of the locale's numbers
};
CTotalsSettings TotalsSettingsFromHead();

// What the totals need of a line's product.
struct CTotalsProduct {
    uint8_t QtyTiers[3] = {};      // quantity of tier 1-3; 0 = no tier
    float TierPercent[3] = {};
    float SalePercent = 0;
    float ListPrice = 0;           // price 1 of the product summaries
};

// Where the totals find products and club discounts. The store's own keeps the products it
// read between passes and reads a product again only when its change stamp moved.
class CTotalsLookup {
public:
    virtual ~CTotalsLookup() = default;
    // Called once at the start of each pass.
    virtual void BeginPass() {}
    // Null when there is no such product.
    virtual const CTotalsProduct* Product(uint16_t number) = 0;
    // Club discount percent of a category (the "Club" list's value, 0 when none).
    virtual float ClubPercent(uint8_t category) = 0;
};

// The store's products and "Club" list. Holds the shared product cache for its lifetime: one
// object per pass.
class CStoreTotalsLookup final : public CTotalsLookup {
public:
    CStoreTotalsLookup();
    ~CStoreTotalsLookup() override;
    // Brings the product index up to date (one small read when nothing changed).
    void BeginPass() override;
    const CTotalsProduct* Product(uint16_t number) override;
    float ClubPercent(uint8_t category) override;

private:
    CProductMessagesHeld Messages;  // shown after Lock is released
    std::unique_lock<std::recursive_mutex> Lock;
    bool ClubReady = false;
    float Club[256] = {};
};

// The whole money side of a sale from its lines, header inputs and the settings: automatic
// line discounts, buy-one-get-one balancing, line amounts, sale discounts, taxes, handling and
// cash rounding. CSale::CalcTotals is this with the store's settings and products.
void CalcSaleTotals(CSale& sale, const CTotalsSettings& settings, CTotalsLookup& lookup,
                    const CDateTime& now);
// Sets each line's automatic discount (quantity tiers, club, sale date or happy hour).
void ApplyAutoDiscounts(CSale& sale, const CTotalsSettings& settings, CTotalsLookup& lookup,
                        const CDateTime& now);
// Keeps a buy-one-get-one product's free units equal to its paid units or one fewer; true
// when lines changed.
bool BalanceFreeItems(CSale& sale, int slot, const CTotalsSettings& settings, CTotalsLookup& lookup);

// The tax rules of a sale: its rates and exempt bits with the store's tax mode.
CTaxRules TaxRulesOf(const CSale& sale, const CTotalsSettings& settings);
CTaxRules TaxRulesOf(const CSale& sale);
// Adds the accumulator's line amount under its working tax code.
void SplitInclusiveTax(const CSale& sale, CTaxTotals& totals);
// Tax of one amount under a code, by the sale's rates and exemptions.
float TaxOf(const CSale& sale, float amount, uint8_t code);

// Prices every line afresh at the sale's price level (lines whose price was asked keep it),
// then tells the cashier so. The caller recomputes the totals.
void ApplyPriceLevel(CSale& sale);

// Gives a payment record its share of the sale's taxes and taxable parts: Tax1-3, Untaxed and
// Taxable1-3 times the payment's part of the total (0 when the total is 0).
void ApportionToPayment(const CSale& sale, CPayment& payment);
