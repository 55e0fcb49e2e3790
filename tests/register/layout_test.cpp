// The register's layout arithmetic on the template's own places, without a window.
#include <gtest/gtest.h>

#include "platform/resource.h"
#include "platform/wnd.h"
#include "register/layout.h"
#include "resources/touch.h"

namespace {

// The template's pixels at the base units 6 x 12, as the window places its controls.
CTouchLayout FromTemplate() {
    const CDialogTemplate& t = *FindDialogTemplate(IDD_TOUCH);
    CTouchLayout layout;
    // Place and size are converted separately, and MulDiv rounds to the nearest pixel: an X of 107
    // gives 160.5 and so 161. Adding the rounded width to the rounded left keeps a control's size
    // independent of its place.
    for (const CControlTemplate& c : t.Controls) {
        const int left = MulDiv(c.X, 6, 4), top = MulDiv(c.Y, 12, 8);
        layout.Rects[c.Id] = CRectD{double(left), double(top), double(left + MulDiv(c.Cx, 6, 4)),
                                    double(top + MulDiv(c.Cy, 12, 8))};
    }
    layout.LayoutSize = SIZE{MulDiv(t.Cx, 6, 4), MulDiv(t.Cy, 12, 8)};
    layout.BaseFontSize = 10;
    return layout;
}

// Starts from the default settings with three departments and twelve function buttons; a test
// changes only what it is about.
CTouchLayoutSettings Settings(bool departments = true) {
    CTouchLayoutSettings s;
    s.ShowDepartments = departments;
    s.Departments = 3;
    for (int p = 0; p < 12; ++p) s.FunctionIds.push_back(IDC_TOUCH_FUNCTION + p);
    return s;
}

// Compares whole pixels, as the window would place them, while the layout keeps its rectangles as
// doubles. An unknown id throws.
RECT At(const CTouchLayout& layout, int id) { return PlacedRect(layout.Rects.at(id)); }

void ExpectRect(const CTouchLayout& layout, int id, RECT e) {
    const RECT r = At(layout, id);
    EXPECT_TRUE(r.left == e.left && r.top == e.top && r.right == e.right && r.bottom == e.bottom)
        << "control " << id << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom << ", not "
        << e.left << "," << e.top << "-" << e.right << "," << e.bottom;
}

TEST(TouchLayout, TemplateGivesTheBaseClientAndPlaces) {
    const CTouchLayout layout = FromTemplate();
    // The template's width of 515 units is 772.5 pixels, rounded up to 773.
    EXPECT_EQ(layout.LayoutSize.cx, 773);
    EXPECT_EQ(layout.LayoutSize.cy, 501);
    ExpectRect(layout, 1797, {161, 47, 236, 112});
    ExpectRect(layout, 1217, {0, 441, 74, 501});
}

TEST(TouchLayout, FirstLayoutWithTheStripScalesToTheMaximisedClient) {
    CTouchLayout layout = FromTemplate();
    // The scales are 1024 / 773 = 1.325 across and 745 / 501 = 1.487 down. The product button's
    // left edge goes from 161 to 213 and, with the shift, 216; its top goes from 47 to 69.9,
    // placed at 69.
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, Settings()));
    ExpectRect(layout, 1797, {216, 69, 315, 166});  // a product button, 3 pixels to the right
    ExpectRect(layout, 1791, {107, 69, 206, 166});  // a category button is not shifted
    ExpectRect(layout, 1217, {0, 655, 98, 745});
    // The list ends 5 pixels above the navigation filters, and its description takes the rest.
    ExpectRect(layout, IDC_TOUCH_SALE_LINES, {619, 196, 1024, 419});
    EXPECT_EQ(layout.DescriptionWidth(), 208);
    ExpectRect(layout, IDC_TOUCH_NAV_HIDE, {1003, 424, 1019, 440});
    // The font follows the height: 10 * 1.487 + 8 = 22.87, cut to 22. The width's scale would give
    // 21.
    EXPECT_EQ(static_cast<int>(layout.BaseFontSize + 8.0), 22);
    EXPECT_FALSE(layout.FirstLayout);
}

TEST(TouchLayout, FirstLayoutWithoutTheStripGivesItsPixelsToTheOthers) {
    CTouchLayout layout = FromTemplate();
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, Settings(false)));
    ExpectRect(layout, 1797, {216, 6, 315, 108});
    // The next layout scales plainly.
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, Settings(false)));
    // At an unchanged size the scale is 1, and the 3-pixel shift is not added a second time.
    ExpectRect(layout, 1797, {216, 6, 315, 108});
}

