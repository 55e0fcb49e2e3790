#include "sale/totals.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/find.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "tender/payments.h"

uint8_t TaxesOfCode(uint8_t code) {
    switch (code) {
    case 1: return 0x1;
    case 2: return 0x2;
    case 3: return 0x4;
    case 4: return 0x1 | 0x2;
    case 5: return 0x1 | 0x4;
    case 6: return 0x2 | 0x4;
    case 7: return 0x1 | 0x2 | 0x4;
    default: return 0;
    }
}

uint8_t TaxCodeWithoutTax1(uint8_t code) {
    switch (code) {
    case 1: return 0;
    case 4: return 2;
    case 5: return 3;
    case 7: return 6;
    default: return code;
    }
}

// Amounts come from 4-byte floats a hair below their cents (1.15 is 1.1499999...): the product
// is taken to six decimals first, so a tax that lies on the half cent rounds up as written.
double TaxAtRate(double taxable, double ratePercent) {
    return std::floor(RoundToDigits(taxable * ratePercent, 6) + 0.5) / 100;
}

double RoundToDigits(double value, int digits) {
    if (!std::isfinite(value)) return value;
    if (digits < 0) digits = 0;
    if (digits > 6) digits = 6;
    // The six-decimal text first, as the locale's number text is made from it; then the
    // decimal digits are rounded half away from zero on that text, not on the binary value.
    char text[400];
    auto made = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed, 6);
    if (made.ec != std::errc()) return value;
    char* dot = static_cast<char*>(std::memchr(text, '.', made.ptr - text));
    if (!dot) return value;
    char* cut = dot + 1 + digits;  // first dropped digit (or the end at six)
    bool up = cut < made.ptr && *cut >= '5';
    char* last = digits > 0 ? cut - 1 : dot - 1;
    char* end = digits > 0 ? cut : dot;
    if (up) {
        char* p = last;
        while (true) {
            if (*p == '.') { --p; continue; }
            if (*p < '9') { ++*p; break; }
            *p = '0';
            if (p == text) {
                // Carry out of the leading digit: one more digit in front.
                std::memmove(text + 1, text, end - text);
                text[0] = '1';
                ++end;
                break;
            }
            --p;
        }
    }
    double rounded = 0;
    // The digits were printed above; text that will not read back rounds to nothing.
    if (std::from_chars(text, end, rounded).ec != std::errc() || rounded == 0) return 0;
    return value < 0 ? -rounded : rounded;
}

double CashRound(double total, double unit) {
    if (!(unit > 0)) return total;
    // The unit is a float setting a little off its decimal (0.10 is stored above 0.1), and the
    // total a little off its cents: a total halfway between two units, such as 12.35 by 0.10,
    // would round down. Both are taken as the decimals they stand for.
    const double decimalUnit = RoundToDigits(unit, 6);
    if (!(decimalUnit > 0)) return total;
    return std::floor(RoundToDigits(total / decimalUnit, 6) + 0.5) * decimalUnit;
}

double DiscountedAmount(double gross, double autoDiscount, double discount) {
    double a = gross - gross * autoDiscount / 100;
    return a - a * discount / 100;
}

double LevelDiscountPercent(uint8_t mode, uint8_t priceLevel, const float levelDiscount[6],
                            const float levelSubtotal[6], double runningSubtotal) {
    if (priceLevel >= 6) return 0;
    if (mode == 1) return levelDiscount[priceLevel];
    if (mode == 2) {
        for (int n = 5; n >= 0; --n) {
            if (levelSubtotal[n] > 0 && levelSubtotal[n] <= runningSubtotal) return levelDiscount[n];
        }
    }
    return 0;
}

CSaleDiscounts TakeSaleDiscounts(double runningSubtotal, double autoPercent, double salePercent,
                                 int digits) {
    CSaleDiscounts d;
    double s0 = RoundToDigits(runningSubtotal, digits);
    double s1 = RoundToDigits(s0 * (100 - autoPercent) / 100, digits);
    double s2 = RoundToDigits(s1 * (100 - salePercent) / 100, digits);
    d.AutoDiscountAmount = s0 - s1;
    d.SaleDiscountAmount = s1 - s2;
    d.DiscountTotal = s0 - s2;
    d.Subtotal = s2;
    return d;
}

