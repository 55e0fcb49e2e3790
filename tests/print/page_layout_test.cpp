/*
 * Checks how the page layout's logical units become printer dots. MapLayoutPage derives scales and
 * margin offsets from the context's clip box, so the box must be set first; the boxes and points
 * are then placed with those results. Row shifting is tested apart from this, on plain rectangles.
 */
#include <cstdint>
#include <string>

#include "print/page_layout.h"
#include "print/printcontext.h"
#include "store/globalsettings.h"
#include "support/test_support.h"

namespace {

CPageLayout DefaultLayout() {
    CPageLayout layout{};
    layout.SetDefaults();
    return layout;
}

struct MappingCase {
    const char* name;
    RECT clip;
    double xScale, yScale;
    int xOffset, yOffset;
};

TEST(PageMapping, ScalesComeFromTheClipBoxAndOffsetsFromTheMargin) {
    // The logical page is 992 x 1300 with margins of 100 and 80. For A4, 9583 / 992 = 9.66028 and
    // 100 times that, truncated, is 966.
    const MappingCase cases[] = {
        // A4 at 1200 dpi inside the PDF writer's margins.
        {"A4 PDF", {0, 0, 9583, 13699}, 9.66028, 10.53769, 966, 843},
        {"the logical page", {0, 0, 992, 1300}, 1.0, 1.0, 100, 80},
        {"half size", {0, 0, 496, 650}, 0.5, 0.5, 50, 40},
    };
    for (const auto& c : cases) {
        CPrintContext p;
        p.ClipBox = c.clip;
        MapLayoutPage(p, DefaultLayout());
        // The expected scales are written to five decimals, so half a unit of the last one is
        // allowed.
        EXPECT_NEAR(p.XScale, c.xScale, 5e-6) << c.name;
        EXPECT_NEAR(p.YScale, c.yScale, 5e-6) << c.name;
        EXPECT_EQ(p.XOffset, c.xOffset) << c.name;
        EXPECT_EQ(p.YOffset, c.yOffset) << c.name;
    }
}

struct PlaceCase {
    const char* name;
    CPageRect source;
    RECT placed;
};

// An edge is scaled, truncated and then moved by the margin offset. With -100, -1053.77 becomes
// -1053 and adding 843 gives -210; rounding down would give -211. Values that scale far beyond the
// page stop at kFarOffPage.
TEST(PageMapping, BoxesAndPointsLandOnTheA4Page) {
    const CPageLayout layout = DefaultLayout();
    CPrintContext p;
    p.ClipBox = {0, 0, 9583, 13699};
    MapLayoutPage(p, layout);
    const PlaceCase cases[] = {
        {"products", layout.ItemTable, {966, 5469, 8694, 11580}},
        {"date cells", layout.Title, {6568, 1211, 8694, 1633}},
        // Negative values from the designer's nudges truncate toward zero like the rest.
        {"past the top left", {-150, -100, 10, 5}, {-483, -210, 1062, 895}},
        {"typed far beyond the page", {INT32_MIN, 0, INT32_MAX, 5}, {-kFarOffPage, 843, kFarOffPage, 895}},
    };
    for (const auto& c : cases) {
        CLayoutRect cell;
        cell.Scale(c.source, "text", 0x0810, p.XOffset, p.YOffset, p.XScale, p.YScale);
        EXPECT_EQ(cell.Rect.left, c.placed.left) << c.name;
        EXPECT_EQ(cell.Rect.top, c.placed.top) << c.name;
        EXPECT_EQ(cell.Rect.right, c.placed.right) << c.name;
        EXPECT_EQ(cell.Rect.bottom, c.placed.bottom) << c.name;
        // Text and format must pass through the scaling unchanged.
        EXPECT_EQ(cell.Text, "text");
        EXPECT_EQ(cell.Format, 0x0810u);
    }
    const CPoint word = MapLayoutPoint(p, layout.NumberBlock);
    EXPECT_EQ(word.x, 7631);
    EXPECT_EQ(word.y, 843);
    const CPoint logo = MapLayoutPoint(p, layout.Logo);
    EXPECT_EQ(logo.x, 966);
    EXPECT_EQ(logo.y, 843);

    RECT box{1000, 2000, 3000, 4000};
    ShrinkRect(box, p.XScale, p.YScale);
    // The box shrinks by 10 logical units on each side: 96 dots across and 105 down.
    EXPECT_EQ(box.left, 1096);
    EXPECT_EQ(box.right, 2904);
    EXPECT_EQ(box.top, 2105);
    EXPECT_EQ(box.bottom, 3895);
}

// Only top and bottom move, by the same amount, so cells keep their height and columns; a negative
// shift moves the row up.
TEST(PageMapping, RowsMoveDownAsAWhole) {
    CLayoutRect six[6], five[5];
    for (int i = 0; i < 6; ++i) six[i].Rect = {i * 10, 100, i * 10 + 10, 120};
    for (int i = 0; i < 5; ++i) five[i].Rect = {i * 10, 100, i * 10 + 10, 120};
    ShiftRow6(six, 25);
    ShiftRow5(five, -5);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(six[i].Rect.left, i * 10);
        EXPECT_EQ(six[i].Rect.top, 125);
        EXPECT_EQ(six[i].Rect.bottom, 145);
    }
    for (const auto& cell : five) {
        EXPECT_EQ(cell.Rect.top, 95);
        EXPECT_EQ(cell.Rect.bottom, 115);
    }
}

}  // namespace
