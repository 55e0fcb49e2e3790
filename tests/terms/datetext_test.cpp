/*
 * Checks the text FormatDateTime gives for a date value and a kind number under US English and
 * Danish, and the placeholders it gives for an invalid value. The user locale is shared state that
 * FormatDateTime reads, so each test opens a LocaleScope before it formats, and the scope's
 * destructor sets the locale again on the way out.
 */
#include "platform/locale.h"
#include "terms/datetext.h"
#include "support/test_support.h"

namespace {
struct LocaleScope {
    explicit LocaleScope(const char* name) { SetUserLocale(name); }
    ~LocaleScope() { SetUserLocale(""); }
};
}  // namespace

TEST(DateText, KindsPickTheirParts) {
    LocaleScope locale("en_US");
    CDateTime when = CDateTime::FromParts(2009, 11, 3, 14, 15, 30);
    struct Case { int kind; const char* text; };
    // Kinds 5 and -1 lie outside 0 to 4 and must give the same text as kind 0.
    const Case cases[] = {
        {0, "11/3/2009"},
        {5, "11/3/2009"},
        {-1, "11/3/2009"},
        {1, "11/3/2009, 2:15 PM"},
        {3, "2:15 PM"},
        {4, "11/3/2009, 2:15:30 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(when, c.kind), c.text) << c.kind;
    }
    // Only the month name and the year are pinned, so the order and punctuation of the long date
    // are left open.
    std::string longDate = FormatDateTime(when, 2);
    EXPECT_NE(longDate.find("November"), std::string::npos) << longDate;
    EXPECT_NE(longDate.find("2009"), std::string::npos) << longDate;
}

TEST(DateText, DanishForms) {
    LocaleScope locale("da_DK");
    CDateTime when = CDateTime::FromParts(2009, 11, 3, 14, 15, 30);
    EXPECT_EQ(FormatDateTime(when, 3), "14.15");
    EXPECT_NE(FormatDateTime(when, 0).find("2009"), std::string::npos);
    EXPECT_NE(FormatDateTime(when, 2).find("november"), std::string::npos) << FormatDateTime(when, 2);
}

TEST(DateText, InvalidValuesGivePlaceholders) {
    LocaleScope locale("en_US");
    CDateTime bad = CDateTime::Invalid();
    EXPECT_EQ(FormatDateTime(bad, 0), "??");
    EXPECT_EQ(FormatDateTime(bad, 1), "??, ??:??");
    // The literal is a backslash and two question marks.
    EXPECT_EQ(FormatDateTime(bad, 2), "\\??");
    EXPECT_EQ(FormatDateTime(bad, 3), "??:??");
    // Kind 4 shows seconds for a valid time, but its placeholder is the one of kind 1, without
    // them.
    EXPECT_EQ(FormatDateTime(bad, 4), "??, ??:??");
}

TEST(DateText, ATimeOfDayAlone) {
    LocaleScope locale("da_DK");
    CDateTime time{0.75, CDateTime::valid};  // 18:00 on day 0
    EXPECT_EQ(FormatDateTime(time, 3), "18.00");
}