double TaxBase(double amount, double autoPercent, double salePercent) {
    double base = amount - amount * autoPercent / 100;
    return base - base * salePercent / 100;
}

namespace {

constexpr uint8_t kExemptBit[3] = {kSaleExemptTax1, kSaleExemptTax2, kSaleExemptTax3};

bool Exempt(const CTaxRules& rules, int tax) { return (rules.SaleFlags & kExemptBit[tax]) != 0; }

double RateSum(const CTaxRules& rules, uint8_t taxes) {
    double sum = 0;
    for (int k = 0; k < 3; ++k)
        if (taxes & (1 << k)) sum += rules.Rate[k];
    return sum;
}

}  // namespace

void SplitTaxBase(CTaxSums& sums, const CTaxRules& rules, uint8_t code, double base) {
    uint8_t taxes = TaxesOfCode(code);
    if (rules.TaxMode == kTaxModeAdded) {
        if (!taxes) {
            sums.Untaxed += base;
            return;
        }
        bool any = false;
        for (int k = 0; k < 3; ++k) {
            if (!(taxes & (1 << k)) || Exempt(rules, k)) continue;
            any = true;
            sums.Taxable[k] += base;
            // Tax 2 on tax 1 applies where the code carries both (codes 4 and 7).
            if (k == 1 && rules.Tax2OnTax1 && (taxes & 0x1) && !Exempt(rules, 0))
                sums.Taxable[1] += TaxAtRate(base, rules.Rate[0]);
        }
        if (!any) sums.Untaxed += base;
        return;
    }
    if (rules.TaxMode == kTaxModeIncluded) {
        if (!taxes) {
            sums.Untaxed += base;
            return;
        }
        double net = base / (1 + RateSum(rules, taxes) / 100);
        double t[3] = {0, 0, 0};
        double contained = 0;
        for (int k = 0; k < 3; ++k) {
            if (!(taxes & (1 << k))) continue;
            t[k] = TaxAtRate(net, rules.Rate[k]);
            sums.Tax[k] += t[k];
            contained += t[k];
        }
        for (int k = 0; k < 3; ++k)
            if (taxes & (1 << k)) sums.Taxable[k] += base - contained;
    }
}

void FinishTaxes(CTaxSums& sums, const CTaxRules& rules) {
    if (rules.TaxMode != kTaxModeAdded) return;
    for (int k = 0; k < 3; ++k) sums.Tax[k] = TaxAtRate(sums.Taxable[k], rules.Rate[k]);
}

double TaxOfAmount(const CTaxRules& rules, double amount, uint8_t code) {
    uint8_t taxes = TaxesOfCode(code);
    if (!taxes) return 0;
    if (rules.TaxMode == kTaxModeAdded) {
        double tax1 = 0, sum = 0;
        if ((taxes & 0x1) && !Exempt(rules, 0)) {
            tax1 = TaxAtRate(amount, rules.Rate[0]);
            sum += tax1;
        }
        if ((taxes & 0x2) && !Exempt(rules, 1)) {
            double a = amount;
            if (rules.Tax2OnTax1 && (code == 4 || code == 7)) a += tax1;
            sum += TaxAtRate(a, rules.Rate[1]);
        }
        if ((taxes & 0x4) && !Exempt(rules, 2)) sum += TaxAtRate(amount, rules.Rate[2]);
        return sum;
    }
    if (rules.TaxMode == kTaxModeIncluded) {
        double r = RateSum(rules, taxes);
        return std::floor(RoundToDigits((amount - amount / (1 + r / 100)) * 100, 6) + 0.5) / 100;
    }
    return 0;
}

// ---- Happy hours ----

namespace {

constexpr long long kSecondsPerDay = 86400;

long long SecondsOf(const CDateTime& when) { return std::llround(when.Value * kSecondsPerDay); }

long long TimeOfDaySeconds(const CDateTime& when) {
    double fraction = std::fabs(when.Value - std::trunc(when.Value));
    return std::llround(fraction * kSecondsPerDay) % kSecondsPerDay;
}

}  // namespace

