/*
 * Checks how numbers become text and are read back under a locale and the store's decimal counts.
 * The formatters work from formats that InitNumberFormats builds from the locale and Head, so a
 * change to either needs that call before it shows. A value is first written with six decimals and
 * that text is then rounded to the wanted places, which decides how near-ties fall. Texts that
 * cannot be shown come out empty. The last test formats on several threads while the formats are
 * being rebuilt.
 */
#include <charconv>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "platform/locale.h"
#include "platform/numformat.h"
#include "store/head.h"
#include "terms/numbers.h"
#include "support/test_support.h"

namespace {

// Changes only the counts in the global Head; the formats keep their old decimals until
// InitNumberFormats runs.
void SetDecimals(uint8_t qty, uint8_t percent, uint8_t tax) {
    Head.QtyDecimals = qty;
    Head.PercentDecimals = percent;
    Head.TaxPercentDecimals = tax;
}

// A locale for the test, with the store's decimal counts at 2.
struct LocaleScope {
    explicit LocaleScope(const char* name) {
        SetUserLocale(name);
        SetDecimals(2, 2, 2);
        // Comes last because it builds the formats from the locale and the decimal counts set just
        // above.
        InitNumberFormats();
    }
    explicit LocaleScope(const CLocaleInfo& info) {
        SetUserLocaleInfo(info);
        SetDecimals(2, 2, 2);
        InitNumberFormats();
    }
    // The counts in Head are left as they are; the next scope sets them again before anything is
    // formatted.
    ~LocaleScope() { SetUserLocale(""); }
};

// The fields not named here keep the defaults of CLocaleInfo, which give the comma grouping and
// decimal point expected below. A test changes one or two fields of this copy and leaves the rest.
CLocaleInfo UsEnglish() {
    CLocaleInfo info;
    info.Name = "en_US";
    return info;
}

}  // namespace

TEST(Numbers, DanishAndUsEnglishText) {
    struct Case { const char* locale; const char* number; const char* negative; const char* six; };
    const Case cases[] = {
        {"da_DK", "1.234,50", "-1.234,50", "2,123456"},
        {"en_US", "1,234.50", "-1,234.50", "2.123456"},
    };
    for (const auto& c : cases) {
        LocaleScope locale(c.locale);
        EXPECT_EQ(FormatNumber(1234.5f), c.number) << c.locale;
        EXPECT_EQ(FormatNumberD(-1234.5), c.negative) << c.locale;
        EXPECT_EQ(ParseNumber(c.number), 1234.5f) << c.locale;
        EXPECT_EQ(ParseNumber(c.negative), -1234.5f) << c.locale;
        EXPECT_EQ(ParseNumber(c.six), 2.1235f) << c.locale;   // four decimals survive
        // Empty, blank and non-numeric texts read as 0, so a caller cannot tell them from a typed
        // zero.
        EXPECT_EQ(ParseNumber(""), 0.0f);
        EXPECT_EQ(ParseNumber("abc"), 0.0f);
        EXPECT_EQ(ParseNumber("   "), 0.0f);
        // 1.005f is really about 1.004999995, which alone would round to 1.00. Its six-decimal
        // text is "1.005000", and that rounds to 1.01. The double 2.675 is slightly low in the
        // same way and gives 2.68.
        EXPECT_EQ(RoundToLocale(1.005f), 1.01f) << c.locale;   // rounds the "%f" text, not the float
        EXPECT_EQ(RoundToLocaleD(2.675), 2.68) << c.locale;
        EXPECT_EQ(RoundToLocaleD(-2.675), -2.68) << c.locale;
    }
}

TEST(Numbers, WhatTheFormattersShowReadsBack) {
    const float values[] = {0.0f, 0.5f, -0.5f, 12.34f, -1234.5f, 1234567.25f, 99999.99f};
    for (const char* name : {"da_DK", "en_US", "de_DE", "fr_FR"}) {
        LocaleScope locale(name);
        for (float v : values) {
            for (const std::string& text : {FormatMoney(v), FormatNumber(v), FormatQty(v), FormatPercent(v)}) {
                ASSERT_FALSE(text.empty()) << name << " " << v;
                // Compares with the rounded value because the text holds fewer digits than the
                // float: 99999.99f is really 99999.9921875 and reads back as 99999.99. One parser
                // has to read all four kinds of text, money included.
                EXPECT_FLOAT_EQ(ParseNumber(text), RoundToLocale(v)) << name << " " << text;
            }
        }
    }
}

