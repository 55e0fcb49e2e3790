#include "platform/numformat.h"

#include <limits>

#include "platform/locale.h"

namespace {

// A plain decimal number as its digits.
struct CDecimal {
    bool Negative = false;
    std::string Int;   // no leading zeros; empty for a zero integer part
    std::string Frac;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ReadPlain(std::string_view value, CDecimal& number) {
    size_t i = 0;
    if (i < value.size() && value[i] == '-') {
        number.Negative = true;
        ++i;
    }
    bool point = false;
    bool anyDigit = false;
    for (; i < value.size(); ++i) {
        char c = value[i];
        if (IsDigit(c)) {
            (point ? number.Frac : number.Int) += c;
            anyDigit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    size_t first = number.Int.find_first_not_of('0');
    number.Int.erase(0, first == std::string::npos ? number.Int.size() : first);
    return anyDigit;
}

// Rounds to digits decimals by the first dropped digit and pads to exactly that many.
void RoundTo(CDecimal& number, size_t digits) {
    if (number.Frac.size() <= digits) {
        number.Frac.append(digits - number.Frac.size(), '0');
        return;
    }
    bool up = number.Frac[digits] >= '5';
    number.Frac.resize(digits);
    if (!up) return;
    std::string all = number.Int + number.Frac;
    size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    if (i == 0)
        all.insert(all.begin(), '1');
    else
        ++all[i - 1];
    number.Int = all.substr(0, all.size() - digits);
    number.Frac = all.substr(all.size() - digits);
}

bool IsZero(const CDecimal& number) {
    return number.Int.empty() && number.Frac.find_first_not_of('0') == std::string::npos;
}

std::string Group(const std::string& digits, uint32_t grouping, const std::string& sep) {
    if (grouping == 0 || sep.empty()) return digits;
    size_t size = grouping == 32 ? 3 : grouping;
    size_t left = digits.size();
    std::string tail;
    while (left > size) {
        tail = sep + digits.substr(left - size, size) + tail;
        left -= size;
        if (grouping == 32) size = 2;
    }
    return digits.substr(0, left) + tail;
}

// The unsigned number text: grouped integer part, decimal separator and decimals.
std::string Body(const CDecimal& number, const CNumberFormat& format) {
    std::string whole = number.Int;
    if (whole.empty() && (format.LeadingZero || format.NumDigits == 0)) whole = "0";
    std::string text = Group(whole, format.Grouping, format.ThousandSep);
    if (format.NumDigits > 0) text += format.DecimalSep + number.Frac;
    return text;
}

bool Accepted(const CNumberFormat& format) {
    bool grouping = format.Grouping <= 9 || format.Grouping == 32;
    return format.NumDigits <= 9 && format.LeadingZero <= 1 && grouping && format.NegativeOrder <= 4 &&
           format.DecimalSep.size() <= 4 && format.ThousandSep.size() <= 4;
}

CNumberFormat NumberFormatOf(const CLocaleInfo& info) {
    CNumberFormat format;
    format.NumDigits = static_cast<uint32_t>(info.Digits);
    format.LeadingZero = info.LeadingZero ? 1 : 0;
    format.Grouping = static_cast<uint32_t>(info.GroupSize);
    format.DecimalSep = info.DecimalSep;
    format.ThousandSep = info.ThousandSep;
    format.NegativeOrder = static_cast<uint32_t>(info.NegativeNumber);
    return format;
}

// Reads and rounds the value; a value that rounds to zero shows without a sign.
bool Prepare(std::string_view value, const CNumberFormat& format, CDecimal& number) {
    if (!Accepted(format) || !ReadPlain(value, number)) return false;
    RoundTo(number, format.NumDigits);
    if (IsZero(number)) number.Negative = false;
    return true;
}

bool Finish(std::string text, std::string& out) {
    if (text.size() > kLocaleTextLimit) return false;
    out = std::move(text);
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\xA0'; }

void Trim(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
}

bool StartsWith(std::string_view text, std::string_view part) {
    return !part.empty() && text.substr(0, part.size()) == part;
}
bool EndsWith(std::string_view text, std::string_view part) {
    return !part.empty() && text.size() >= part.size() && text.substr(text.size() - part.size()) == part;
}

// Separators compare with plain and no-break blanks taken as one.
bool SeparatorAt(std::string_view text, size_t at, const std::string& sep) {
    if (sep.empty() || at + sep.size() > text.size()) return false;
    for (size_t i = 0; i < sep.size(); ++i) {
        char a = text[at + i], b = sep[i];
        if (a != b && !(IsBlank(a) && IsBlank(b))) return false;
    }
    return true;
}

}  // namespace

bool FormatLocaleNumber(std::string_view value, const CNumberFormat* format, std::string& text) {
    CNumberFormat used = format ? *format : NumberFormatOf(GetUserLocaleInfo());
    CDecimal number;
    if (!Prepare(value, used, number)) return false;
    std::string body = Body(number, used);
    if (!number.Negative) return Finish(body, text);
    switch (used.NegativeOrder) {
    case 0: return Finish("(" + body + ")", text);
    case 1: return Finish("-" + body, text);
    case 2: return Finish("- " + body, text);
    case 3: return Finish(body + "-", text);
    default: return Finish(body + " -", text);
    }
}

bool FormatLocaleCurrency(std::string_view value, std::string& text) {
    CLocaleInfo info = GetUserLocaleInfo();
    CNumberFormat used = NumberFormatOf(info);
    used.NumDigits = static_cast<uint32_t>(info.CurrencyDigits);
    used.DecimalSep = info.MonDecimalSep;
    used.ThousandSep = info.MonThousandSep;
    used.NegativeOrder = 1;
    if (info.PositiveCurrency < 0 || info.PositiveCurrency > 3 || info.NegativeCurrency < 0 ||
        info.NegativeCurrency > 15)
        return false;
    CDecimal number;
    if (!Prepare(value, used, number)) return false;
    const std::string n = Body(number, used);
    const std::string& s = info.CurrencySymbol;
    if (!number.Negative) {
        switch (info.PositiveCurrency) {
        case 0: return Finish(s + n, text);
        case 1: return Finish(n + s, text);
        case 2: return Finish(s + " " + n, text);
        default: return Finish(n + " " + s, text);
        }
    }
    switch (info.NegativeCurrency) {
    case 0: return Finish("(" + s + n + ")", text);
    case 1: return Finish("-" + s + n, text);
    case 2: return Finish(s + "-" + n, text);
    case 3: return Finish(s + n + "-", text);
    case 4: return Finish("(" + n + s + ")", text);
    case 5: return Finish("-" + n + s, text);
    case 6: return Finish(n + "-" + s, text);
    case 7: return Finish(n + s + "-", text);
    case 8: return Finish("-" + n + " " + s, text);
    case 9: return Finish("-" + s + " " + n, text);
    case 10: return Finish(n + " " + s + "-", text);
    case 11: return Finish(s + " " + n + "-", text);
    case 12: return Finish(s + " -" + n, text);
    case 13: return Finish(n + "- " + s, text);
    case 14: return Finish("(" + s + " " + n + ")", text);
    default: return Finish("(" + n + " " + s + ")", text);
    }
}

bool ParseLocaleCurrency(std::string_view text, int64_t& value) {
    const CLocaleInfo info = GetUserLocaleInfo();
    Trim(text);
    bool negative = false;
    bool haveSign = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = haveSign = true;
        text.remove_prefix(1);
        text.remove_suffix(1);
        Trim(text);
    }
    // Sign and currency symbol may stand on either side, in either order.
    bool symbol = false;
    for (bool changed = true; changed;) {
        changed = false;
        if (!haveSign && !text.empty() && (text.front() == '-' || text.front() == '+')) {
            negative = text.front() == '-';
            haveSign = changed = true;
            text.remove_prefix(1);
        } else if (!haveSign && !text.empty() && (text.back() == '-' || text.back() == '+')) {
            negative = text.back() == '-';
            haveSign = changed = true;
            text.remove_suffix(1);
        } else if (!symbol && StartsWith(text, info.CurrencySymbol)) {
            symbol = changed = true;
            text.remove_prefix(info.CurrencySymbol.size());
        } else if (!symbol && EndsWith(text, info.CurrencySymbol)) {
            symbol = changed = true;
            text.remove_suffix(info.CurrencySymbol.size());
        }
        Trim(text);
    }

    // Ten-thousandths, with the fifth decimal rounding the magnitude.
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t units = 0;   // whole part
    uint64_t frac = 0;    // four decimals
    int decimals = 0;
    bool roundUp = false;
    bool point = false;
    bool anyDigit = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            int digit = c - '0';
            if (!point) {
                if (units > (kMax / 10000 - digit) / 10) return false;
                units = units * 10 + static_cast<uint64_t>(digit);
            } else if (decimals < 4) {
                frac = frac * 10 + static_cast<uint64_t>(digit);
                ++decimals;
            } else if (decimals == 4) {
                roundUp = digit >= 5;
                ++decimals;
            }
            ++i;
        } else if (!point && SeparatorAt(text, i, info.DecimalSep)) {
            point = true;
            i += info.DecimalSep.size();
        } else if (!point && SeparatorAt(text, i, info.MonDecimalSep)) {
            point = true;
            i += info.MonDecimalSep.size();
        } else if (!point && anyDigit && SeparatorAt(text, i, info.ThousandSep)) {
            i += info.ThousandSep.size();
        } else if (!point && anyDigit && SeparatorAt(text, i, info.MonThousandSep)) {
            i += info.MonThousandSep.size();
        } else {
            return false;
        }
    }
    if (!anyDigit) return false;
    for (; decimals < 4; ++decimals) frac *= 10;
    uint64_t magnitude = units * 10000 + frac + (roundUp ? 1 : 0);
    if (magnitude > kMax) return false;
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

std::string CurrencyText(int64_t value) {
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    std::string frac = std::to_string(magnitude % 10000);
    frac.insert(0, 4 - frac.size(), '0');
    frac.erase(frac.find_last_not_of('0') + 1);
    if (!frac.empty()) text += "." + frac;
    return text;
}