CHappyHour HappyHourOn(const CDateTime& day, const CDateTime& start, const CDateTime& end, uint8_t days) {
    CHappyHour window;
    long long midnight = static_cast<long long>(std::floor(day.Value)) * kSecondsPerDay;
    window.From = midnight + TimeOfDaySeconds(start) - 5 * 60;
    window.To = midnight + TimeOfDaySeconds(end) + 5 * 60;
    window.Days = days;
    return window;
}

bool InHappyHour(const CHappyHour& window, const CDateTime& moment) {
    long long t = SecondsOf(moment);
    if (t < window.From || t > window.To) return false;
    CDateTime::Parts parts;
    if (!moment.GetParts(parts)) return false;
    return (window.Days >> parts.DayOfWeek) & 1;
}

// ---- The totals of a CSale ----

namespace {

// Line Flags (the product's byte 17).
constexpr uint8_t kLineBuyOneGetOne = 0x01;
constexpr uint8_t kLineTax1Over4 = 0x04;
// Options: the price was asked at the register.
constexpr uint8_t kOptionsPricePrompt = 0x02;
// Options2: the product never stacks on one line.
constexpr uint8_t kOptions2OneEach = 0x01;

constexpr double kFreePrice = 0.001;  // at or below: free
constexpr double kNoQty = 0.001;      // within: zero
constexpr double kTax1Threshold = 4.00;
// Each step moves one unit; the bound only guards against quantities no sale has.
constexpr int kBalanceSteps = 10000;

// Quantities of each product in the sale, counted once per pass instead of line by line.
class CQtyByProduct {
public:
    void Count(const CSale& sale) {
        std::memset(Used, 0, sizeof Used);
        for (const CSaleItem& item : sale.Items) Slot(item.Product) += item.Qty;
    }
    double Of(uint16_t product) { return Slot(product); }

private:
    static constexpr int kSize = 512;  // a power of two well above 150 products
    double& Slot(uint16_t product) {
        unsigned h = (product * 40503u) & (kSize - 1);
        while (Used[h] && Keys[h] != product) h = (h + 1) & (kSize - 1);
        if (!Used[h]) {
            Used[h] = true;
            Keys[h] = product;
            Sums[h] = 0;
        }
        return Sums[h];
    }
    bool Used[kSize];
    uint16_t Keys[kSize];
    double Sums[kSize];
};

bool IsLineOf(const CSaleItem& item, uint16_t product) {
    // Returned units (negative quantities) are no part of the offer and are never balanced away.
    return item.ItemNumber[0] && item.Product == product && item.Qty > -kNoQty;
}

bool IsFree(const CSaleItem& item) { return item.Price <= kFreePrice; }

struct CProductLines {
    double Paid = 0, Free = 0;
    int First = -1, Last = -1;
    int FirstPaid = -1;
    int LastPaid = -1;      // with a quantity above zero
    int FirstFreeUnit = -1; // free with a quantity of at least 1
    int LastZero = -1;      // price or quantity zero
};

CProductLines LinesOf(const CSale& sale, uint16_t product) {
    CProductLines lines;
    for (int s = 0; s < kSaleItems; ++s) {
        const CSaleItem& item = sale.Items[s];
        if (!IsLineOf(item, product)) continue;
        if (lines.First < 0) lines.First = s;
        lines.Last = s;
        if (IsFree(item)) {
            lines.Free += item.Qty;
            if (lines.FirstFreeUnit < 0 && item.Qty >= 1) lines.FirstFreeUnit = s;
        } else {
            lines.Paid += item.Qty;
            if (lines.FirstPaid < 0) lines.FirstPaid = s;
            if (item.Qty > kNoQty) lines.LastPaid = s;
        }
        if (std::fabs(item.Price) <= kNoQty || std::fabs(item.Qty) <= kNoQty) lines.LastZero = s;
    }
    return lines;
}

// Room for one more line: a copy inserted behind a line pushes the others down one slot.
bool LastSlotFree(const CSale& sale) {
    const CSaleItem& last = sale.Items[kSaleItems - 1];
    return last.Product == 0 && !last.ItemNumber[0] && !last.Description[0];
}

// Takes one unit off a line, deleting the line when less than one unit would be left.
void LowerByOne(CSale& sale, int slot) {
    if (sale.Items[slot].Qty < 2)
        DeleteItem(sale, slot);
    else
        sale.Items[slot].Qty -= 1;
}

// Paid fewer than free: one free unit becomes a paid one. False when nothing could be done.
bool PayOneFreeUnit(CSale& sale, uint16_t number, bool oneEach, const CTotalsProduct* product) {
    CProductLines lines = LinesOf(sale, number);
    int lower = lines.FirstFreeUnit;
    bool lowerDeletes = lower >= 0 && sale.Items[lower].Qty < 2;
    if (lines.FirstPaid < 0) {
        // No paid line: a copy of the product's first line takes the unit at the list price.
        if (!product) return false;
        if (lowerDeletes && lower == lines.First) {
            // That copy would replace the very line taken away: the line itself becomes paid.
            sale.Items[lower].Qty = 1;
            sale.Items[lower].Price = product->ListPrice;
            return true;
        }
        if (!lowerDeletes && !LastSlotFree(sale)) return false;
        if (lower >= 0) LowerByOne(sale, lower);
        int first = LinesOf(sale, number).First;
        if (first < 0 || !InsertItemCopy(sale, first)) return false;
        sale.Items[first + 1].Qty = 1;
        sale.Items[first + 1].Price = product->ListPrice;
        return true;
    }
    if (oneEach && !lowerDeletes && !LastSlotFree(sale)) return false;
    if (lower >= 0) LowerByOne(sale, lower);
    int paid = LinesOf(sale, number).FirstPaid;
    if (paid < 0) return false;
    if (!oneEach) {
        sale.Items[paid].Qty += 1;
        return true;
    }
    if (!InsertItemCopy(sale, paid)) return false;
    sale.Items[paid + 1].Qty = 1;
    return true;
}

// Paid more than free plus one: one paid unit becomes a free one.
bool FreeOnePaidUnit(CSale& sale, uint16_t number, bool oneEach) {
    CProductLines lines = LinesOf(sale, number);
    if (lines.LastPaid < 0) return false;
    if (oneEach && !LastSlotFree(sale)) return false;
    sale.Items[lines.LastPaid].Qty -= 1;
    lines = LinesOf(sale, number);
    if (!oneEach && lines.LastZero >= 0) {
        CSaleItem& zero = sale.Items[lines.LastZero];
        zero.Price = 0;
        zero.Qty += 1;
        return true;
    }
    if (!LastSlotFree(sale)) {
        sale.Items[lines.LastPaid].Qty += 1;  // no room for the free line: leave it as it was
        return false;
    }
    int last = lines.Last;
    if (!InsertItemCopy(sale, last)) return false;
    sale.Items[last + 1].Qty = 1;
    sale.Items[last + 1].Price = 0;
    return true;
}

// The store's products, kept between passes: a product is read again only when its index entry
// moved or its change stamp changed, so that a pass reads the shared file only for products
// another register (or this one) changed since.
struct CCachedProduct {
    int Position = -1;
    uint8_t Stamp = 0;
    char ItemNumber[kItemNumberWidth] = {};
    CTotalsProduct Product;
};

// The data folder the cached products came from; another folder starts the cache afresh.
std::string& CachedFolder() {
    static std::string folder;
    return folder;
}

// Recursive: a message shown during a pass runs the event loop, which may total a sale again.
std::recursive_mutex& ProductCacheMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::unordered_map<uint16_t, CCachedProduct>& ProductCache() {
    static std::unordered_map<uint16_t, CCachedProduct> cache;
    return cache;
}

void FillTotalsProduct(const CProduct& record, CTotalsProduct& product) {
    for (int k = 0; k < 3; ++k) {
        product.QtyTiers[k] = record.QtyTiers[k];
        product.TierPercent[k] = record.DiscountPercents[k];
    }
    product.SalePercent = record.SalePercent;
}

}  // namespace

