/*
 * Checks conversions between Windows-1252 bytes and UTF-8, case handling in that code page,
 * fixed-width character fields, number text that ignores the process locale, and the split of a
 * date value into its parts. The tests share no state, and most pair an input with its exact
 * result, including what comes back for input that cannot be converted.
 */
#include "platform/datetime.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "support/test_support.h"

TEST(Ansi, RoundTripsThroughUtf8) {
    std::string all;
    // Starts at 1, so the string covers each byte value except the terminator.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    std::string utf8 = Utf8FromAnsi(all);
    std::string back = AnsiFromUtf8(utf8);
    // The five holes of the code page come back as themselves through their C1 code points.
    EXPECT_EQ(back, all);
    EXPECT_EQ(AnsiFromUtf8("\xC2\x80"), "?");  // the C1 code point of a defined byte is not that byte
    EXPECT_EQ(Utf8FromAnsi("\x80"), "\xE2\x82\xAC");       // euro
    // The literal is split because a hex escape takes as many hex digits as follow, and the letter
    // b would be read as part of it.
    EXPECT_EQ(AnsiFromUtf8("Indk\xC3\xB8" "b"), "Indk\xF8" "b");
    EXPECT_EQ(AnsiFromUtf8("\xE4\xB8\xAD"), "?");          // not in the code page
}

TEST(Ansi, CaseFollowsTheCodePage) {
    struct Case { const char* lower; const char* upper; };
    const Case cases[] = {
        {"abc", "ABC"}, {"\xE6\xF8\xE5", "\xC6\xD8\xC5"}, {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
        {"\xF7\xDF", "\xF7\xDF"},  // division sign and sharp s have no capitals
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiUpper(c.lower), c.upper) << c.lower;
        EXPECT_TRUE(AnsiEqualNoCase(c.lower, c.upper));
    }
    EXPECT_LT(AnsiCompareNoCase("apple", "BANANA"), 0);
    EXPECT_EQ(AnsiFindNoCase("Blacksmith Ltd", "SMITH"), 5u);
}

TEST(Ansi, FixedFields) {
    char field[6];
    // Six bytes hold five characters and the terminator, so "abcdefgh" is cut to "abcde".
    SetFieldText(field, "abcdefgh");
    EXPECT_EQ(FieldText(field), "abcde");
    EXPECT_EQ(field[5], 0);
    char full[3] = {'x', 'y', 'z'};  // no terminator: bounded by the width
    EXPECT_EQ(FieldText(full), "xyz");
}

TEST(NumberText, CLocaleWhateverTheProcessLocale) {
    EXPECT_EQ(FormatFixed(1234.5, 2), "1234.50");
    EXPECT_EQ(FormatFixed(-0.125, 1), "-0.1");
    double v = 0;
    EXPECT_TRUE(ParseDouble(" 2.5 ", v));
    EXPECT_DOUBLE_EQ(v, 2.5);
    // `ParseDouble` needs the whole text to be a number, apart from blanks around it. The
    // `Leading` functions below take the number at the start and ignore the rest, giving 0 when
    // there is none.
    EXPECT_FALSE(ParseDouble("2,5", v));
    EXPECT_FALSE(ParseDouble("", v));
    EXPECT_DOUBLE_EQ(LeadingDouble("9.99\tx"), 9.99);
    EXPECT_DOUBLE_EQ(LeadingDouble("abc"), 0);
    EXPECT_EQ(LeadingInteger("12abc"), 12);
}

TEST(Dates, PartsRoundTrip) {
    struct Case { int y, mo, d, h, mi, s; double value; int dow; };
    // A value counts days from 30 December 1899, with the time as a fraction: 14:15:30 is 51330 of
    // 86400 seconds, or 0.5940972. `dow` counts from Sunday as 0, so day zero, a Saturday, is 6.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 6},
        {2008, 1, 1, 1, 1, 1, 39448.0423727, 2},
        {2009, 11, 3, 14, 15, 30, 40120.5940972, 2},
        {1900, 1, 1, 0, 0, 0, 2.0, 1},
    };
    for (const auto& c : cases) {
        CDateTime dt = CDateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        // The tolerance of a millionth of a day is under a tenth of a second, enough for the
        // rounded table values yet too tight to hide a wrong second.
        EXPECT_NEAR(dt.Value, c.value, 1e-6) << c.y;
        CDateTime::Parts p;
        ASSERT_TRUE(dt.GetParts(p));
        EXPECT_EQ(p.Year, c.y);
        EXPECT_EQ(p.Month, c.mo);
        EXPECT_EQ(p.Day, c.d);
        EXPECT_EQ(p.Hour, c.h);
        EXPECT_EQ(p.Minute, c.mi);
        EXPECT_EQ(p.Second, c.s);
        EXPECT_EQ(p.DayOfWeek, c.dow);
    }
    EXPECT_FALSE(CDateTime::FromParts(2009, 2, 29).IsValid());
    CDateTime::Parts p;
    EXPECT_FALSE(CDateTime::Invalid().GetParts(p));
    // After a refusal the year reads -1, so the parts cannot pass for a real date.
    EXPECT_EQ(p.Year, -1);
}
