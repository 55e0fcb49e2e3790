#include "terms/numbers.h"

#include <atomic>
#include <bit>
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

std::atomic<uint64_t> formatsGeneration{1};  // raised each time the formats are rebuilt

// The formats as this thread last took them: most calls take no lock and touch no count.
const CNumberFormats& CurrentFormats() {
    thread_local std::shared_ptr<const CNumberFormats> held;
    thread_local uint64_t madeIn = 0;
    const uint64_t generation = formatsGeneration.load(std::memory_order_acquire);
    if (held && madeIn == generation) return *held;
    {
        std::lock_guard<std::mutex> lock(formatsMutex);
        held = NumberFormats;
    }
    if (!held) {
        InitNumberFormats();
        std::lock_guard<std::mutex> lock(formatsMutex);
        held = NumberFormats;
    }
    madeIn = generation;
    return *held;
}

// |value| * 10^6 rounded half to even, exactly as "%.6f" rounds, from the double's own bits:
// the general conversion costs several times the rest of a cell's text. False outside
// |value| < 10^12, which the general conversion then writes.
bool MillionthsOf(double value, uint64_t& millionths) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e12) return false;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = -1074;  // zero and the subnormals
    if (biased != 0) {
        mantissa |= uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 1000000u;
    if (exponent >= 0) {
        millionths = static_cast<uint64_t>(scaled << exponent);
        return true;
    }
    const int shift = -exponent;
    if (shift >= 127) {  // below half a millionth
        millionths = 0;
        return true;
    }
    uint64_t whole = static_cast<uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1))) ++whole;
    millionths = whole;
    return true;
}

// The value as "%f" writes it in the C locale: six decimals, a point, no grouping.
struct CPlainText {
    char Buffer[400];
    size_t Length = 0;
    explicit CPlainText(double value) {
        uint64_t millionths = 0;
        if (!MillionthsOf(value, millionths)) {
            const auto result = std::to_chars(Buffer, Buffer + sizeof Buffer, value, std::chars_format::fixed, 6);
            if (result.ec == std::errc()) Length = static_cast<size_t>(result.ptr - Buffer);
            return;
        }
        char digits[24];
        size_t n = 0;
        for (uint64_t rest = millionths; n < 7 || rest != 0; rest /= 10) digits[n++] = static_cast<char>('0' + rest % 10);
        if (std::signbit(value)) Buffer[Length++] = '-';
        while (n > 6) Buffer[Length++] = digits[--n];
        Buffer[Length++] = '.';
        while (n > 0) Buffer[Length++] = digits[--n];
    }
    std::string_view Text() const { return {Buffer, Length}; }
};

std::string NumberText(double value, const CNumberFormat* format) {
    std::string text;
    uint64_t millionths = 0;
    const bool made = MillionthsOf(value, millionths)
                          ? FormatLocaleMillionths(std::signbit(value), millionths, format, text)
                          : FormatLocaleNumber(CPlainText(value).Text(), format, text);
    if (!made) return std::string();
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
    if (!FormatLocaleCurrency(CPlainText(amount).Text(), text)) return std::string();
    return text;
}

std::string FormatNumber(float value) { return NumberText(value, nullptr); }
std::string FormatNumberD(double value) { return NumberText(value, nullptr); }

std::string FormatQty(float quantity) { return FormatQtyD(quantity); }

std::string FormatQtyD(double quantity) {
    return NumberText(quantity, &CurrentFormats().Qty);
}

std::string FormatPercent(float percent) {
    return NumberText(percent, &CurrentFormats().Percent);
}

std::string FormatTaxPercent(float percent) {
    return NumberText(percent, &CurrentFormats().TaxPercent);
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
    formatsGeneration.fetch_add(1, std::memory_order_acq_rel);
}
