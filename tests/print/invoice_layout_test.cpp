// The invoice layout designer's working copy: the page at a third of its size, dragging and
// resizing boxes, the pictures, the arrow keys, the fields and the company box check.
#include <gtest/gtest.h>

#include <limits>

#include "platform/cursor.h"
#include "print/invoice_layout.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "terms/termtable.h"

namespace {

::testing::AssertionResult Same(const RECT& got, const RECT& want) {
    // A mismatch prints the four sides that were found, as left, top, right, bottom; the wanted
    // ones show up in the source text of the failing expectation.
    if (got.left == want.left && got.top == want.top && got.right == want.right && got.bottom == want.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.left << "," << got.top << "," << got.right << "," << got.bottom;
}
// Copies side by side by name, so a box in layout units can be compared with Same() just as a
// mapped pixel rectangle can.
RECT Sides(const CPageRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Works on CInvLayout without a window. Boxes and positions are kept in layout units, mouse points
// in client pixels; ToClient adds the margin of 100 by 80 and divides by 3. So the Company box
// 0,100,250,220 appears at 33,60,116,100.
class InvLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The global term table outlives a test, so it is rebuilt here, and before the layout is
        // loaded, because captions such as the Date box's are made of terms.
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Defaults.SetDefaults();
        Work.LoadLayout(Defaults, CHead());
    }
    CPageLayout Defaults{};
    CInvLayout Work;
};

TEST_F(InvLayoutTest, TheDefaultLayoutShowsAtAThirdWithTheMargin) {
    EXPECT_TRUE(Same(Work.PageRect(), {0, 0, 330, 433}));
    EXPECT_TRUE(Same(Work.ToClient(Work.Boxes[kBoxCompany]), {33, 60, 116, 100}));
    EXPECT_TRUE(Same(Work.ToClient(Work.TotalsBox()), {211, 366, 298, 409}));
    // In pixels the margin is 100 / 3 = 33 and 80 / 3 = 26. The area for the pointer starts 2
    // pixels inside that and ends 6 before the page's right and bottom, 330 and 433.
    EXPECT_TRUE(Same(Work.ConfineRect(), {35, 28, 324, 427}));
    Work.Selected = kBoxCompany;
    Work.PlaceHandles();
    // A handle is 18 units, 6 pixels, and lies outside the box: number 0 ends exactly where the
    // box's top left corner begins.
    EXPECT_TRUE(Same(Work.ToClient(Work.Handles[0]), {27, 54, 33, 60}));
    EXPECT_TRUE(Same(Work.Handles[7], {250, 220, 268, 238}));
    // The middle of the right side is (100 + 220) / 2 = 160, and the handle reaches 9 units above
    // and below it.
    EXPECT_TRUE(Same(Work.Handles[4], {250, 151, 268, 169}));
    EXPECT_TRUE(Same(Sides(Work.ColumnBox(1)), {120, 439, 420, 1019}));
    EXPECT_EQ(Work.BoxText[kBoxDate], " " + TermTable.Term(50) + "   " + TermTable.Term(123) + " ");
    EXPECT_EQ(Work.BoxFormat[kBoxTitle], 0x0811u);
}

TEST_F(InvLayoutTest, ABoxFollowsTheMouseThreeUnitsAPixelWithinThePage) {
    ASSERT_TRUE(Work.Press({50, 80}));
    EXPECT_EQ(Work.Selected, kBoxCompany);
    Work.Move({60, 95});
    // 10 pixels right and 15 down are 30 and 45 units, added to both sides of each axis, so the
    // size stays 250 by 120.
    EXPECT_TRUE(Same(Sides(Work.Boxes[kBoxCompany]), {30, 145, 280, 265}));
    Work.Release();
    EXPECT_TRUE(Work.SelectionShown);
    CPageLayout stored = Defaults;
    // Values no layout would have, so an overwritten page rectangle would show.
    stored.Page = {1, 2, 3, 4};
    Work.StoreInto(stored);
    EXPECT_TRUE(Same(Sides(stored.StoreHeader), {30, 145, 280, 265}));
    EXPECT_TRUE(Same(Sides(stored.Page), {1, 2, 3, 4})) << "the page is never written";

    // Down and right together: the bottom may not reach 1202; the sideways part still applies.
    Work.Press({60, 95});
    Work.Move({62, 95 + 312});  // bottom 265 + 936 = 1201: taken
    EXPECT_EQ(Work.Boxes[kBoxCompany].Bottom, 1201);
    Work.Move({64, 95 + 313});  // 1204: refused
    EXPECT_EQ(Work.Boxes[kBoxCompany].Bottom, 1201);
    // Each axis is judged alone: 2 pixels from each of the two moves give 30 + 6 + 6 = 42,
    // although the second move's downward part was refused.
    EXPECT_EQ(Work.Boxes[kBoxCompany].Left, 42);
    Work.Move({64, 0});  // far up: the top would leave the page
    EXPECT_EQ(Work.Boxes[kBoxCompany].Top, 1081);
}

TEST_F(InvLayoutTest, AHandleMovesOnlyItsEdgesAndKeepsEighteenUnits) {
    // The handles belong to the selected box, so a press and release must select Company before
    // one of them can be caught.
    Work.Press({50, 80});
    Work.Release();
    // Handle 7 (bottom right) of Company, mapped 116,100 to 122,106.
    ASSERT_TRUE(Work.Press({119, 103}));
    EXPECT_EQ(Work.Drag, CLayoutDrag::ResizeBox);
    EXPECT_EQ(Work.Handle, 7);
    Work.Move({129, 113});
    EXPECT_TRUE(Same(Sides(Work.Boxes[kBoxCompany]), {0, 100, 280, 250}));
    // The refused position still becomes the start of the next move: the one below is counted from
    // 0,0, not from 129,113.
    Work.Move({0, 0});  // would turn the box inside out: refused both ways
    EXPECT_TRUE(Same(Sides(Work.Boxes[kBoxCompany]), {0, 100, 280, 250}));
    Work.Move({-87, -44});  // right 280 - 261 = 19, bottom 250 - 132 = 118: 18 units is the least
    EXPECT_TRUE(Same(Sides(Work.Boxes[kBoxCompany]), {0, 100, 19, 118}));
    Work.Release();
    // Handle 1 (top middle) moves the top only.
    Work.PlaceHandles();
    const RECT top = Work.ToClient(Work.Handles[1]);
    ASSERT_TRUE(Work.Press({top.left + 3, top.top + 3}));
    EXPECT_EQ(Work.Handle, 1);
    // The mouse goes 5 pixels right and 2 up. A top handle ignores the sideways part, and the top
    // goes from 100 to 100 - 6 = 94.
    Work.Move({top.left + 8, top.top + 1});
    EXPECT_TRUE(Same(Sides(Work.Boxes[kBoxCompany]), {0, 94, 19, 118}));
}

TEST_F(InvLayoutTest, PicturesAndTheWordDragInsideThePageAndABoxComesFirst) {
    // Set by hand, so no picture file is needed; the sizes given to PlacePictures stand in for the
    // real ones.
    Work.PaidLoaded = true;
    Work.PlacePictures({40, 20}, {30, 10}, {50, 50});
    EXPECT_TRUE(Same(Work.PaidRect, {236, 71, 276, 91}));
    EXPECT_TRUE(Same(Work.WordRect, {233, 26, 263, 36}));
    // The Date box (mapped 226,38 to 300,51) lies over the paid stamp's top: the box wins.
    Work.PaidPos = {609, 30};
    // The rectangles are not tied to the positions, so they are placed again after PaidPos
    // changed. The stamp now covers 236,36 to 276,56 and sticks out 5 pixels below the Date box.
    Work.PlacePictures({40, 20}, {30, 10}, {50, 50});
    ASSERT_TRUE(Work.Press({240, 45}));
    EXPECT_EQ(Work.Selected, kBoxDate);
    Work.Release();
    ASSERT_TRUE(Work.Press({240, 55}));
    EXPECT_EQ(Work.Drag, CLayoutDrag::Paid);
    EXPECT_EQ(Work.Selected, -1);
    Work.Move({250, 50});
    // 10 pixels right and 5 up: 609 + 30 = 639 and 30 - 15 = 15.
    EXPECT_EQ(Work.PaidPos.X, 639);
    EXPECT_EQ(Work.PaidPos.Y, 15);
    // 10 pixels up would give 15 - 30 = -15, drawn at (-15 + 80) / 3 = 21, above the limit of 26.
    Work.Move({250, 40});  // the top would pass (0 + 80) / 3 = 26
    EXPECT_EQ(Work.PaidPos.Y, 15);
    Work.Move({350, 40});  // the right would pass 992 / 3
    EXPECT_EQ(Work.PaidPos.X, 639);
    Work.Release();
    EXPECT_FALSE(Work.SelectionShown);
    // The logo is not loaded: a press on where it would be hits nothing.
    EXPECT_FALSE(Work.Press({40, 30}));
}

TEST_F(InvLayoutTest, ArrowsMoveTheShownSelectionOneUnitWithoutBound) {
    EXPECT_FALSE(Work.Nudge(VK_LEFT)) << "no selection: the arrow is the dialog's";
    Work.Boxes[kBoxCompany].Left = 0;
    Work.Press({50, 80});
    Work.Release();
    EXPECT_TRUE(Work.Nudge(VK_LEFT));
    EXPECT_TRUE(Work.Nudge(VK_UP));
    EXPECT_TRUE(Same(Sides(Work.Boxes[kBoxCompany]), {-1, 99, 249, 219}));
    // Nudge places the handles again: the left side is now -1, and handle 0 starts 18 units before
    // it.
    EXPECT_EQ(Work.Handles[0].left, -19);
    EXPECT_FALSE(Work.Nudge(VK_TAB));
    EXPECT_EQ(Work.CursorAt({30, 56}), IDC_CROSS);
    EXPECT_EQ(Work.CursorAt({70, 80}), IDC_SIZEALL);
    EXPECT_EQ(Work.CursorAt({300, 300}), IDC_ARROW);
}

TEST_F(InvLayoutTest, FieldsReadTheLeadingNumberAndFollowTheRowsOfTheWindow) {
    // Leading blanks are skipped and reading stops at the first character that is no digit. A
    // number beyond 32 bits gives 0 and is not cut to the nearest limit.
    const std::pair<const char*, int32_t> kTexts[] = {
        {"145", 145}, {" -5", -5}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"2147483647", 2147483647},
        {"2147483648", 0}, {"-2147483649", 0}, {"99999999999999999999", 0}};
    for (const auto& [text, value] : kTexts) EXPECT_EQ(CInvLayout::ReadField(text), value) << text;
    // Addresses are compared, not values: Field must hand out the member itself, since the edge
    // test below writes through it.
    EXPECT_EQ(&Work.Field(1), &Work.Margin.Y);
    EXPECT_EQ(&Work.Field(2), &Work.LogoPos.X);
    EXPECT_EQ(&Work.Field(7), &Work.PaidPos.Y);
    // Eight point values come first, then four per box in the order top, left, bottom, right,
    // which differs from CPageRect's own order of left, top, right, bottom.
    EXPECT_EQ(&Work.Field(8), &Work.Boxes[kBoxCompany].Top);
    EXPECT_EQ(&Work.Field(11), &Work.Boxes[kBoxCompany].Right);
    EXPECT_EQ(&Work.Field(8 + 7 * 4), &Work.Boxes[kBoxProducts].Top) << "Products before Terms";
    EXPECT_EQ(&Work.Field(8 + 9 * 4 + 1), &Work.Boxes[kBoxPayments].Left);
    // Ten boxes of four values take 8 to 47, so the totals width is 48 and the six column widths
    // are 49 to 54.
    EXPECT_EQ(&Work.Field(48), &Work.TotalsWidth);
    EXPECT_EQ(&Work.Field(54), &Work.ColumnWidth[5]);
}

