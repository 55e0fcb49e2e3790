/*
 * Works out the figures shown or stored for a sale's lines: net prices, rental lengths and
 * charges, discount shares, savings, due dates and pole display text. The first functions are
 * plain arithmetic on their arguments; the later ones read a CSale and feed that arithmetic with
 * list prices and modifier prices fetched under their own locks. Functions that take a slot answer
 * one out of range with 0 or an empty text. Nothing here changes the sale.
 */
#include "sale/prices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/file.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/payment_terms.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/products.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

float NetPrice(float price, float autoDiscount, float discount) {
    float p = price;
    // The second discount applies to what the first one leaves: 100 less 10% is 90, and less 20%
    // of that is 72, not 70.
    p = p - p * autoDiscount / 100;
    p = p - p * discount / 100;
    return p;
}

CWholeSpan WholeSpan(double spanDays) {
    CWholeSpan whole;
    // Infinity and NaN must not reach the casts below, where converting them to an integer is
    // undefined.
    if (!std::isfinite(spanDays)) return whole;
    double seconds = spanDays * 86400.0;
    // Half a second is added away from zero before the cuts below, so an hour held as 3599.9999
    // seconds still counts as 60 minutes and 1 hour.
    seconds += seconds < 0 ? -0.5 : 0.5;
    // Each field is the entire span in its own unit, not a remainder: 1.5 days gives 2160 minutes,
    // 36 hours and 1 day.
    whole.Minutes = static_cast<long long>(std::trunc(seconds / 60));
    whole.Hours = static_cast<long long>(std::trunc(seconds / 3600));
    whole.Days = static_cast<long long>(std::trunc(seconds / 86400));
    return whole;
}

std::string RentedLengthText(uint8_t kind, double spanDays) {
    const CWholeSpan span = WholeSpan(spanDays);
    if (kind == kKindRentWeeks) return "  Rented Weeks: " + std::to_string(span.Days / 7);
    if (kind == kKindRentDays) return "  Rented Days: " + std::to_string(span.Days);
    char text[48];
    // Hours run on past 24 while minutes are the rest of the hour, so 1.5 days prints as 36:00.
    std::snprintf(text, sizeof text, "  Rented Time: %02lli:%02lli", span.Hours, span.Minutes % 60);
    return text;
}

double RentalFactor(uint8_t kind, double spanDays, bool timedByHourBegun) {
    CWholeSpan whole = WholeSpan(spanDays);
    switch (kind) {
    case kKindRentHours:
        return static_cast<double>(whole.Minutes) / 60;
    case kKindRentDays:
        // Rounds whole hours to the nearest day, halves up: 35 hours give 1, 36 give 2, and fewer
        // than 12 give 0.
        return std::floor(static_cast<double>(whole.Hours) / 24 + 0.5);
    case kKindRentWeeks: {
        // Rounds whole days to the nearest week, with a minimum of 1: 10 days give 1 and 11 give
        // 2.
        double weeks = std::floor(static_cast<double>(whole.Days) / 7 + 0.5);
        return weeks < 1 ? 1 : weeks;
    }
    case kKindTimedRental:
        if (!timedByHourBegun) return static_cast<double>(whole.Minutes) / 60;
        // Each hour begun counts in full: 60 minutes give 1 and 61 give 2. Without the flag, 61
        // minutes are charged as 61/60.
        return std::floor(static_cast<double>(whole.Minutes + 59) / 60);
    default:
        return 1;
    }
}

bool IsUnrecordedPaymentType(int payType) { return payType == 2 || payType == 3 || payType == 5; }

double RegularValue(const CSaleItem& item, double listPrice, double rentalSpanDays,
                    double modifierPrices, bool timedByHourBegun) {
    double regular = 0;
    switch (item.Kind) {
    case kKindRentHours:
    case kKindRentDays:
    case kKindRentWeeks:
    case kKindTimedRental:
        regular = item.Qty * listPrice * RentalFactor(item.Kind, rentalSpanDays, timedByHourBegun);
        break;
    // These kinds have no regular value of their own, so only their modifiers count.
    case kKindPercentCoupon:
    case kKindLink:
    case kKindConsignment:
        break;
    default:
        regular = item.Qty * listPrice;
        break;
    }
    // Modifier prices are added once, after the multiplication by quantity: 3 at 4.00 with 1.50 of
    // modifiers make 13.50.
    return regular + modifierPrices;
}

// ---- Figures of a CSale's lines ----

