// The text-format functions: printf's rules, the values widened as a variadic call widens them,
// the C locale's point whatever the user's locale, and formats fixed in the code.
#include <gtest/gtest.h>

#include <clocale>

#include "platform/format.h"

namespace {

struct FormatCase {
    const char* Name;
    std::string Got;
    const char* Expected;
};

TEST(Format, ValuesAreWidenedAndFormattedByPrintfRules) {
    const FormatCase kCases[] = {
        {"word 65535 is unsigned", StrFormatWord("%i", 65535), "65535"},
        {"the same bits as a short are -1", StrFormatShort("%i", static_cast<int16_t>(-1)), "-1"},
        {"a byte is zero-extended", StrFormatByte("%i", 200), "200"},
        {"a short through %u", StrFormatShort("%u", static_cast<int16_t>(-1)), "4294967295"},
        {"a float prints like the double", StrFormatFloat("%.2f", 1.005f), "1.00"},
        {"float money", StrFormatFloat("%.2f", 19.99f), "19.99"},
        {"double", StrFormatDouble("%f", 2.5), "2.500000"},
        {"double rounding", StrFormatDouble("%.2f", 0.125), "0.12"},
        {"negative zero-padded", StrFormatInt("%06i", -42), "-00042"},
        {"invoice number", StrFormatInt("%05i", 37), "00037"},
        {"hex", StrFormatInt("%x", 255), "ff"},
        {"upper hex padded", StrFormatInt("%04X", 0xAB), "00AB"},
        {"left aligned", StrFormatInt("[%-5d]", 12), "[12   ]"},
        {"plus sign", StrFormatInt("%+d", 5), "+5"},
        {"char", StrFormatInt("%c", 'Z'), "Z"},
        {"percent sign", StrFormatDouble("%.1f%%", 7.5), "7.5%"},
        {"string width and precision", StrFormatStr("[%6.3s]", "abcdef"), "[   abc]"},
        {"empty first string", StrFormatStrStr("%s%s", "", "second"), "second"},
        {"three strings", StrFormatStrStrStr("%s/%s/%s", "a", "b", "c"), "a/b/c"},
        {"int then string", StrFormatIntStr("%d items of %s", 3, "Soap"), "3 items of Soap"},
        {"string then word", StrFormatStrWord("%s#%u", "Register", 65535), "Register#65535"},
        {"string then byte", StrFormatStrByte("%s %i", "Slot", 255), "Slot 255"},
        {"string then short", StrFormatStrShort("%s %d", "Qty", static_cast<int16_t>(-3)), "Qty -3"},
        {"string then int", StrFormatStrInt("%s-%u", "S", 7), "S-7"},
        {"scientific", StrFormatDouble("%e", 12345.678), "1.234568e+04"},
        {"general", StrFormatDouble("%g", 0.0001), "0.0001"},
        {"1252 text passes untouched", StrFormatStr("%s!", "Caf\xE9"), "Caf\xE9!"},
    };
    EXPECT_EQ(StrFormatDouble("%.400f", 1e308).size(), 710u);  // the widest text a double gives
    for (const auto& c : kCases) {
        EXPECT_EQ(c.Got, c.Expected) << c.Name;
    }
}

TEST(Format, PointStaysAPointInAnyProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "da_DK.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(StrFormatDouble("%.2f", 1234.5), "1234.50");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// A format that does not fit its values does not build; these lines, uncommented, fail:
//   StrFormatInt("%s", 1);            a string conversion for an integer
//   StrFormatStr("%s %s", "a");       more conversions than values
//   std::string word = "%s"; StrFormatStr(word.c_str(), "a");   a format that is not the code's own

}  // namespace