TEST(TouchLayout, ResizingBackAndForthNeverDrifts) {
    CTouchLayout layout = FromTemplate();
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, Settings()));
    const auto first = layout.Rects;
    // The last step is the starting size, so each round must end where it began. Rounded
    // rectangles would lose a little on each of the 100 layouts; the doubles do not.
    const SIZE steps[] = {{1000, 700}, {801, 599}, {1279, 1001}, {777, 555}, {1024, 745}};
    for (int round = 0; round < 20; ++round)
        for (SIZE size : steps) ASSERT_TRUE(layout.Layout(size, Settings()));
    for (const auto& [id, rect] : first) {
        const RECT a = PlacedRect(rect), b = At(layout, id);
        // The lines end 5 pixels above the filters on each layout, before it scales: they and
        // what follows them differ by those pixels of the last step, never by more.
        if (id == IDC_TOUCH_SALE_LINES || id == IDC_TOUCH_NAV_FRAME || id == IDC_TOUCH_NAV_HIDE) {
            EXPECT_NEAR(a.bottom, b.bottom, 1) << id;
            EXPECT_NEAR(a.top, b.top, 1) << id;
            continue;
        }
        EXPECT_TRUE(a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom) << id;
    }
}

TEST(TouchLayout, AnEmptyClientIsNotLaidOut) {
    CTouchLayout layout = FromTemplate();
    const auto before = layout.Rects;
    // A client without height or width is refused before anything changes. Scaling to 0 would
    // flatten the rectangles, and no later layout could restore them.
    EXPECT_FALSE(layout.Layout(SIZE{1024, 0}, Settings()));
    EXPECT_FALSE(layout.Layout(SIZE{0, 745}, Settings()));
    EXPECT_TRUE(layout.FirstLayout);
    EXPECT_EQ(layout.LayoutSize.cy, 501);
    ExpectRect(layout, 1797, PlacedRect(before.at(1797)));
    // The first real layout still applies the first layout's rules.
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, Settings()));
    ExpectRect(layout, 1797, {216, 69, 315, 166});
}

TEST(TouchLayout, PanelSplitPlacesTheCategoryFrame) {
    CTouchLayoutSettings s = Settings();
    s.CategoryButtons = 0;
    s.ProductButtons = 30;
    CTouchLayout layout = FromTemplate();
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, s));
    const RECT frame = At(layout, IDC_TOUCH_CATEGORY_FRAME);
    // With no category buttons the frame is put far below the client, which hides it.
    EXPECT_EQ(frame.top, 9999);
    EXPECT_EQ(frame.bottom, 9999);
    // The right edge is still reckoned from the first panel button, here a product button.
    EXPECT_EQ(frame.right, At(layout, 1791).right + 5);
    ExpectRect(layout, 1791, {110, 69, 209, 166});  // every panel button is a product

    s.CategoryButtons = 12;
    s.ProductButtons = 18;
    // Starts from the template again, because the split is checked on a first layout.
    layout = FromTemplate();
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, s));
    // Twelve categories are the controls 1791 to 1802, so the frame ends 5 pixels right of the
    // last one.
    EXPECT_EQ(At(layout, IDC_TOUCH_CATEGORY_FRAME).right, At(layout, 1802).right + 5);
}

TEST(TouchLayout, FewDepartmentsMakeOneRowOfDoubleTabs) {
    CTouchLayoutSettings s = Settings();
    CTouchLayout layout = FromTemplate();
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, s));
    // Equal bottoms mean that tabs 0 and 10 share one row.
    EXPECT_EQ(At(layout, IDC_TOUCH_DEPARTMENT).bottom, At(layout, IDC_TOUCH_DEPARTMENT + 10).bottom);

    s.Departments = 11;
    layout = FromTemplate();
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, s));
    // With 11 departments the first tab ends at or above the top of tab 10, which makes two rows;
    // the + 1 allows the edges to touch.
    EXPECT_LT(At(layout, IDC_TOUCH_DEPARTMENT).bottom, At(layout, IDC_TOUCH_DEPARTMENT + 10).top + 1);
}

TEST(TouchLayout, WithoutTheNavigationTheLinesTakeItsPlace) {
    CTouchLayoutSettings s = Settings();
    s.ShowNavigate = false;
    CTouchLayout layout = FromTemplate();
    ASSERT_TRUE(layout.Layout(SIZE{1024, 745}, s));
    const RECT lines = At(layout, IDC_TOUCH_SALE_LINES);
    EXPECT_EQ(lines.bottom, At(layout, IDC_TOUCH_NAV_FRAME).bottom);
    // The button keeps its 16 by 16 pixels and hangs 5 pixels below the lines, reaching 5 past
    // their right edge.
    ExpectRect(layout, IDC_TOUCH_NAV_HIDE, {lines.right - 11, lines.bottom + 5, lines.right + 5, lines.bottom + 21});
}

}  // namespace
