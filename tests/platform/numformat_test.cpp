/*
 * Checks how decimal text becomes grouped number or money text and how money text is read back
 * into a 64-bit integer counting ten-thousandths, so 1234.5 is 12345000. Formatting takes either
 * an explicit `CNumberFormat` or, with a null pointer, the formats of the locale in force. Tests
 * that change the locale hold a `LocaleScope`, and must call `SetUserLocaleInfo` again after
 * editing their `CLocaleInfo` for the edit to count. The last test does this between two calls on
 * another thread.
 */
#include <future>
#include <string>
#include <thread>

#include "platform/locale.h"
#include "platform/numformat.h"
#include "support/test_support.h"

namespace {

// The separators are the reverse of the point used in the input values, so a mix-up of input and
// output conventions shows. With the defaults, `Format(2)` turns "1234.5" into "1.234,50".
CNumberFormat Format(uint32_t digits, uint32_t grouping = 3, uint32_t negative = 1, uint32_t leadingZero = 1) {
    CNumberFormat format;
    format.NumDigits = digits;
    format.LeadingZero = leadingZero;
    format.Grouping = grouping;
    format.DecimalSep = ",";
    format.ThousandSep = ".";
    format.NegativeOrder = negative;
    return format;
}

// Sets a locale for one test and undoes it in the destructor, which also runs when a failed ASSERT
// returns early. Later `SetUserLocaleInfo` calls inside the scope are covered too.
struct LocaleScope {
    explicit LocaleScope(const CLocaleInfo& info) { SetUserLocaleInfo(info); }
    ~LocaleScope() { SetUserLocale(""); }
};

}  // namespace