TEST_F(InvLayoutTest, ValuesAtTheEdgesOf32BitsNeitherWrapNorMove) {
    for (int32_t edge : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        Work.LoadLayout(Defaults, CHead());
        // The margin is among the fields, so mapping adds two extreme values before it divides.
        for (int n = 0; n < kLayoutFieldCount; ++n) Work.Field(n) = edge;
        Work.PageUnits = {edge, edge, edge, edge};
        Work.Selected = kBoxCompany;
        Work.SelectionShown = true;
        Work.PlaceHandles();
        // At the upper limit the handle's far side cannot go 18 units further and stays at the
        // limit; at the lower limit there is room and the sum is exact.
        EXPECT_EQ(Work.Handles[7].right, edge > 0 ? edge : edge + kLayoutHandleSize) << edge;
        (void)Work.ToClient(Work.TotalsBox());
        (void)Work.ConfineRect();
        Work.PlacePictures({40, 20}, {30, 10}, {50, 50});
        const CPageRect before = Work.Boxes[kBoxCompany];
        // The arrow pushes further out. It still counts as used, so the dialog does not act on it
        // as well, but the box must not wrap round to the other end.
        EXPECT_TRUE(Work.Nudge(edge > 0 ? VK_RIGHT : VK_LEFT));
        EXPECT_TRUE(Same(Sides(Work.Boxes[kBoxCompany]), Sides(before))) << "at the edge the box stays";
        // A call mends one value, so several may be needed; the count of ten ends the loop even if
        // a message keeps coming.
        for (int press = 0; press < 10 && Work.CheckAddress(); ++press) {}
        const RECT company = Work.ToClient(Work.Boxes[kBoxCompany]);
        // Nothing is expected of the result here; the drag just has to run through with such
        // numbers.
        Work.Press({company.left, company.top});
        Work.Move({company.left + 1000, company.top - 1000});
        Work.Release();
    }
}