CTotalsSettings TotalsSettingsFromHead() {
    CTotalsSettings s;
    {
        std::lock_guard lock(HeadMutex);
        s.TaxMode = Head.TaxMode;
        s.Tax2OnTax1 = Head.Tax2OnTax1;
        s.CashRounding = Head.CashRounding;
        s.DiscountLevelMode = Head.DiscountLevelMode;
        for (int n = 0; n < 6; ++n) {
            s.LevelDiscount[n] = Head.LevelDiscount[n];
            s.LevelSubtotal[n] = Head.LevelSubtotal[n];
        }
        s.ItemDiscountMode = Head.ItemDiscountMode;
        s.SaleDateFirst = Head.SaleDateFirstDay;
        s.SaleDateLast = Head.SaleDateLastDay;
        s.HappyHourStart1 = Head.HappyHourStart1;
        s.HappyHourEnd1 = Head.HappyHourEnd1;
        s.HappyHourStart2 = Head.HappyHourStart2;
        s.HappyHourEnd2 = Head.HappyHourEnd2;
        s.HappyHourDays1 = Head.HappyHourDays1;
        s.HappyHourDays2 = Head.HappyHourDays2;
        s.OneItemPerLine = Head.OneItemPerLine;
    }
    s.Digits = GetUserLocaleInfo().Digits;
    return s;
}