TEST(Numbers, StoreDecimalsAfterInitNumberFormats) {
    LocaleScope locale("da_DK");
    SetDecimals(0, 2, 2);
    EXPECT_EQ(FormatQty(2.5f), "2,50");   // the formats follow the store once rebuilt
    InitNumberFormats();
    // A half rounds away from zero, not to the even digit: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(FormatQty(2.5f), "3");
    EXPECT_EQ(FormatQty(-2.5f), "-3");
    EXPECT_EQ(FormatQtyD(1234.4), "1.234");
    EXPECT_EQ(FormatNumberPlaces(1.5, 2), "1,50") << "its own places, not the store's";
    EXPECT_EQ(FormatNumberPlaces(-1234.5, 2), "-1.234,50");

    SetDecimals(2, 1, 3);
    InitNumberFormats();
    EXPECT_EQ(FormatQty(1.2345f), "1,23");
    // 12.25 and 7.0625 are exact in binary, so these are true ties at one and three decimals, and
    // both go up.
    EXPECT_EQ(FormatPercent(12.25f), "12,3");
    EXPECT_EQ(FormatTaxPercent(7.0625f), "7,063");

    SetDecimals(3, 1, 3);
    InitNumberFormats();
    // Only the quantity count differs from the block above. 1.2345 now shows as 1,235, and the
    // other two texts must not move.
    EXPECT_EQ(FormatQty(1.2345f), "1,235");
    EXPECT_EQ(FormatPercent(12.25f), "12,3");
    EXPECT_EQ(FormatTaxPercent(7.0625f), "7,063");

    SetDecimals(12, 2, 2);   // more decimals than the locale formatting takes
    InitNumberFormats();
    // A format that the locale formatting refuses gives an empty text, not one with fewer
    // decimals.
    EXPECT_EQ(FormatQty(1.0f), "");
    // Head outlives the test, so the unusable count is replaced before leaving.
    SetDecimals(2, 2, 2);
    InitNumberFormats();
}

TEST(Numbers, NegativeFormsGroupingAndLeadingZero) {
    // The position in this list is the NegativeNumber value that produces the form: 0 gives the
    // parentheses and 4 the trailing blank and minus.
    const char* forms[] = {"(1,234.50)", "-1,234.50", "- 1,234.50", "1,234.50-", "1,234.50 -"};
    for (int form = 0; form < 5; ++form) {
        CLocaleInfo info = UsEnglish();
        info.NegativeNumber = form;
        LocaleScope locale(info);
        EXPECT_EQ(FormatNumber(-1234.5f), forms[form]);
        EXPECT_EQ(FormatQty(-1234.5f), forms[form]);
        // The parser has to accept the sign in each form the formatter can write, including
        // parentheses and a trailing minus.
        EXPECT_EQ(ParseNumber(forms[form]), -1234.5f) << forms[form];
    }
    CLocaleInfo info = UsEnglish();
    // A group size of 0 turns grouping off.
    info.GroupSize = 0;
    info.LeadingZero = false;
    LocaleScope locale(info);
    EXPECT_EQ(FormatNumberD(1234567.5), "1234567.50");
    EXPECT_EQ(FormatNumber(0.5f), ".50");
    EXPECT_EQ(FormatQty(0.5f), ".50");
    EXPECT_EQ(ParseNumber(".50"), 0.5f);
}

TEST(Numbers, TextsThatCannotBeShownAreEmpty) {
    LocaleScope locale("en_US");
    EXPECT_EQ(FormatNumber(0.0000004f), "0.00");    // its six-decimal text is all zeros
    EXPECT_EQ(FormatNumberD(1e50).size(), 70u);     // 51 digits, 16 separators and the decimals
    // The plain six-decimal text of 1e70 has 71 + 7 = 78 characters and would fit. With two
    // decimals and 23 separators the shown text reaches 71 + 3 + 23 = 97, so the limit counts the
    // finished text.
    EXPECT_EQ(FormatNumberD(1e70), "");             // more than 79 characters
    EXPECT_EQ(FormatMoneyD(1e70), "");
    EXPECT_EQ(FormatNumberD(NAN), "");
    EXPECT_EQ(FormatQtyD(INFINITY), "");
    // Rounding has no empty result to give, so a value that is not a number becomes 0 here, while
    // its text is empty.
    EXPECT_EQ(RoundToLocaleD(NAN), 0.0);
    EXPECT_EQ(RoundToLocaleD(1e20), 1e20);           // beyond the currency range: nothing to round
}

