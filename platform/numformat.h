#pragma once
// Locale number and money text as the platform's locale calls make it: plain number text in,
// text in the user locale out (or under a number-format record of the caller's), and locale
// text back into the ten-thousandths of the currency type. Safe to call from any thread.
#include <cstdint>
#include <string>
#include <string_view>

struct CLocaleInfo;

// The number-format record of the locale formatting.
struct CNumberFormat {
    uint32_t NumDigits = 0;      // decimals, 0-9
    uint32_t LeadingZero = 0;    // 1 "0.5", 0 ".5"
    uint32_t Grouping = 0;       // digits per group, 0-9, or 32 for three then twos
    std::string DecimalSep;      // at most 4 characters
    std::string ThousandSep;     // at most 4 characters
    uint32_t NegativeOrder = 0;  // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
};

// The longest text the locale calls give (their 80-character buffers hold the zero too).
constexpr size_t kLocaleTextLimit = 79;

// Number text of value, a plain decimal text ("-1234.500000": digits, one point, a leading
// minus). Without a format the user locale's own number format is used. The value is rounded
// to the decimals by its first dropped digit, 5 and up rounding the magnitude up. False when
// the value is not such a text, the format holds a value the platform refuses, or the result
// would be longer than kLocaleTextLimit.
bool FormatLocaleNumber(std::string_view value, const CNumberFormat* format, std::string& text);
// The same for the value millionths / 10^6 (negative when negative is set), as the plain text
// of those digits would give it: the cells of lists and reports come this way, without text.
bool FormatLocaleMillionths(bool negative, uint64_t millionths, const CNumberFormat* format, std::string& text);
// Money text of value in the user locale's currency format (symbol, its place, decimals,
// grouping, negative form); fails as FormatLocaleNumber.
bool FormatLocaleCurrency(std::string_view value, std::string& text);

// Reads number or money text of the user locale into ten-thousandths: blanks around it, the
// locale's group separators, its decimal separator and currency symbol, a leading or trailing
// sign or parentheses. Decimals after the fourth round by the first dropped digit. False when
// the text is no number or the value is beyond the currency range.
bool ParseLocaleCurrency(std::string_view text, int64_t& value);
// The same with the locale held by the caller, as a reader of many amounts does.
bool ParseLocaleCurrency(std::string_view text, const CLocaleInfo& info, int64_t& value);
// Ten-thousandths as US English text: a point, no grouping, no trailing zeros ("-2.1235", "3").
std::string CurrencyText(int64_t value);