CStoreTotalsLookup::CStoreTotalsLookup() : Lock(ProductCacheMutex()) {}

CStoreTotalsLookup::~CStoreTotalsLookup() = default;

void CStoreTotalsLookup::BeginPass() {
    std::string folder = LocalSet.GetDataFolder();
    if (folder != CachedFolder()) {
        ProductCache().clear();
        CachedFolder() = folder;
    }
    // Before the products are loaded there is no index to follow (and nothing to find).
    bool loaded;
    {
        std::lock_guard lock(ProductIndexMutex());
        loaded = !ProductIndexEntries.empty();
    }
    if (loaded) RefreshProductIndex();
    ClubReady = false;
}

const CTotalsProduct* CStoreTotalsLookup::Product(uint16_t number) {
    if (number == 0) return nullptr;
    int position;
    uint8_t stamp;
    float listPrice;
    char itemNumber[kItemNumberWidth];
    {
        std::lock_guard lock(ProductIndexMutex());
        position = FindProductIndex(number);
        if (position < 0 || position >= static_cast<int>(ProductIndexEntries.size()) ||
            position >= static_cast<int>(ProductSummaries.size()))
            return nullptr;
        const CProductIndexEntry& entry = ProductIndexEntries[position];
        stamp = entry.Stamp;
        std::memcpy(itemNumber, entry.ItemNumber, sizeof itemNumber);
        listPrice = ProductSummaries[position].Price;
    }
    CCachedProduct& cached = ProductCache()[number];
    if (cached.Position != position || cached.Stamp != stamp ||
        std::memcmp(cached.ItemNumber, itemNumber, sizeof itemNumber) != 0) {
        auto record = std::make_unique<CProduct>();
        bool read = record->ReadAt(position) && record->ProductNumber == number;
        if (!read) read = record->ReadByNumber(number);
        if (!read) {
            ProductCache().erase(number);
            return nullptr;
        }
        FillTotalsProduct(*record, cached.Product);
        cached.Position = position;
        cached.Stamp = stamp;
        std::memcpy(cached.ItemNumber, itemNumber, sizeof itemNumber);
    }
    cached.Product.ListPrice = listPrice;
    return &cached.Product;
}

float CStoreTotalsLookup::ClubPercent(uint8_t category) {
    if (!ClubReady) {
        // One walk of the list a pass; the first entry with an id holds its value.
        std::fill(std::begin(Club), std::end(Club), 0.0f);
        bool seen[256] = {};
        std::lock_guard lock(CListTable::ListTableMutex());
        int count = ClubList.InUse();
        for (int i = 0; i < count; ++i) {
            uint8_t id = ClubList.IDs[i];
            if (seen[id]) continue;
            seen[id] = true;
            Club[id] = ClubList.Values[i];
        }
        ClubReady = true;
    }
    return Club[category];
}

