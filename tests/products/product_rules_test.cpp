/*
 * Runs the product rules as plain functions, without a window. Most tests push a table of cases
 * through one rule and name the failing row in the message. The locale test changes a setting that
 * outlives it, so it resets it at its end. The test of free item numbers stores products and
 * therefore runs on a data folder fixture.
 */
#include <cstring>
#include <string>

#include "exchange/fields.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "products/product_rules.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "terms/numbers.h"

namespace {

// A width of 18 keeps 17 characters, A to Q. Breaks go before the cut: three quotes ahead of the
// 20 letters still leave 17 letters, where cutting first would leave 14.
TEST(ProductRules, BoxTextsLoseFieldBreaksAndKeepTheFieldWidthLessOne) {
    struct Case { const char* name; std::string text; size_t width; std::string kept; };
    const Case cases[] = {
        {"item number of 20", "ABCDEFGHIJKLMNOPQRST", 18, "ABCDEFGHIJKLMNOPQ"},
        {"double quote", "12\" Pizza", 50, "12 Pizza"},
        {"three lines", "one\r\ntwo\r\nthree", 120, "onetwothree"},
        {"tab and escape", "a\tb\x1b" "c", 30, "abc"},
        {"breaks do not count", "\"\"\"ABCDEFGHIJKLMNOPQRST", 18, "ABCDEFGHIJKLMNOPQ"},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldFromBox(c.text, c.width), c.kept) << c.name;
    EXPECT_EQ(RemoveFieldBreaks("a\"b\nc"), "abc");
}

// A markup is a percentage added to the cost: 8.99 at 40 gives 12.586, shown as 12.59, and -100
// brings the price down to 0.
TEST(ProductRules, MarkupPricesShowWhatTheLocaleShows) {
    SetUserLocale("en_US");
    struct Case { float cost, markup; const char* shown; };
    const Case cases[] = {{10, 25, "12.50"}, {8.99f, 40, "12.59"}, {0, 50, "0.00"}, {10, -100, "0.00"}, {10, -20, "8.00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(MarkupPrice(c.cost, c.markup)), c.shown) << c.cost << " " << c.markup;
    // The shown text read back is what Save stores: 12.59 is A4 70 49 41.
    const float stored = ParseNumber(FormatNumber(MarkupPrice(8.99f, 40)));
    uint32_t bits;
    std::memcpy(&bits, &stored, 4);
    EXPECT_EQ(bits, 0x414970A4u);
    SetUserLocale("");
}

// Leading digits count and the rest is dropped, so " 12abc" is 12, and an empty box is 0. The
// 20-digit number must be refused, not wrapped round into the range.
TEST(ProductRules, WholeNumbersBeyondTheirFieldAreRefused) {
    struct Case { const CWholeField* field; const char* text; bool refused; long value; };
    const Case cases[] = {
        {&kPointsField, "300", true, 0},    {&kPointsField, "255", false, 255}, {&kPointsField, " 12abc", false, 12},
        {&kPointsField, "", false, 0},      {&kPointsField, "-1", true, 0},     {&kRedeemField, "70000", true, 0},
        {&kRedeemField, "65535", false, 65535}, {&kConsignmentField, "256", true, 0},
        {&kConsignmentField, "99999999999999999999", true, 0},
    };
    for (const auto& c : cases) {
        // No case expects -7, so an accepted text that leaves the value unset fails.
        long value = -7;
        const std::string refusal = WholeNumberRefusal(*c.field, c.text, value);
        EXPECT_EQ(!refusal.empty(), c.refused) << c.field->Name << " " << c.text;
        if (!c.refused) { EXPECT_EQ(value, c.value) << c.text; }
    }
    long value = 0;
    EXPECT_EQ(WholeNumberRefusal(kPointsField, "300", value), "Points must be a whole number from 0 to 255.");
}

// Bit 0 is printer 1: 0x05 sets bits 0 and 2, which gives 1 and 3.
TEST(ProductRules, PrintersCaptionListsTheChosenPrinters) {
    EXPECT_EQ(PrintersCaption(0x05), "1,3");
    EXPECT_EQ(PrintersCaption(0), "");
    EXPECT_EQ(PrintersCaption(0x3F), "1,2,3,4,5,6");
}

// The frame is 100 by 100 with its corner at (10, 10). A small picture is enlarged, 50 x 50 to 100
// x 100, and an empty one gives an empty rectangle at that corner.
TEST(ProductRules, PicturesFitTheirFrameKeepingTheirShape) {
    struct Case { CSize picture; CRect drawn; };
    const Case cases[] = {
        {{400, 200}, {10, 35, 110, 85}},   // 100 x 50, 25 pixels down
        {{200, 400}, {35, 10, 85, 110}},   // 50 x 100, 25 pixels right
        {{50, 50}, {10, 10, 110, 110}},
        {{0, 0}, {10, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        const CRect r = FitPicture(CRect(10, 10, 110, 110), c.picture);
        EXPECT_EQ(r.left, c.drawn.left) << c.picture.cx;
        EXPECT_EQ(r.top, c.drawn.top) << c.picture.cx;
        EXPECT_EQ(r.right, c.drawn.right) << c.picture.cx;
        EXPECT_EQ(r.bottom, c.drawn.bottom) << c.picture.cx;
    }
}

// Either slash, a colon, or two dots in a row refuse a name; single dots do not.
TEST(ProductRules, OnlyBarePictureNamesNameAFile) {
    for (const char* name : {"mug.jpg", "red mug.gif", "a.b.c"}) EXPECT_TRUE(IsBareFileName(name)) << name;
    for (const char* name : {"", "..", "../Retail.pos", "/etc/passwd", "sub/mug.jpg", "..\\x", "C:mug.jpg", "a..b"})
        EXPECT_FALSE(IsBareFileName(name)) << name;
}

class FirstFreeItemTest : public DataFolderTest {};

// P0 to P118 make 119 products and none is called 119, so the count itself is free at first.
TEST_F(FirstFreeItemTest, TheCountUnlessTakenThenTheNextFree) {
    Head = CHead();
    Head.ProductCapacity = 1000;
    ASSERT_EQ(LoadProducts(), "");
    for (int n = 0; n < 119; ++n) {
        CProduct p;
        SetFieldText(p.ItemNumber, "P" + std::to_string(n));
        ASSERT_TRUE(p.Add());
    }
    EXPECT_EQ(FirstFreeItemNumber(), "119");
    CProduct taken;
    SetFieldText(taken.ItemNumber, "120");
    ASSERT_TRUE(taken.Add());
    // 120 products, one of them "120".
    EXPECT_EQ(FirstFreeItemNumber(), "121");
}

}  // namespace
