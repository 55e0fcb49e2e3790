/*
 * Checks the text lines of a report: a label on the left, blanks, and a value that ends at a
 * column set by LocalSet.LineWidth. The width counts the closing carriage return and line feed.
 * When space is short the label gives way and the value stays whole.
 */
#include "platform/locale.h"
#include "store/localset.h"
#include "terms/reportlines.h"
#include "support/test_support.h"

namespace {

struct LineWidthScope {
    // LocalSet is global, so the old width is kept first and put back when the test ends.
    explicit LineWidthScope(uint8_t width) : Saved(LocalSet.LineWidth) { LocalSet.LineWidth = width; }
    ~LineWidthScope() { LocalSet.LineWidth = Saved; }
    uint8_t Saved;
};

}  // namespace

TEST(ReportLines, TheValueEndsAtTheLineWidth) {
    // At width 32 the text fills 30 columns and the line end takes two: 7 for "Kontant", 15 blanks
    // and 8 for "1.234,50".
    LineWidthScope width(32);
    struct Case { std::string label; std::string value; std::string line; };
    const Case cases[] = {
        {"Kontant", "1.234,50", "Kontant" + std::string(15, ' ') + "1.234,50\r\n"},
        {"Moms1", "12.50", "Moms1" + std::string(20, ' ') + "12.50\r\n"},
        {std::string(40, 'L'), "12.50", std::string(25, 'L') + "12.50\r\n"},      // the label is cut
        {"Kontant", std::string(30, '9'), std::string(30, '9') + "\r\n"},          // no room left
        {"Kontant", std::string(35, '9'), std::string(35, '9') + "\r\n"},          // a wide value stays whole
        {"", "5", std::string(29, ' ') + "5\r\n"},
        {"Salg%d %s%n", "1", "Salg%d %s%n" + std::string(18, ' ') + "1\r\n"},     // words are never formats
    };
    for (const auto& c : cases) EXPECT_EQ(ReportLine(c.label, c.value), c.line) << c.label;
}

TEST(ReportLines, ALongLineTakesTheWholeLabelAndItsBlanks) {
    LineWidthScope width(200);
    std::string line = ReportLine("Kontant", "5");
    // The width would allow far more, but this line stops at 50 blanks after the label: 7 + 50 + 1
    // = 58 characters before the line end.
    EXPECT_EQ(line, "Kontant" + std::string(50, ' ') + "5\r\n");
}

TEST(ReportLines, CountsAndNumbers) {
    LineWidthScope width(32);
    // A count is set right-aligned in nine characters, so 1 + 20 + 9 = 30.
    EXPECT_EQ(ReportLineCount("X", 7), "X" + std::string(20, ' ') + "        7\r\n");
    // Ten digits outgrow those nine characters and take one blank from the gap. The number is also
    // beyond a signed 32-bit integer.
    EXPECT_EQ(ReportLineCount("X", 4000000000u), "X" + std::string(19, ' ') + "4000000000\r\n");
    SetUserLocale("da_DK");
    EXPECT_EQ(ReportLineNumber("Kontant", 1234.5), "Kontant" + std::string(15, ' ') + "1.234,50\r\n");
    SetUserLocale("");
}