namespace {

constexpr uint8_t kOptions4SumChildren = 0x80;

bool InRange(int slot) { return slot >= 0 && slot < kSaleItems; }

double ModifierPrices(const CSaleItem& item) {
    double sum = 0;
    std::lock_guard lock(CListTable::ListTableMutex());
    for (int j = 0; j < 16; ++j)
        if (item.Modifiers[j]) sum += ModLists[j].GetValue(item.Modifiers[j]);
    return sum;
}

// The list price of a product from the summaries; false when the index does not hold it.
bool ListPrice(uint16_t product, double& price) {
    // The position is valid only while the index stays unchanged, so one lock covers both the
    // search and the read.
    std::lock_guard lock(ProductIndexMutex());
    int position = FindProductIndex(product);
    if (position < 0 || position >= static_cast<int>(ProductSummaries.size())) return false;
    price = ProductSummaries[position].Price;
    return true;
}

// Sums a field over the line and its direct children when the line shows them in its own.
template <typename Field>
bool WithChildren(const CSale& sale, int slot, Field field, float& value) {
    const CSaleItem& item = sale.Items[slot];
    if (!(item.Options4 & kOptions4SumChildren)) {
        value = field(item);
        return true;
    }
    // A flagged line that is itself a child has no figure of its own to show. ItemAmountText turns
    // the false into an empty text, while ItemPriceWithChildren returns the 0.
    if (item.Parent != kTopLine) {
        value = 0;
        return false;
    }
    float sum = field(item);
    // Only direct children are added, and product 0 marks an empty slot: a line of 10.00 with
    // children of 2.00 and 3.00 gives 15.00.
    for (int c = 0; c < kSaleItems; ++c) {
        const CSaleItem& child = sale.Items[c];
        if (child.Product != 0 && child.Parent == slot) sum += field(child);
    }
    value = sum;
    return true;
}

// A line's share of both sale discounts, each part held as a float.
float LineSaleDiscount(float amount, float autoPercent, float salePercent) {
    // Both percents are taken from the full amount, unlike the chained discounts in NetPrice:
    // 100.00 at 10% and 5% gives 15.00.
    const float first = amount * autoPercent / 100;
    const float second = amount * salePercent / 100;
    return first + second;
}

}  // namespace

float ItemNetPrice(const CSale& sale, int slot) {
    if (!InRange(slot)) return 0;
    const CSaleItem& item = sale.Items[slot];
    return NetPrice(item.Price, item.AutoDiscount, item.Discount);
}

float ItemSaleDiscount(const CSale& sale, int slot) {
    if (!InRange(slot)) return 0;
    return LineSaleDiscount(sale.Items[slot].Amount, sale.AutoDiscountPercent, sale.SaleDiscountPercent);
}

void SaleDiscountShares(float autoPercent, float salePercent, double discount, std::span<const CSaleItem> lines,
                        std::span<double> shares) {
    const size_t count = std::min(lines.size(), shares.size());
    std::fill(shares.begin(), shares.begin() + static_cast<std::ptrdiff_t>(count), 0.0);
    if (autoPercent == 0 && salePercent == 0) return;  // most sales: no line is looked at
    // The lines in use, in slot order: the cents left over go to one of them, never to an empty slot.
    std::array<double, kSaleItems> used{};
    std::array<size_t, kSaleItems> slots{};
    size_t inUse = 0;
    double worked = 0;
    for (size_t n = 0; n < count && inUse < used.size(); ++n) {
        if (lines[n].ItemNumber[0] == 0) continue;
        used[inUse] = LineSaleDiscount(lines[n].Amount, autoPercent, salePercent);
        worked += used[inUse];
        slots[inUse++] = n;
    }
    // A header with the percents but no amounts (a sale not yet totalled) keeps the shares as
    // worked out, each to the cent.
    SpreadCents(RoundCents(discount) != 0 ? discount : worked, std::span<double>(used.data(), inUse));
    for (size_t k = 0; k < inUse; ++k) shares[slots[k]] = used[k];
}

CSaleDiscountShares::CSaleDiscountShares(const CSaleRecord& sale, int lines)
    : Any(sale.AutoDiscountPercent != 0 || sale.SaleDiscountPercent != 0) {
    // Without either percent the shares are not worked out, and Any tells the reader so.
    if (!Any) return;
    // Clamped before the cast, as a negative count would turn into a huge size_t.
    const size_t held = static_cast<size_t>(std::clamp(lines, 0, kSaleItems));
    std::fill(std::begin(Shares) + static_cast<std::ptrdiff_t>(held), std::end(Shares), 0.0);
    // Each header amount is rounded to the cent before they are added, so the total to spread is
    // itself in whole cents.
    SaleDiscountShares(sale.AutoDiscountPercent, sale.SaleDiscountPercent,
                       RoundCents(sale.AutoDiscountAmount) + RoundCents(sale.SaleDiscountAmount),
                       std::span<const CSaleItem>(sale.Items, held), std::span<double>(Shares, held));
}