TEST(NumberFormat, RoundsTheTextByItsFirstDroppedDigit) {
    struct Case { const char* value; uint32_t digits; uint32_t grouping; const char* text; };
    // Values are text so that rounding works on decimal digits: 1.005 as a binary double lies just
    // below the tie and would give 1,00. A first dropped digit of 5 rounds away from zero, so -2.5
    // becomes -3. Grouping 32 means a last group of three digits and groups of two before it.
    const Case cases[] = {
        {"1234.500000", 2, 3, "1.234,50"},
        {"1.005000", 2, 3, "1,01"},
        {"1.004999", 2, 3, "1,00"},
        {"9999.995000", 2, 3, "10.000,00"},   // the carry runs into a new group
        {"-2.500000", 0, 3, "-3"},
        {"2.500000", 0, 3, "3"},
        {"0.000000", 2, 3, "0,00"},
        {"-0.004000", 2, 3, "0,00"},          // no sign on a zero
        {"1234567.000000", 0, 0, "1234567"},
        {"123456789.000000", 0, 32, "12.34.56.789"},
        {"5", 3, 3, "5,000"},
    };
    for (const auto& c : cases) {
        CNumberFormat format = Format(c.digits, c.grouping);
        std::string text;
        ASSERT_TRUE(FormatLocaleNumber(c.value, &format, text)) << c.value;
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST(NumberFormat, NegativeFormsAndLeadingZero) {
    const char* forms[] = {"(1.234,50)", "-1.234,50", "- 1.234,50", "1.234,50-", "1.234,50 -"};
    // `order` is both the `NegativeOrder` value and the index of its expected text, so the order
    // of `forms` matters.
    for (uint32_t order = 0; order < 5; ++order) {
        CNumberFormat format = Format(2, 3, order);
        std::string text;
        ASSERT_TRUE(FormatLocaleNumber("-1234.5", &format, text));
        EXPECT_EQ(text, forms[order]) << order;
    }
    // Without the leading zero the integer part disappears entirely, while the sign stays because
    // the rounded value is not zero.
    CNumberFormat noZero = Format(2, 3, 1, 0);
    std::string text;
    ASSERT_TRUE(FormatLocaleNumber("-0.25", &noZero, text));
    EXPECT_EQ(text, "-,25");
}

TEST(NumberFormat, RefusesWhatThePlatformRefuses) {
    struct Case { const char* value; CNumberFormat format; };
    // The first row holds bad values under a good format. In the second row each format breaks one
    // limit: 10 digits, grouping 33, negative order 5 and leading zero 2.
    const Case cases[] = {
        {"abc", Format(2)}, {"", Format(2)}, {"1e5", Format(2)}, {"1.2.3", Format(2)}, {"nan", Format(2)},
        {"1", Format(10)}, {"1", Format(2, 33)}, {"-1", Format(2, 3, 5)}, {"1", Format(2, 3, 1, 2)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The marker text proves that a refused call leaves the caller's string as it was.
        std::string text = "untouched";
        EXPECT_FALSE(FormatLocaleNumber(cases[i].value, &cases[i].format, text)) << i;
        EXPECT_EQ(text, "untouched");
    }
    std::string text;
    // With no decimals and no grouping the output is as long as the input, so the length limit
    // alone decides between the two calls.
    CNumberFormat plain = Format(0, 0);
    EXPECT_TRUE(FormatLocaleNumber(std::string(79, '9'), &plain, text));   // 79 characters fit
    EXPECT_FALSE(FormatLocaleNumber(std::string(80, '9'), &plain, text));
}

TEST(NumberFormat, MoneyFormsReadBack) {
    CLocaleInfo info;
    // The symbol ends in a point, which is also the group separator here, so reading back has to
    // tell the two apart.
    info.CurrencySymbol = "kr.";
    info.DecimalSep = info.MonDecimalSep = ",";
    info.ThousandSep = info.MonThousandSep = ".";
    LocaleScope scope(info);
    // Runs through the sixteen negative layouts, each of which must read back as the same
    // -12345000, whatever the place of sign, brackets, symbol and blanks.
    for (int form = 0; form < 16; ++form) {
        info.NegativeCurrency = form;
        SetUserLocaleInfo(info);
        std::string text;
        ASSERT_TRUE(FormatLocaleCurrency("-1234.5", text)) << form;
        int64_t value = 0;
        EXPECT_TRUE(ParseLocaleCurrency(text, value)) << text;
        EXPECT_EQ(value, -12345000) << text;
    }
    info.NegativeCurrency = 8;
    for (int form = 0; form < 4; ++form) {
        info.PositiveCurrency = form;
        SetUserLocaleInfo(info);
        std::string text;
        ASSERT_TRUE(FormatLocaleCurrency("1234.5", text));
        int64_t value = 0;
        EXPECT_TRUE(ParseLocaleCurrency(text, value)) << text;
        EXPECT_EQ(value, 12345000) << text;
    }
    std::string text;
    info.PositiveCurrency = 3;
    SetUserLocaleInfo(info);
    ASSERT_TRUE(FormatLocaleCurrency("1234.5", text));
    EXPECT_EQ(text, "1.234,50 kr.");
}

TEST(NumberFormat, CurrencyTextOfTheLocale) {
    CLocaleInfo info;
    info.DecimalSep = info.MonDecimalSep = ",";
    info.ThousandSep = info.MonThousandSep = ".";
    info.CurrencySymbol = "kr.";
    LocaleScope scope(info);
    struct Case { const char* text; bool ok; int64_t value; };
    // Amounts keep four decimals and round by the fifth: "2,12344" gives 21234 and "2,123456"
    // gives 21235. The largest accepted amount is exactly `INT64_MAX`, and one ten-thousandth more
    // is refused instead of wrapping.
    const Case cases[] = {
        {"1.234,50", true, 12345000},
        {"  1234,5 ", true, 12345000},
        {"2,123456", true, 21235},
        {"2,12344", true, 21234},
        {"-2,12345", true, -21235},      // ties round away from zero
        {",5", true, 5000},
        {"7,", true, 70000},
        {"2.5", true, 250000},           // a point is a group separator here
        {"(3)", true, -30000},
        {"3-", true, -30000},
        {"kr. 3", true, 30000},
        {"922.337.203.685.477,5807", true, INT64_MAX},
        {"922337203685477,5808", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"1,2,3", false, 0},
        {".5", false, 0},                // a group separator cannot lead
        {"--3", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        int64_t value = 0;
        EXPECT_EQ(ParseLocaleCurrency(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(NumberFormat, CurrencyTextInUsEnglish) {
    struct Case { int64_t value; const char* text; };
    // Trailing zeros are dropped, so 10100 gives "1.01". `INT64_MIN` has no positive counterpart
    // in 64 bits, so negating it before printing would overflow.
    const Case cases[] = {
        {0, "0"}, {10100, "1.01"}, {-21235, "-2.1235"}, {30000, "3"}, {5, "0.0005"},
        {INT64_MIN, "-922337203685477.5808"},
    };
    for (const auto& c : cases) EXPECT_EQ(CurrencyText(c.value), c.text);
}

// The locale's formats are kept per thread between calls: a worker that formatted before the
// locale was set again follows the new one.
TEST(NumberFormat, AWorkerFollowsALocaleSetMeanwhile) {
    CLocaleInfo info;
    info.DecimalSep = ".";
    info.ThousandSep = ",";
    LocaleScope scope(info);
    // The two promises fix the order: the worker formats once, the main thread sets the new
    // locale, then the worker formats again. Without them both calls could fall on the same side
    // of the change.
    std::promise<void> formatted, changed;
    std::string before, after;
    std::thread worker([&] {
        // The null format asks for the locale's own settings, which is the path that uses the
        // formats kept per thread.
        FormatLocaleNumber("1234.5", nullptr, before);
        formatted.set_value();
        changed.get_future().wait();
        FormatLocaleNumber("1234.5", nullptr, after);
    });
    formatted.get_future().wait();
    info.DecimalSep = ",";
    info.ThousandSep = ".";
    SetUserLocaleInfo(info);
    changed.set_value();
    // The strings are written by the worker, so they are read only after the join.
    worker.join();
    EXPECT_EQ(before, "1,234.50");
    EXPECT_EQ(after, "1.234,50");
}
