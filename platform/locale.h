#pragma once
// The user locale: number, money, date and time forms, as the locale calls of the platform give
// them. Safe to call from any thread.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/datetime.h"

struct CLocaleInfo {
    std::string Name;               // "en_US", "da_DK"
    std::string DecimalSep = ".";   // number decimal separator (UTF-8 text turned to 1252)
    std::string ThousandSep = ",";
    int GroupSize = 3;              // digits per group; 0 no grouping
    int Digits = 2;                 // decimals of the number format
    bool LeadingZero = true;        // "0.5" rather than ".5"
    int NegativeNumber = 1;         // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
    std::string CurrencySymbol = "$";
    int CurrencyDigits = 2;
    std::string MonDecimalSep = ".";
    std::string MonThousandSep = ",";
    int PositiveCurrency = 0;       // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegativeCurrency = 0;       // the sixteen negative money forms of the platform
};

// The locale in force; the system's until a test or a setting chooses another. Its settings
// are read from the platform once and again only after SetUserLocale or SetUserLocaleInfo.
CLocaleInfo GetUserLocaleInfo();
// The same without a copy; the holder's settings stay valid when the locale is set again.
std::shared_ptr<const CLocaleInfo> UserLocaleInfo();
// Changes each time the locale is set: a copy made under one generation stays right while the
// generation is the same.
uint64_t UserLocaleGeneration();
// Chooses a locale by name ("en_US", "da_DK"); an empty name returns to the system's.
void SetUserLocale(const std::string& name);
// Replaces the locale's number forms (tests of the negative forms and the like).
void SetUserLocaleInfo(const CLocaleInfo& info);

// Date and time text in the user locale, in code page 1252. False when the parts are not a
// date or time that the locale can show.
bool FormatLocaleDate(const CDateTime::Parts& parts, bool longDate, std::string& text);
bool FormatLocaleTime(const CDateTime::Parts& parts, bool withSeconds, std::string& text);
// The locale's word for the morning (hours 0-11) or the afternoon (12-23) of a 12-hour clock.
std::string LocaleAmPmText(int hour);
// Reads a short date, or a short date and time, of the user locale as FormatLocaleDate and
// FormatLocaleTime write them; false when the text is neither.
bool ParseLocaleDateTime(const std::string& text, CDateTime::Parts& parts);
// The full name of month 1-12 in the user locale ("February"); empty for any other number.
std::string LocaleMonthName(int month);
// The full name of weekday 0-6 (0 Sunday, as CDateTime::Parts counts) in the user locale
// ("Monday"); empty for any other number.
std::string LocaleWeekdayName(int dayOfWeek);