CTaxRules TaxRulesOf(const CSale& sale, const CTotalsSettings& settings) {
    CTaxRules rules;
    rules.TaxMode = settings.TaxMode;
    rules.Rate[0] = sale.TaxRate1;
    rules.Rate[1] = sale.TaxRate2;
    rules.Rate[2] = sale.TaxRate3;
    rules.Tax2OnTax1 = settings.Tax2OnTax1;
    rules.SaleFlags = sale.Flags;
    return rules;
}

CTaxRules TaxRulesOf(const CSale& sale) {
    CTotalsSettings settings;
    {
        std::lock_guard lock(HeadMutex);
        settings.TaxMode = Head.TaxMode;
        settings.Tax2OnTax1 = Head.Tax2OnTax1;
    }
    return TaxRulesOf(sale, settings);
}

namespace {

void StoreTaxSums(const CTaxSums& sums, CTaxTotals& totals) {
    totals.Tax1 = sums.Tax[0];
    totals.Tax2 = sums.Tax[1];
    totals.Tax3 = sums.Tax[2];
    totals.Taxable1 = sums.Taxable[0];
    totals.Taxable2 = sums.Taxable[1];
    totals.Taxable3 = sums.Taxable[2];
    totals.Untaxed = sums.Untaxed;
}

}  // namespace

void SplitInclusiveTax(const CSale& sale, CTaxTotals& totals) {
    CTaxRules rules = TaxRulesOf(sale);
    rules.Rate[0] = totals.TaxRate1;
    rules.Rate[1] = totals.TaxRate2;
    rules.Rate[2] = totals.TaxRate3;
    CTaxSums sums;
    sums.Tax[0] = totals.Tax1;
    sums.Tax[1] = totals.Tax2;
    sums.Tax[2] = totals.Tax3;
    sums.Taxable[0] = totals.Taxable1;
    sums.Taxable[1] = totals.Taxable2;
    sums.Taxable[2] = totals.Taxable3;
    sums.Untaxed = totals.Untaxed;
    SplitTaxBase(sums, rules, totals.TaxCode, totals.LineAmount);
    StoreTaxSums(sums, totals);
}

float TaxOf(const CSale& sale, float amount, uint8_t code) {
    return static_cast<float>(TaxOfAmount(TaxRulesOf(sale), amount, code));
}

bool BalanceFreeItems(CSale& sale, int slot, const CTotalsSettings& settings, CTotalsLookup& lookup) {
    if (slot < 0 || slot >= kSaleItems) return false;
    const uint16_t number = sale.Items[slot].Product;
    const bool oneEach = settings.OneItemPerLine || (sale.Items[slot].Options2 & kOptions2OneEach);
    const CTotalsProduct* product = lookup.Product(number);
    bool changed = false;
    // Whole units cannot balance every part quantity (1.5 paid: 0.5 paid and 1 free, then 1.5
    // paid again): back where it was two moves ago, it stops there.
    double pastPaid[2] = {-1, -1}, pastFree[2] = {-1, -1};
    for (int step = 0; step < kBalanceSteps; ++step) {
        CProductLines lines = LinesOf(sale, number);
        if (step >= 2 && lines.Paid == pastPaid[0] && lines.Free == pastFree[0]) return changed;
        pastPaid[0] = pastPaid[1];
        pastFree[0] = pastFree[1];
        pastPaid[1] = lines.Paid;
        pastFree[1] = lines.Free;
        if (lines.Paid < lines.Free) {
            if (!PayOneFreeUnit(sale, number, oneEach, product)) return changed;
        } else if (lines.Paid > lines.Free + 1) {
            if (!FreeOnePaidUnit(sale, number, oneEach)) return changed;
        } else {
            for (int s = kSaleItems - 1; s >= 0; --s) {
                const CSaleItem& item = sale.Items[s];
                if (IsLineOf(item, number) && std::fabs(item.Qty) <= kNoQty) {
                    DeleteItem(sale, s);
                    changed = true;
                }
            }
            return changed;
        }
        changed = true;
    }
    return changed;
}

