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
    ASSERT_TRUE(CDateTime::FromParts(2009, 11, 3, 14, 15, 30).GetParts(parts));
    for (const auto& c : cases) {
        SetUserLocale(c.locale);
        std::string text;
        EXPECT_TRUE(FormatLocaleTime(parts, c.seconds, text));
        EXPECT_EQ(text, c.text) << c.locale << " " << c.seconds;
    }
    SetUserLocale("");
}
