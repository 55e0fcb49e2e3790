/*
 * Turns plain decimal text or a count of millionths into number and money text of a locale, and
 * reads such text back into ten-thousandths. Formatting passes one CDecimal along: ReadPlain or
 * ReadMillionths fills it, RoundTo rounds it, a zero loses its sign, and Compose writes it into a
 * CTextOut after a form string. Accepted has to pass before RoundTo and before a form is picked,
 * because both index by the format's values. Between calls only LocaleFormats keeps state, one set
 * per thread, remade when the locale generation changes. Parsing uses integers throughout.
 */
#include "platform/numformat.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/locale.h"

namespace {

// A plain decimal number as its digits, held in a fixed buffer: the cells say nothing else and
// every list and report makes millions of them, so no step allocates.
struct CDecimal {
    static constexpr size_t kMaxInt = kLocaleTextLimit;  // more integer digits never fit a text
    static constexpr size_t kMaxFrac = 10;                // nine decimals and the first dropped one
    bool Negative = false;
    // Digits[0] is room for a carry; the integer digits (no leading zeros) follow from Start.
    char Digits[1 + kMaxInt + kMaxFrac];
    // Drops to 0 when RoundTo carries into Digits[0]. The readers and RoundTo count from
    // Digits[1], so rounding is done once, after reading.
    size_t Start = 1;
    size_t IntLen = 0;
    size_t FracLen = 0;
    const char* Int() const { return Digits + Start; }
    const char* Frac() const { return Digits + Start + IntLen; }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Needs a freshly made number, as the lengths are only counted up and Negative is only set.
// "-0012.50" gives Negative, IntLen 2 and FracLen 2, with 1250 in a row from Digits[1]. "5." and
// ".5" pass; an empty text, ".", a plus sign or a blank gives false.
bool ReadPlain(std::string_view value, CDecimal& number) {
    size_t i = 0;
    if (i < value.size() && value[i] == '-') {
        number.Negative = true;
        ++i;
    }
    bool point = false;
    bool anyDigit = false;
    char* const ints = number.Digits + 1;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (point) {
                // Only the first dropped decimal decides the rounding.
                if (number.FracLen < CDecimal::kMaxFrac) number.Digits[1 + number.IntLen + number.FracLen++] = c;
            } else if (number.IntLen > 0 || c != '0') {
                if (number.IntLen == CDecimal::kMaxInt) return false;  // no text of it would fit
                ints[number.IntLen++] = c;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return anyDigit;
}

// The number millionths / 10^6 as its digits, as ReadPlain would take "III.FFFFFF".
void ReadMillionths(bool negative, uint64_t millionths, CDecimal& number) {
    number.Negative = negative;
    char digits[24];
    size_t n = 0;
    // At least six digits are made, lowest first, so 5 becomes 000005 and has decimals only, while
    // 1234567 splits into 1 and 234567. The 24 cells hold the 20 digits a uint64_t can have.
    for (uint64_t rest = millionths; n < 6 || rest != 0; rest /= 10) digits[n++] = static_cast<char>('0' + rest % 10);
    char* const ints = number.Digits + 1;
    while (n > 6) ints[number.IntLen++] = digits[--n];
    while (n > 0) number.Digits[1 + number.IntLen + number.FracLen++] = digits[--n];
}

// Rounds to digits decimals by the first dropped digit and pads to exactly that many.
void RoundTo(CDecimal& number, size_t digits) {
    char* const frac = number.Digits + 1 + number.IntLen;
    if (number.FracLen <= digits) {
        for (size_t k = number.FracLen; k < digits; ++k) frac[k] = '0';
        number.FracLen = digits;
        return;
    }
    const bool up = frac[digits] >= '5';
    number.FracLen = digits;
    if (!up) return;
    // One past the last kept digit. 12.345 at two decimals keeps 1234, and the dropped 5 turns the
    // 4 into a 5, giving 12.35.
    size_t i = 1 + number.IntLen + digits;
    while (i > 1 && number.Digits[i - 1] == '9') number.Digits[--i] = '0';
    // Every kept digit was a nine, or none was kept. 9.96 at one decimal leaves 00 after the loop,
    // and the 1 put in front makes 10.0.
    if (i == 1) {
        number.Digits[0] = '1';
        number.Start = 0;
        ++number.IntLen;
        return;
    }
    ++number.Digits[i - 1];
}

bool IsZero(const CDecimal& number) {
    if (number.IntLen != 0) return false;
    const char* frac = number.Frac();
    for (size_t k = 0; k < number.FracLen; ++k)
        if (frac[k] != '0') return false;
    return true;
}

// A text being made, in a buffer that fails rather than grows past the locale calls' limit.
class CTextOut {
public:
    void Add(char c) {
        if (Length < sizeof Buffer) Buffer[Length] = c;
        ++Length;
    }
    // Length grows even when nothing is copied, so after one overflow the later pieces are skipped
    // too and Fits stays false. Text may be read only once Fits has passed, since Length can
    // exceed the buffer.
    void Add(const char* text, size_t n) {
        if (Length + n <= sizeof Buffer) std::copy(text, text + n, Buffer + Length);
        Length += n;
    }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    bool Fits() const { return Length <= kLocaleTextLimit; }
    std::string_view Text() const { return {Buffer, Length}; }

private:
    char Buffer[kLocaleTextLimit + 1];
    size_t Length = 0;
};

// Appends the digits with a separator between groups counted from the right: groups of
// grouping digits, or (32) three and then twos.
void AppendGrouped(CTextOut& out, const char* digits, size_t size, uint32_t grouping, const std::string& sep) {
    const size_t last = grouping == 32 ? 3 : grouping;
    const size_t rest = grouping == 32 ? 2 : grouping;
    // Grouping 0 has to leave here, before the remainder by rest below.
    if (grouping == 0 || sep.empty() || size <= last) {
        out.Add(digits, size);
        return;
    }
    const size_t head = size - last;
    // The first group takes what is left over, or a full group, so no separator stands in front.
    // 1234567 has a head of 4: by threes it gives 1,234,567, and under 32 it gives 12,34,567.
    const size_t lead = head % rest == 0 ? rest : head % rest;
    out.Add(digits, lead);
    for (size_t i = lead; i < head; i += rest) {
        out.Add(sep);
        out.Add(digits + i, rest);
    }
    out.Add(sep);
    out.Add(digits + head, last);
}

// Appends the unsigned number text: grouped integer part, decimal separator and decimals.
void AppendBody(CTextOut& out, const CDecimal& number, const CNumberFormat& format) {
    // A value below one has no integer digits in a CDecimal. The 0 is forced when no decimals
    // follow, or zero would come out as an empty text.
    if (number.IntLen == 0 && (format.LeadingZero || format.NumDigits == 0))
        out.Add('0');
    else
        AppendGrouped(out, number.Int(), number.IntLen, format.Grouping, format.ThousandSep);
    if (format.NumDigits > 0) {
        out.Add(format.DecimalSep);
        out.Add(number.Frac(), number.FracLen);
    }
}

// The text of a form: 'n' stands for the number, '$' for the currency symbol.
bool Compose(std::string_view form, const CDecimal& number, const CNumberFormat& format, const std::string& symbol,
             std::string& text) {
    CTextOut out;
    for (char c : form) {
        if (c == 'n')
            AppendBody(out, number, format);
        else if (c == '$')
            out.Add(symbol);
        else
            out.Add(c);
    }
    if (!out.Fits()) return false;
    text.assign(out.Text());
    return true;
}

// The five negative number forms and the four positive and sixteen negative money forms.
constexpr std::string_view kNegativeNumber[] = {"(n)", "-n", "- n", "n-", "n -"};
// PositiveCurrency and NegativeCurrency of the locale index these two tables, so the order of the
// entries is fixed.
constexpr std::string_view kPositiveMoney[] = {"$n", "n$", "$ n", "n $"};
constexpr std::string_view kNegativeMoney[] = {"($n)", "-$n",  "$-n",  "$n-",  "(n$)", "-n$",  "n-$",   "n$-",
                                               "-n $", "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)"};

// Keeps later code in bounds: nine decimals leave RoundTo one dropped digit within kMaxFrac, and
// an order up to 4 indexes kNegativeNumber.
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

// The locale's own number and money formats, made once per locale settings and thread.
struct CLocaleFormats {
    std::shared_ptr<const CLocaleInfo> Info;
    CNumberFormat Number;
    CNumberFormat Money;
};

// The reference is to the calling thread's own formats, which a later call on that thread may
// rewrite after a locale change.
const CLocaleFormats& LocaleFormats() {
    thread_local CLocaleFormats formats;
    thread_local uint64_t madeIn = 0;
    // Most calls find the locale unchanged: they take no lock (reports format from several threads).
    const uint64_t generation = UserLocaleGeneration();
    if (formats.Info && madeIn == generation) return formats;
    std::shared_ptr<const CLocaleInfo> info = UserLocaleInfo();
    // The generation was read before the settings. A change after that read leaves an outdated
    // number here, so the next call looks again; reading it afterwards could file old settings
    // under a new number.
    madeIn = generation;
    if (formats.Info != info) {
        formats.Number = NumberFormatOf(*info);
        formats.Money = formats.Number;
        formats.Money.NumDigits = static_cast<uint32_t>(info->CurrencyDigits);
        formats.Money.DecimalSep = info->MonDecimalSep;
        formats.Money.ThousandSep = info->MonThousandSep;
        // Money takes its sign from kNegativeMoney, so this is just an order that Accepted lets
        // through, whatever the number setting is.
        formats.Money.NegativeOrder = 1;
        formats.Info = std::move(info);
    }
    return formats;
}

// Reads and rounds the value; a value that rounds to zero shows without a sign.
bool Prepare(std::string_view value, const CNumberFormat& format, CDecimal& number) {
    if (!Accepted(format) || !ReadPlain(value, number)) return false;
    RoundTo(number, format.NumDigits);
    if (IsZero(number)) number.Negative = false;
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
    // An empty separator has to fail, or ParseLocaleCurrency would step on by zero characters and
    // not end.
    if (sep.empty() || at + sep.size() > text.size()) return false;
    for (size_t i = 0; i < sep.size(); ++i) {
        char a = text[at + i], b = sep[i];
        if (a != b && !(IsBlank(a) && IsBlank(b))) return false;
    }
    return true;
}

}  // namespace

// With two decimals, a leading zero, groups of three, order 1 and the separators "," and ".",
// "-1234.5" becomes "-1,234.50". On false, text keeps its content.
bool FormatLocaleNumber(std::string_view value, const CNumberFormat* format, std::string& text) {
    const CNumberFormat& used = format ? *format : LocaleFormats().Number;
    CDecimal number;
    if (!Prepare(value, used, number)) return false;
    return Compose(number.Negative ? kNegativeNumber[used.NegativeOrder] : "n", number, used, std::string(), text);
}

bool FormatLocaleMillionths(bool negative, uint64_t millionths, const CNumberFormat* format, std::string& text) {
    const CNumberFormat& used = format ? *format : LocaleFormats().Number;
    // Prepare takes text, so its steps are repeated here for digits made from the integer and have
    // to stay the same as there.
    if (!Accepted(used)) return false;
    CDecimal number;
    ReadMillionths(negative, millionths, number);
    RoundTo(number, used.NumDigits);
    if (IsZero(number)) number.Negative = false;
    return Compose(number.Negative ? kNegativeNumber[used.NegativeOrder] : "n", number, used, std::string(), text);
}

bool FormatLocaleCurrency(std::string_view value, std::string& text) {
    const CLocaleFormats& formats = LocaleFormats();
    const CLocaleInfo& info = *formats.Info;
    const CNumberFormat& used = formats.Money;
    // These two index the money forms and are not covered by Accepted.
    if (info.PositiveCurrency < 0 || info.PositiveCurrency > 3 || info.NegativeCurrency < 0 ||
        info.NegativeCurrency > 15)
        return false;
    CDecimal number;
    if (!Prepare(value, used, number)) return false;
    const std::string_view form =
        number.Negative ? kNegativeMoney[info.NegativeCurrency] : kPositiveMoney[info.PositiveCurrency];
    return Compose(form, number, used, info.CurrencySymbol, text);
}

bool ParseLocaleCurrency(std::string_view text, int64_t& value) {
    return ParseLocaleCurrency(text, *UserLocaleInfo(), value);
}

// Peels parentheses, sign and symbol off the ends, then reads the middle digit by digit; value is
// left alone on failure. With "$" as symbol, "," for groups and "." for decimals, "($1,234.50)"
// gives -12345000.
bool ParseLocaleCurrency(std::string_view text, const CLocaleInfo& info, int64_t& value) {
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
    // Each pass strips at most one piece and trims the blanks it bared, so "- $ 5" and "5 $-" both
    // come down to "5". One sign and one symbol at most are taken, which ends the loop.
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
                // Keeps units at 922337203685477 or less, so that units * 10000 with the decimals
                // and the rounding stays within uint64_t.
                if (units > (kMax / 10000 - digit) / 10) return false;
                units = units * 10 + static_cast<uint64_t>(digit);
            } else if (decimals < 4) {
                frac = frac * 10 + static_cast<uint64_t>(digit);
                ++decimals;
            } else if (decimals == 4) {
                roundUp = digit >= 5;
                // With decimals at 5, the digits that follow no longer change the result.
                ++decimals;
            }
            ++i;
        } else if (!point && SeparatorAt(text, i, info.DecimalSep)) {
            // Decimal separators are tried before group separators, so a mark that serves as both
            // is read as the decimal one.
            point = true;
            i += info.DecimalSep.size();
        } else if (!point && SeparatorAt(text, i, info.MonDecimalSep)) {
            point = true;
            i += info.MonDecimalSep.size();
        } else if (!point && anyDigit && SeparatorAt(text, i, info.ThousandSep)) {
            // Group separators are skipped wherever they stand between the first digit and the
            // decimal separator; group sizes are not compared with the locale's.
            i += info.ThousandSep.size();
        } else if (!point && anyDigit && SeparatorAt(text, i, info.MonThousandSep)) {
            i += info.MonThousandSep.size();
        } else {
            return false;
        }
    }
    if (!anyDigit) return false;
    for (; decimals < 4; ++decimals) frac *= 10;
    // The rounding may carry into the whole part: 0.99996 gives 9999 + 1, which is 1.0000.
    uint64_t magnitude = units * 10000 + frac + (roundUp ? 1 : 0);
    // The same limit holds for both signs, so the negation below cannot overflow.
    if (magnitude > kMax) return false;
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

std::string CurrencyText(int64_t value) {
    // Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude no int64_t
    // can hold.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    std::string frac = std::to_string(magnitude % 10000);
    // A remainder of 5 has to become 0005, or 0.0005 would come out as 0.5.
    frac.insert(0, 4 - frac.size(), '0');
    // For 0000 the search gives npos, and npos + 1 is 0, so the whole text goes and no point is
    // written.
    frac.erase(frac.find_last_not_of('0') + 1);
    if (!frac.empty()) text += "." + frac;
    return text;
}