// The box before, the message or null when the box is accepted, and the box after exactly one
// call.
struct AddressCase {
    CPageRect Company;
    const char* Message;
    CPageRect Corrected;
};
// A box that is too low gets 125 units of height: the top goes up if there is room (150 - 125 =
// 25), otherwise the bottom goes down (10 + 125 = 135). One that is too narrow gets 200 of width.
// With both top and left at -5, one call mends the top alone. Sides too far out come back to 920
// for the top, 492 for the left, 1220 for the bottom and 892 for the right.
const AddressCase kAddressCases[] = {
    {{0, 100, 250, 150}, "The Address is to small.", {0, 25, 250, 150}},
    {{0, 25, 250, 150}, nullptr, {0, 25, 250, 150}},
    {{0, 10, 250, 60}, "The Address is to small.", {0, 10, 250, 135}},
    {{100, 100, 200, 220}, "The Address is to small.", {100, 100, 300, 220}},
    {{300, 100, 400, 220}, "The Address is to small.", {200, 100, 400, 220}},
    {{-5, -5, 250, 220}, "The Address can not be off the page.", {-5, 0, 250, 220}},
    {{-5, 0, 250, 220}, "The Address can not be off the page.", {0, 0, 250, 220}},
    {{0, 950, 250, 1100}, "The Address can not be off the page.", {0, 920, 250, 1100}},
    {{600, 100, 850, 220}, "The Address can not be off the page.", {492, 100, 850, 220}},
    {{0, 900, 250, 1250}, "The Address can not be off the page.", {0, 900, 250, 1220}},
    {{400, 100, 900, 220}, "The Address can not be off the page.", {400, 100, 892, 220}},
};

TEST_F(InvLayoutTest, TheCompanyBoxCheckMendsOneValueAtATime) {
    for (const AddressCase& c : kAddressCases) {
        Work.Boxes[kBoxCompany] = c.Company;
        const char* message = Work.CheckAddress();
        EXPECT_STREQ(message, c.Message) << c.Company.Left << "," << c.Company.Top;
        EXPECT_TRUE(Same(Sides(Work.Boxes[kBoxCompany]), Sides(c.Corrected))) << c.Company.Left << "," << c.Company.Top;
    }
}

}  // namespace
