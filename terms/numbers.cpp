#include "terms/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/locale.h"
#include "platform/numformat.h"
#include "platform/numtext.h"
#include "store/head.h"

namespace {

// The three formats with the store's decimal counts. Rebuilt only by InitNumberFormats on the
// user-interface thread while workers may be formatting, hence the lock.
struct CNumberFormats {
    CNumberFormat Qty;
    CNumberFormat Percent;
    CNumberFormat TaxPercent;
};

std::mutex formatsMutex;
std::shared_ptr<const CNumberFormats> NumberFormats;  // null until first built

CNumberFormat FormatWithDigits(const CLocaleInfo& info, unsigned digits) {
    CNumberFormat format;
    format.NumDigits = digits;  // as stored; a count the platform refuses gives empty texts
    format.LeadingZero = info.LeadingZero ? 1 : 0;
    format.Grouping = static_cast<uint32_t>(info.GroupSize);
    format.DecimalSep = info.DecimalSep.substr(0, 4);
    format.ThousandSep = info.ThousandSep.substr(0, 4);
    format.NegativeOrder = static_cast<uint32_t>(info.NegativeNumber);
    return format;
}

std::shared_ptr<const CNumberFormats> CurrentFormats() {
    {
        std::lock_guard<std::mutex> lock(formatsMutex);
        if (NumberFormats) return NumberFormats;
    }
    InitNumberFormats();
    std::lock_guard<std::mutex> lock(formatsMutex);
    return NumberFormats;
}

// The value as "%f" writes it in the C locale: six decimals, a point, no grouping.
std::string PlainText(double value) {
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) return std::string();
    return std::string(buffer, result.ptr);
}

std::string NumberText(double value, const CNumberFormat* format) {
    std::string text;
    if (!FormatLocaleNumber(PlainText(value), format, text)) return std::string();
    return text;
}

// Locale text through the four-decimal currency type and back into a double.
bool ValueOfText(const std::string& text, double& value) {
    int64_t currency = 0;
    if (!ParseLocaleCurrency(text, currency)) return false;
    value = LeadingDouble(CurrencyText(currency));
    return true;
}

double Round(double value) {
    if (!std::isfinite(value)) return 0;
    double rounded = 0;
    // Beyond the currency range no decimals are left to round.
    if (!ValueOfText(NumberText(value, nullptr), rounded)) return value;
    return rounded;
}

}  // namespace

std::string FormatMoney(float amount) { return FormatMoneyD(amount); }

std::string FormatMoneyD(double amount) {
    std::string text;
    if (!FormatLocaleCurrency(PlainText(amount), text)) return std::string();
    return text;
}

std::string FormatNumber(float value) { return NumberText(value, nullptr); }
std::string FormatNumberD(double value) { return NumberText(value, nullptr); }

std::string FormatQty(float quantity) { return FormatQtyD(quantity); }

std::string FormatQtyD(double quantity) {
    return NumberText(quantity, &CurrentFormats()->Qty);
}

std::string FormatPercent(float percent) {
    return NumberText(percent, &CurrentFormats()->Percent);
}

std::string FormatTaxPercent(float percent) {
    return NumberText(percent, &CurrentFormats()->TaxPercent);
}

std::string FormatNumberPlaces(double value, unsigned decimals) {
    const CNumberFormat format = FormatWithDigits(*UserLocaleInfo(), decimals);
    return NumberText(value, &format);
}

float RoundToLocale(float value) { return static_cast<float>(Round(value)); }
double RoundToLocaleD(double value) { return Round(value); }

float ParseNumber(std::string text) {
    double value = 0;
    if (text.empty() || !ValueOfText(text, value)) return 0;
    return static_cast<float>(value);
}

void InitNumberFormats() {
    unsigned qty, percent, tax;
    {
        std::lock_guard<std::recursive_mutex> lock(HeadMutex);
        qty = Head.QtyDecimals;
        percent = Head.PercentDecimals;
        tax = Head.TaxPercentDecimals;
    }
    const std::shared_ptr<const CLocaleInfo> info = UserLocaleInfo();
    auto formats = std::make_shared<const CNumberFormats>(
        CNumberFormats{FormatWithDigits(*info, qty), FormatWithDigits(*info, percent), FormatWithDigits(*info, tax)});
    std::lock_guard<std::mutex> lock(formatsMutex);
    NumberFormats = std::move(formats);
}