float ItemPriceWithChildren(const CSale& sale, int slot) {
    if (!InRange(slot)) return 0;
    float value = 0;
    WithChildren(sale, slot, [](const CSaleItem& item) { return item.Price; }, value);
    return value;
}

std::string ItemAmountText(const CSale& sale, int slot) {
    if (!InRange(slot)) return std::string();
    float value = 0;
    if (!WithChildren(sale, slot, [](const CSaleItem& item) { return item.Amount; }, value)) return std::string();
    return FormatNumber(value);
}

float QtyOfProduct(const CSale& sale, uint16_t product) {
    float qty = 0;
    for (const CSaleItem& item : sale.Items)
        if (item.Product == product) qty += item.Qty;
    return qty;
}

bool HasItemOfDepartment(const CSale& sale, uint8_t id) {
    for (const CSaleItem& item : sale.Items)
        if (item.Department == id) return true;
    return false;
}

bool HasItemOfCategory(const CSale& sale, uint8_t id) {
    for (const CSaleItem& item : sale.Items)
        if (item.Category == id) return true;
    return false;
}

bool HasItemOfSupplier(const CSale& sale, uint8_t id) {
    for (const CSaleItem& item : sale.Items)
        if (item.Supplier == id) return true;
    return false;
}

float ItemSavings(const CSale& sale, int slot) {
    if (!InRange(slot)) return 0;
    const CSaleItem& item = sale.Items[slot];
    double listPrice = 0;
    // A product the index no longer holds has no regular price to save against.
    if (item.Product == 0 || !ListPrice(item.Product, listPrice)) return 0;
    // The false values a timed rental by its exact minutes rather than by hours begun.
    double regular = RegularValue(item, listPrice, sale.Rental[slot].Length.Value, ModifierPrices(item), false);
    return static_cast<float>(regular - item.Amount);
}

float SavingsTotal(const CSale& sale) {
    double regular = 0;
    for (int s = 0; s < kSaleItems; ++s) {
        const CSaleItem& item = sale.Items[s];
        if (item.Product == 0) continue;
        double listPrice = 0;
        if (!ListPrice(item.Product, listPrice)) {
            regular += item.Amount;  // counted at what it was sold for: no savings
            continue;
        }
        regular += RegularValue(item, listPrice, sale.Rental[s].Length.Value, ModifierPrices(item), true);
    }
    // The savings are worked out in double over the entire sale and narrowed to float only on
    // return.
    double saved = regular - sale.Subtotal;
    uint8_t taxMode;
    {
        std::lock_guard lock(HeadMutex);
        taxMode = Head.TaxMode;
    }
    // In this mode the taxes come off as well: a regular value of 110.00, a subtotal of 90.00 and
    // taxes of 5.00 leave 15.00 saved.
    if (taxMode == 1) saved -= static_cast<double>(sale.Tax1) + sale.Tax2 + sale.Tax3;
    return static_cast<float>(saved);
}

int PaymentTermNetDays(uint8_t termsId) {
    // A sale whose term is gone is due at once.
    CPaymentTerm term{};
    return term.Load(termsId) ? term.NetDays : 0;
}

bool IsOverdue(const CSale& sale, const CDateTime& now) {
    // Values count in days, so the net days add directly. With 30 net days the sale is overdue
    // only once the time of day it was made has passed on the 30th day after it.
    return now.Value > sale.SaleTime.Value + PaymentTermNetDays(sale.TermsId);
}

bool IsOverdue(const CSale& sale) { return IsOverdue(sale, CDateTime::Now()); }

namespace {

constexpr size_t kPoleWidth = 20;
constexpr int kTermQty = 21;

std::string PoleLine(const std::string& left, float amount) {
    std::string right = FormatMoney(amount);
    std::string line = left;
    // Blanks push the amount to the right edge: 5 characters on each side get 10 blanks between
    // them. When both parts already fill 20 columns, nothing is padded or cut and the line may
    // come out longer.
    if (left.size() + right.size() < kPoleWidth) line.append(kPoleWidth - left.size() - right.size(), ' ');
    return line + right;
}

}  // namespace

std::string FormatPoleLine(float qty, float amount) {
    return PoleLine(TermTable.Term(kTermQty) + " " + FormatQty(qty), amount);
}

std::string FormatPoleTextLine(const std::string& text, float amount) { return PoleLine(text, amount); }