TEST(Numbers, TheDecimalsOfTheLocaleRoundFurtherToFour) {
    CLocaleInfo info = UsEnglish();
    info.Digits = 6;
    LocaleScope locale(info);
    EXPECT_EQ(FormatNumberD(1.23456789), "1.234568");
    // Parsed and rounded numbers carry at most four decimals even when the locale shows more:
    // 1.234568 becomes 1.2346.
    EXPECT_EQ(RoundToLocaleD(1.23456789), 1.2346);
}

// Every number text starts from the value as "%.6f" writes it; the formatters make that text
// themselves for ordinary values, so it must be the same to the last digit, ties included.
TEST(Numbers, SixDecimalTextsAreThoseOfTheGeneralConversion) {
    // Without grouping and with six decimals the shown text is the bare six-decimal text, so it
    // can be compared with the library's conversion directly.
    CLocaleInfo plain = UsEnglish();
    plain.GroupSize = 0;
    plain.Digits = 6;
    LocaleScope scope(plain);
    auto expected = [](double value) {
        // The longest text here comes from 1e300: 301 digits, the point and six decimals make 308
        // characters, well inside the buffer.
        char buffer[400];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
        std::string text(buffer, end);
        // Small negative values such as -4.9e-324 round to zero but keep their minus in the
        // library's text.
        if (text == "-0.000000") text = "0.000000";  // a zero shows without a sign
        return text.size() > 79 ? std::string() : text;
    };
    std::vector<double> values = {0.0, -0.0, 1e-300, -4.9e-324, 0.0000005, 0.0000015, 0.0000025, 12.32, -5000.0,
                                  999999999999.99988, 1e12, -1e12, 123456789012345.0, 1e300};
    // For odd k these have exactly seven decimals ending in 5 and are exact in binary: 1/128 is
    // 0.0078125, midway between 0.007812 and 0.007813. A shortcut that rounds ties another way
    // than the library shows up here.
    for (int k = -3000; k <= 3000; ++k) values.push_back(k / 128.0);         // ties at the sixth decimal
    for (int k = -3000; k <= 3000; ++k) values.push_back(k * 0.0000001);     // just below and above them
    // The fixed seed repeats the same run of numbers, so a failing value comes up again.
    std::mt19937_64 random(20261227);
    // The powers run from values that vanish at six decimals to a little above 1e12.
    std::uniform_real_distribution<double> exponent(-9.0, 12.5);
    for (int k = 0; k < 20000; ++k) {
        const double magnitude = std::pow(10.0, exponent(random));
        values.push_back(k % 2 ? -magnitude : magnitude);
        values.push_back(static_cast<float>(magnitude));  // the float figures of the records
    }
    for (double value : values) EXPECT_EQ(FormatNumberD(value), expected(value)) << value;

    // Rounded further, as the cells show them: the same as rounding that six-decimal text.
    for (unsigned decimals : {0u, 2u, 3u, 9u}) {
        CNumberFormat format;
        format.NumDigits = decimals;
        format.LeadingZero = 1;
        format.DecimalSep = ".";
        format.NegativeOrder = 1;
        for (double value : values) {
            char buffer[400];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr;
            std::string rounded;
            if (!FormatLocaleNumber(std::string_view(buffer, static_cast<size_t>(end - buffer)), &format, rounded))
                rounded.clear();
            // The expected text is rounded twice, and the formatter must agree: 0.4999999 would
            // first become "0.500000" and then "1" at no decimals, where rounding once would give
            // "0".
            EXPECT_EQ(FormatNumberPlaces(value, decimals), rounded) << value << " to " << decimals;
        }
    }
}

TEST(Numbers, WorkerThreadsFormatAndParseAlongside) {
    LocaleScope locale("da_DK");
    std::vector<std::thread> workers;
    // Each worker counts in its own element, so the vector needs no lock. The main thread reads it
    // only after the joins.
    std::vector<int> wrong(4, 0);
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w, &wrong] {
            for (int i = 0; i < 300; ++i) {
                // A quarter is exact in a float and fits two decimals, so the value read back can
                // be compared for equality.
                float v = static_cast<float>(i) + 0.25f;
                if (ParseNumber(FormatNumber(v)) != v || FormatQty(2.5f) != "2,50") ++wrong[static_cast<size_t>(w)];
            }
        });
    }
    // The settings do not change between the rebuilds, so each text must come out the same whether
    // a worker meets the old formats or the new ones.
    for (int i = 0; i < 50; ++i) InitNumberFormats();  // the precision window rebuilding the formats
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}