void ApplyAutoDiscounts(CSale& sale, const CTotalsSettings& settings, CTotalsLookup& lookup,
                        const CDateTime& now) {
    CHappyHour windows[2];
    const bool happyHours = settings.ItemDiscountMode == 2;
    if (happyHours) {
        windows[0] = HappyHourOn(sale.StartTime, settings.HappyHourStart1, settings.HappyHourEnd1,
                                 settings.HappyHourDays1);
        windows[1] = HappyHourOn(sale.StartTime, settings.HappyHourStart2, settings.HappyHourEnd2,
                                 settings.HappyHourDays2);
    }
    const bool saleDates = settings.ItemDiscountMode == 1 && settings.SaleDateFirst.IsValid() &&
                           settings.SaleDateLast.IsValid() && settings.SaleDateFirst.Value <= now.Value &&
                           now.Value <= settings.SaleDateLast.Value;
    // The customer's club discount is the totalled sale's own, whichever sale that is.
    const bool club = (sale.Flags & kSaleClubDiscount) != 0;

    CQtyByProduct quantities;
    quantities.Count(sale);
    int revisits = 0;
    for (int s = 0; s < kSaleItems; ++s) {
        CSaleItem& item = sale.Items[s];
        if (!item.ItemNumber[0] || item.Kind == kKindPercentCoupon) continue;
        item.AutoDiscount = 0;
        const uint16_t number = item.Product;
        double n = std::trunc(std::fabs(quantities.Of(number)));
        if ((item.Flags & kLineBuyOneGetOne) && BalanceFreeItems(sale, s, settings, lookup)) {
            quantities.Count(sale);
            // A line deleted by the balancing brings the next line into this slot: it gets its
            // discount too.
            if (sale.Items[s].Product != number && revisits++ < kSaleItems) {
                --s;
                continue;
            }
        }
        CSaleItem& line = sale.Items[s];
        if (!line.ItemNumber[0]) continue;
        const CTotalsProduct* product = lookup.Product(number);
        if (product) {
            for (int k = 0; k < 3; ++k)
                if (product->QtyTiers[k] > 0 && n >= product->QtyTiers[k]) line.AutoDiscount = product->TierPercent[k];
        }
        if (club) {
            float percent = lookup.ClubPercent(line.Category);
            if (percent > 0) line.AutoDiscount += percent;
        }
        if (!product) continue;
        if (saleDates) line.AutoDiscount += product->SalePercent;
        if (happyHours) {
            CDateTime added{sale.StartTime.Value + line.MinuteAdded / 1440.0, CDateTime::valid};
            for (const CHappyHour& window : windows)
                if (InHappyHour(window, added)) line.AutoDiscount += product->SalePercent;
        }
    }
}

