/*
 * Checks time and date text under Danish and US English conventions from tables of cases. Each
 * case sets the user locale, then formats a `CDateTime::Parts` or reads text into one and compares
 * the result with its row. The locale stays in force after a case, so each test ends with another
 * `SetUserLocale` call to keep the last row's choice from reaching later tests.
 */
#include "platform/datetime.h"
#include "platform/locale.h"
#include "support/test_support.h"

// A time with seconds keeps the separator the locale puts between hours and minutes.
TEST(LocaleText, TimesWithSecondsUseTheLocalesSeparator) {
    struct Case { const char* locale; bool seconds; const char* text; };
    const Case cases[] = {
        {"da_DK", true, "14.15.30"}, {"da_DK", false, "14.15"},
        {"en_US", true, "2:15:30 PM"}, {"en_US", false, "2:15 PM"},
    };
    CDateTime::Parts parts;
    // An assertion, not an expectation, because the loop formats these same parts in each case.
    ASSERT_TRUE(CDateTime::FromParts(2009, 11, 3, 14, 15, 30).GetParts(parts));
    for (const auto& c : cases) {
        SetUserLocale(c.locale);
        std::string text;
        EXPECT_TRUE(FormatLocaleTime(parts, c.seconds, text));
        EXPECT_EQ(text, c.text) << c.locale << " " << c.seconds;
    }
    SetUserLocale("");
}

// Short dates, alone or with a time, read back as they are written.
TEST(LocaleText, ShortDatesReadBackWithOrWithoutATime) {
    struct Case { const char* locale; const char* text; int year, month, day, hour, minute; bool read; };
    const Case cases[] = {
        {"da_DK", "03.11.2009", 2009, 11, 3, 0, 0, true},
        {"da_DK", "03.11.2009 14.15", 2009, 11, 3, 14, 15, true},
        {"en_US", "11/3/2009", 2009, 11, 3, 0, 0, true},
        {"en_US", "11/3/2009 2:15 PM", 2009, 11, 3, 14, 15, true},
        {"da_DK", "31.02.2009", 0, 0, 0, 0, 0, false},
        {"da_DK", "soon", 0, 0, 0, 0, 0, false},
        {"da_DK", "", 0, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SetUserLocale(c.locale);
        CDateTime::Parts parts;
        ASSERT_EQ(ParseLocaleDateTime(c.text, parts), c.read) << c.text;
        // The zeros in a refused row are fillers, so nothing is compared after a refusal.
        // "31.02.2009" has the right shape but names no real day.
        if (!c.read) continue;
        EXPECT_EQ(parts.Year, c.year) << c.text;
        EXPECT_EQ(parts.Month, c.month) << c.text;
        EXPECT_EQ(parts.Day, c.day) << c.text;
        EXPECT_EQ(parts.Hour, c.hour) << c.text;
        EXPECT_EQ(parts.Minute, c.minute) << c.text;
    }
    SetUserLocale("");
}