void CalcSaleTotals(CSale& sale, const CTotalsSettings& settings, CTotalsLookup& lookup,
                    const CDateTime& now) {
    lookup.BeginPass();
    ApplyAutoDiscounts(sale, settings, lookup, now);

    sale.CostTotal = 0;
    sale.Subtotal = 0;
    sale.Tax1 = sale.Tax2 = sale.Tax3 = 0;
    sale.Untaxed = 0;
    sale.Taxable1 = sale.Taxable2 = sale.Taxable3 = 0;
    sale.AutoDiscountPercent = 0;
    CTaxTotals totals;
    sale.GetTaxTotals(totals);
    const CTaxRules rules = TaxRulesOf(sale, settings);

    double running = 0;
    for (int s = 0; s < kSaleItems; ++s) {
        CSaleItem& item = sale.Items[s];
        if (item.Product == 0) continue;
        // The cost as the line has it now: a consignment line's share follows below.
        totals.CostTotal += static_cast<double>(item.Cost) * item.Qty;
        double factor = 1;
        bool priced = true;
        switch (item.Kind) {
        case kKindRentHours:
        case kKindRentDays:
        case kKindRentWeeks:
            factor = RentalFactor(item.Kind, sale.Rental[s].Length.Value);
            break;
        case kKindTimedRental: {
            RentalPeriod& period = sale.Rental[s];
            period.From = sale.StartTime;
            period.To = sale.SaleTime;
            period.Length.Value = period.To.Value - period.From.Value;
            period.Length.Status = 0;
            factor = RentalFactor(kKindTimedRental, period.Length.Value);
            break;
        }
        case kKindPercentCoupon:
            totals.AutoDiscountPercent += item.AutoDiscount;
            priced = false;
            break;
        case kKindLink:
            priced = false;
            break;
        case kKindConsignment: {
            double price = item.Price;
            if (settings.TaxMode == kTaxModeIncluded) price -= TaxOfAmount(rules, item.Price, item.TaxCode);
            item.Cost = static_cast<float>(item.ConsignPercent * price / 100);
            break;
        }
        default:
            break;
        }
        if (priced) {
            double gross = static_cast<double>(item.Qty) * item.Price * factor;
            float discounted = static_cast<float>(DiscountedAmount(gross, item.AutoDiscount, item.Discount));
            item.Amount = static_cast<float>(RoundToDigits(discounted, settings.Digits));
        }
        running += item.Amount;
    }

    totals.AutoDiscountPercent += LevelDiscountPercent(settings.DiscountLevelMode, sale.PriceLevel,
                                                       settings.LevelDiscount, settings.LevelSubtotal, running);
    CSaleDiscounts discounts = TakeSaleDiscounts(running, totals.AutoDiscountPercent,
                                                 totals.SaleDiscountPercent, settings.Digits);
    totals.AutoDiscountAmount = discounts.AutoDiscountAmount;
    totals.SaleDiscountAmount = discounts.SaleDiscountAmount;
    totals.DiscountTotal = discounts.DiscountTotal;
    totals.Subtotal = discounts.Subtotal;

    CTaxSums sums;
    for (const CSaleItem& item : sale.Items) {
        if (item.Amount == 0) continue;
        double base = TaxBase(item.Amount, totals.AutoDiscountPercent, totals.SaleDiscountPercent);
        uint8_t code = item.TaxCode;
        if ((item.Flags & kLineTax1Over4) && totals.Subtotal <= kTax1Threshold) code = TaxCodeWithoutTax1(code);
        SplitTaxBase(sums, rules, code, base);
    }
    FinishTaxes(sums, rules);
    StoreTaxSums(sums, totals);
    const double taxes = totals.Tax1 + totals.Tax2 + totals.Tax3;
    if (settings.TaxMode == kTaxModeIncluded) totals.Subtotal -= taxes;
    totals.Total = totals.Subtotal + taxes + totals.Handling;
    if (sale.PayType == kPayCash) totals.Total = CashRound(totals.Total, settings.CashRounding);
    sale.SetTaxTotals(totals);
}

void CSale::CalcTotals() {
    // The settings first: the product cache is never held while waiting for the settings.
    const CTotalsSettings settings = TotalsSettingsFromHead();
    CStoreTotalsLookup lookup;
    CalcSaleTotals(*this, settings, lookup, CDateTime::Now());
}

void ApplyPriceLevel(CSale& sale) {
    auto product = std::make_unique<CProduct>();
    for (CSaleItem& item : sale.Items) {
        if (!item.ItemNumber[0] || (item.Options & kOptionsPricePrompt)) continue;
        FindProductCode(FieldText(item.ItemNumber), *product);
        // A product that can no longer be found keeps the line's price.
        if (!product->ItemNumber[0]) continue;
        double price = product->PriceOfLevel(sale.PriceLevel);
        {
            std::lock_guard lock(CListTable::ListTableMutex());
            for (int j = 0; j < 16; ++j)
                if (item.Modifiers[j]) price += ModLists[j].GetValue(item.Modifiers[j]);
        }
        item.Price = static_cast<float>(price);
    }
    std::string name;
    {
        std::lock_guard lock(HeadMutex);
        if (sale.PriceLevel < 8) name = FieldText(Head.PriceLevelNames[sale.PriceLevel]);
    }
    AfxMessageBox("Warning\n\nPrices have been re-set to " + name);
}

void ApportionToPayment(const CSale& sale, CPayment& payment) {
    // The payment is posted before the sale's balance takes it off.
    ShareSaleFigures(sale, double{sale.Total} - sale.Balance, payment.Amount, payment);
}
