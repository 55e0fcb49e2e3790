// The label designers' arithmetic and storage, without a window.
#include "print/label_design.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "store/head.h"
#include "support/test_support.h"
#include "terms/termtable.h"

namespace {
// About 0.47, so one screen pixel is 203 / 96 = 2.11 label units. The fraction makes rounding
// visible in the tests below.
constexpr double kZoom203 = 96.0 / 203;  // a 203-dpi label printer on a 96-dpi screen

// The four sides in the order the label record stores them, top, left, bottom, right, unlike
// CRect, which begins with the left.
struct Edges {
    int Top, Left, Bottom, Right;
    bool operator==(const Edges&) const = default;
};
Edges Of(const CLabelField& f) { return {f.Top, f.Left, f.Bottom, f.Right}; }
// The sides are stored in 16 bits, so values given here must lie within -32,768 to 32,767 or the
// cast changes them.
void Set(CLabelField& f, Edges e) {
    f.Top = static_cast<int16_t>(e.Top);
    f.Left = static_cast<int16_t>(e.Left);
    f.Bottom = static_cast<int16_t>(e.Bottom);
    f.Right = static_cast<int16_t>(e.Right);
}
// Lets a failed comparison print the four sides instead of raw bytes; it stands in the namespace
// of Edges so that the test library finds it.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << e.Top << "," << e.Left << "," << e.Bottom << "," << e.Right;
}

TEST(LabelField, ScaledRectTruncatesFromTheAreaCorner) {
    const CLabelField field;
    const CRect r = field.ScaledRect(CRect(12, 30, 500, 500), 0.5);
    // A new field is 10,10,100,200, top first. At half size its left is 12 + 5 = 17 and its bottom
    // 30 + 50 = 80.
    EXPECT_EQ(r, CRect(17, 35, 112, 80));
    // An area of one pixel does not cut the result: just its corner is used. 200 * 96 / 203 =
    // 94.58 becomes 94.
    const CRect small = field.ScaledRect(CRect(0, 0, 1, 1), kZoom203);
    EXPECT_EQ(small, CRect(4, 4, 94, 47));
}

// The movement is divided by the zoom, added to the side, and the sum is cut to a whole number. So
// one pixel down gives 52.11, stored as 52, but one up gives 47.89, stored as 47: down and up
// again does not return to the start. Code that rounded the movement first would give 48.
TEST(LabelField, MovesAndResizesDropTheFractionEveryStep) {
    struct {
        double zoom;
        int dx, dy;
        bool resize;
        Edges from, to;
    } cases[] = {
        {0.5, 5, -3, false, {10, 10, 100, 200}, {4, 20, 94, 210}},
        {kZoom203, 0, 1, false, {50, 50, 100, 200}, {52, 50, 102, 200}},    // "Down": +2.11
        {kZoom203, 0, -1, false, {50, 50, 100, 200}, {47, 50, 97, 200}},    // "Up": -2.11
        {kZoom203, 0, 5, false, {50, 50, 100, 200}, {60, 50, 110, 200}},    // +10.57
        {kZoom203, 0, -5, false, {50, 50, 100, 200}, {39, 50, 89, 200}},    // -10.57
        {2.0, 1, 1, false, {50, 50, 100, 200}, {50, 50, 100, 200}},         // half a pixel is lost
        {0.5, 5, -3, true, {10, 10, 100, 200}, {10, 10, 94, 210}},          // only right and bottom
        {1.0, 10, 10, false, {32760, 0, 32765, 5}, {32760, 10, 32765, 15}}, // past 32,767 stays
        {1.0, -10, 0, true, {0, 0, 10, -32760}, {0, 0, 10, -32760}},
    };
    // Each case starts from a new field, so lost fractions do not add up from one case to the
    // next.
    for (const auto& c : cases) {
        CLabelField field;
        Set(field, c.from);
        if (c.resize) field.ResizeBy(static_cast<int16_t>(c.dx), static_cast<int16_t>(c.dy), c.zoom);
        else field.MoveBy(static_cast<int16_t>(c.dx), static_cast<int16_t>(c.dy), c.zoom);
        EXPECT_EQ(Of(field), c.to) << c.zoom << " " << c.dx << "," << c.dy;
    }
}

// The zoom is the screen's 96 dpi over the printer's, and the page is the printer's size times
// that zoom, cut to whole pixels: 7016 * 0.16 = 1122.56 gives 1122. Without a usable printer the
// page is 300 by 80 at zoom 1. Landscape swaps the two sides, also for a refused page printer, but
// not when there is no printer at all.
TEST(LabelPage, ComesFromTheSlotsPrinter) {
    struct {
        CLabelPrinter printer;
        bool refuseLarge, landscape;
        double zoom;
        CSize size;
        bool refused;
    } cases[] = {
        {{}, true, true, 1, {300, 80}, false},                          // no printer: no turning
        {{true, 406, 203, 203}, true, false, kZoom203, {192, 96}, false},
        {{true, 406, 203, 203}, true, true, kZoom203, {96, 192}, false},
        {{true, 4961, 7016, 600}, true, false, 1, {300, 80}, true},     // a page printer
        {{true, 4961, 7016, 600}, true, true, 1, {80, 300}, true},
        {{true, 4961, 7016, 600}, false, false, 0.16, {793, 1122}, false},
        {{true, 406, 203, 0}, true, false, 1, {300, 80}, false},        // no resolution: no division
    };
    for (const auto& c : cases) {
        const CLabelPage page = LabelPageFor(c.printer, 96, c.refuseLarge, c.landscape);
        EXPECT_DOUBLE_EQ(page.Zoom, c.zoom);
        EXPECT_EQ(page.Size.cx, c.size.cx) << c.printer.Width;
        EXPECT_EQ(page.Size.cy, c.size.cy) << c.printer.Width;
        EXPECT_EQ(page.Refused, c.refused);
    }
}

// Uses the data folder fixture because the captions depend on the global Head and terms.
class LabelKinds : public DataFolderTest {};

TEST_F(LabelKinds, CaptionsFollowTheWordsAndPriceLevels) {
    Head = CHead();
    TermTable = CTermTable();
    TermTable.BuildDefaultTerms();
    // A price level name comes from the head record, not the term table, and must be set before
    // the lists are built.
    SetFieldText(Head.PriceLevelNames[0], "Shelf");
    const auto product = LabelKindNames(kProductLabelKinds);
    const auto sales = LabelKindNames(kSalesLabelKinds);
    ASSERT_EQ(product.size(), 25u);
    ASSERT_EQ(sales.size(), 34u);
    // The position in the list is the number stored as the field's Kind: 0 is an empty field and 1
    // is text. Inserting a caption in the middle would change what stored labels print.
    EXPECT_EQ(product[0], "");
    EXPECT_EQ(product[1], "Text");
    EXPECT_EQ(product[2], TermTable.Term(70));
    EXPECT_EQ(product[10], "Shelf");
    EXPECT_EQ(product[24], TermTable.Term(399));
    EXPECT_EQ(sales[25], "-");
    EXPECT_EQ(sales[27], TermTable.Term(26));
    EXPECT_EQ(sales[33], TermTable.Term(52));
}

class LabelDesignTest : public ::testing::Test {
protected:
    CLabelFormat Format;
};

TEST_F(LabelDesignTest, ChoosingAKindGivesAnEmptyRowItsBoxAndSelectsIt) {
    // The design works directly on Format, so its changes are read from there without a store
    // step.
    CLabelDesign design(Format, 1);
    design.Selected[5] = true;
    design.ChooseKind(2, kLabelKindText);
    // Row 2 starts at 40,40, and the box is 18 high and 100 wide in screen pixels, which at zoom 1
    // are also label units.
    EXPECT_EQ(Of(Format.Fields[2]), (Edges{40, 40, 58, 140}));
    EXPECT_EQ(FieldText(Format.Fields[2].Text), "Text");
    EXPECT_EQ(Format.Fields[2].Kind, 1);
    EXPECT_TRUE(design.Selected[2]);
    EXPECT_FALSE(design.Selected[5]);

    // Another kind keeps the box; so does emptying it, which leaves the selection as it was.
    Set(Format.Fields[2], {1, 2, 30, 40});
    // The box is given when the row was empty before; changing from one kind to another must not
    // undo the user's placing.
    design.ChooseKind(2, 4);
    EXPECT_EQ(Of(Format.Fields[2]), (Edges{1, 2, 30, 40}));
    design.ChooseKind(2, 0);
    EXPECT_EQ(Format.Fields[2].Kind, 0);
    EXPECT_TRUE(design.Selected[2]);

    CLabelDesign small(Format, kZoom203);
    small.ChooseKind(3, kLabelKindText);
    // Row 3 starts at 60 pixels. Divided by the zoom, 60 gives 126.9, 78 gives 164.9 and 160 gives
    // 338.3, each cut to the whole number.
    EXPECT_EQ(Of(Format.Fields[3]), (Edges{126, 126, 164, 338}));
}

TEST_F(LabelDesignTest, TheSeparatorEmptiesAFieldAndKeepsTheRest) {
    CLabelDesign design(Format, kZoom203);
    design.ChooseKind(4, 27);  // "Price"
    SetFieldText(Format.Fields[4].FontFace, "Courier New");
    Format.Fields[4].FontSize = 14;
    const Edges box = Of(Format.Fields[4]);
    // The separator line in the list is not a kind of its own: it must be stored as 0, or the
    // record would hold a field that is neither empty nor printable.
    design.ChooseKind(4, kLabelKindSeparator);
    EXPECT_EQ(Format.Fields[4].Kind, 0);
    EXPECT_EQ(Of(Format.Fields[4]), box);
    EXPECT_TRUE(design.Selected[4]);
    design.ChooseKind(4, 26);  // a kind chosen later reuses the font; the box is new, as for any empty field
    EXPECT_EQ(FieldText(Format.Fields[4].FontFace), "Courier New");
    EXPECT_EQ(Format.Fields[4].FontSize, 14);
}

TEST_F(LabelDesignTest, PressesSelectAndMovesTakeEverySelectedField) {
    Set(Format.Fields[0], {0, 0, 20, 100});
    Set(Format.Fields[1], {40, 0, 60, 100});
    Format.Fields[0].Kind = Format.Fields[1].Kind = 4;
    // New fields have a box at 10,10, right under the presses below, so the unused rows are moved
    // out of the way.
    for (int n = 2; n < 8; ++n) Set(Format.Fields[n], {500, 500, 510, 510});
    CLabelDesign design(Format, 1);
    // Presses are in window coordinates. With the corner at 10,10, field 0 covers the rows 10 to
    // 30 and field 1 the rows 50 to 70.
    const CRect area(10, 10, 310, 90);
    EXPECT_TRUE(design.Press(area, CPoint(20, 20), false));
    EXPECT_TRUE(design.Press(area, CPoint(20, 60), true));
    EXPECT_TRUE(design.Selected[0] && design.Selected[1]);
    // Otherwise a drag that begins on one of several selected fields would move that field alone.
    EXPECT_TRUE(design.Press(area, CPoint(20, 20), false)) << "an already selected field keeps the selection";
    EXPECT_TRUE(design.Selected[0] && design.Selected[1]);
    design.MoveSelected(3, 4, kLabelModeMove);
    EXPECT_EQ(Of(Format.Fields[0]), (Edges{4, 3, 24, 103}));
    EXPECT_EQ(Of(Format.Fields[1]), (Edges{44, 3, 64, 103}));
    design.MoveSelected(3, 4, kLabelModeResize);
    // Resizing leaves the top and left: the bottom goes from 64 to 68 and the right from 103 to
    // 106. The same mouse movement moved all four sides before.
    EXPECT_EQ(Of(Format.Fields[1]), (Edges{44, 3, 68, 106}));
    EXPECT_TRUE(design.Press(area, CPoint(20, 60), true));
    EXPECT_FALSE(design.Selected[1]) << "Shift toggles";
    // Without Shift, a press on a field that is not selected selects it and drops the others.
    EXPECT_TRUE(design.Press(area, CPoint(20, 60), false));
    EXPECT_FALSE(design.Selected[0]);
    // Inside the area but on no field: the press reports false, and whether the selection is
    // cleared depends on Shift.
    EXPECT_FALSE(design.Press(area, CPoint(300, 85), true));
    EXPECT_TRUE(design.Selected[1]) << "Shift on nothing keeps the selection";
    EXPECT_FALSE(design.Press(area, CPoint(300, 85), false));
    EXPECT_FALSE(design.Selected[1]);
}

TEST_F(LabelDesignTest, AllFollowsTheFirstFieldThatIsNotEmpty) {
    CLabelDesign design(Format, 1);
    Format.Fields[2].Kind = 3;
    Format.Fields[5].Kind = 1;
    design.Selected[2] = true;
    design.Selected[7] = true;  // empty: keeps its state
    // Field 2 is the first that is not empty and it is selected, so its opposite, unselected, goes
    // to the fields that are in use. Field 5 was unselected already and is not flipped by itself.
    design.ToggleAll();
    EXPECT_FALSE(design.Selected[2]);
    EXPECT_FALSE(design.Selected[5]);
    EXPECT_TRUE(design.Selected[7]);
    // Now field 2 is unselected, so both become selected.
    design.ToggleAll();
    EXPECT_TRUE(design.Selected[2] && design.Selected[5]);
}

TEST_F(LabelDesignTest, ZeroOriginPutsSelectedFieldsInTheCorner) {
    CLabelDesign design(Format, kZoom203);
    Format.Fields[1].Kind = 4;
    design.Selected[1] = true;
    design.ZeroOrigin();
    // The field is not just shifted: its old size of 190 by 90 is given up for one 47 wide and 23
    // high. Field 0 is not selected and keeps its box.
    EXPECT_EQ(Of(Format.Fields[1]), (Edges{0, 0, 23, 47}));
    EXPECT_EQ(Of(Format.Fields[0]), (Edges{10, 10, 100, 200}));
}

// Text that is not wholly a number counts as 0 and is accepted, so "12a" gives 0, not 12. A real
// number outside 0 to 255 is refused instead of being cut to a byte, which would turn 300 into 44.
TEST(LabelByte, TypedNumbersFitAByteOrAreRefused) {
    struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"2", true, 2},    {" 7 ", true, 7}, {"", true, 0},     {"abc", true, 0},
                 {"12a", true, 0},  {"255", true, 255}, {"300", false, 0}, {"-1", false, 0},
                 {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a success that forgets to write the result is
        // noticed.
        uint8_t value = 99;
        EXPECT_EQ(ParseLabelByte(c.text, value), c.ok) << c.text;
        if (c.ok) { EXPECT_EQ(value, c.value) << c.text; }
    }
}

TEST(LabelFontChoice, KeepsWhatTheWindowDoesNotChoose) {
    CLabelField field;
    field.Kind = 4;
    field.Align = 0xF5;  // bits 2-7 belong to others
    field.Flags = 0xFE;
    SetFieldText(field.Text, "kept");
    CLabelFontChoice choice = FontChoiceOf(field);
    // The low two bits of 0xF5 are 1.
    EXPECT_EQ(choice.Align, 1);
    EXPECT_EQ(choice.Text, "") << "only a text field passes its text";
    choice.Barcode = 1;
    choice.Align = 2;
    choice.Size = 14;
    // An empty face means that nothing was chosen, so the field must keep its own.
    choice.Face = "";  // the face is not installed here: the list chose none
    choice.Text = "ignored";
    ApplyFontChoice(field, choice);
    // 0xF5 with its low two bits replaced by 2 is 0xF6. The barcode choice likewise changes just
    // the lowest bit of Flags, 0xFE to 0xFF.
    EXPECT_EQ(field.Align, 0xF6);
    EXPECT_EQ(field.Flags, 0xFF);
    EXPECT_EQ(field.FontSize, 14);
    EXPECT_EQ(FieldText(field.FontFace), "Arial");
    EXPECT_EQ(FieldText(field.Text), "kept");

    field.Kind = kLabelKindText;
    choice.Face = std::string(40, 'F');
    choice.Text = std::string(40, 'T');
    choice.Barcode = 0;
    ApplyFontChoice(field, choice);
    // Both texts have 32 bytes in the record, the last one for the terminating zero, so 40
    // characters are cut to 31.
    EXPECT_EQ(FieldText(field.FontFace), std::string(31, 'F'));
    EXPECT_EQ(FieldText(field.Text), std::string(31, 'T'));
    EXPECT_EQ(field.Flags, 0xFE);
}

// One side out of bounds discards the whole box for 0,0,200,400; the sides are not mended one by
// one. The second case shows a valid box with font size 48 left as it is.
TEST(CustomerLabelRepair, ABoxOutOfBoundsStartsAgain) {
    struct {
        Edges from, to;
        int size, sizeAfter;
    } cases[] = {
        {{0, 0, 80, 400}, {0, 0, 200, 400}, 60, 9},   // bottom below 100
        {{10, 20, 150, 300}, {10, 20, 150, 300}, 48, 48},
        {{0, 300, 200, 400}, {0, 0, 200, 400}, 9, 9},  // left beyond 200
        {{0, 0, 1001, 400}, {0, 0, 200, 400}, 9, 9},
        {{-1, 0, 200, 400}, {0, 0, 200, 400}, 9, 9},
    };
    for (const auto& c : cases) {
        CLabelField field;
        Set(field, c.from);
        field.FontSize = static_cast<uint8_t>(c.size);
        field.Align = 3;
        RepairCustomerLabelField(field);
        EXPECT_EQ(Of(field), c.to) << c.from;
        EXPECT_EQ(field.FontSize, c.sizeAfter);
        // The alignment is cleared in every case, also where the box was in order.
        EXPECT_EQ(field.Align, 0);
    }
}

// Starts with a saved head record, so the store functions find a Retail.pos to read and change.
class LabelStoreTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        ASSERT_EQ(Head.Save(), 0);
    }
};

TEST_F(LabelStoreTest, StoringChangesOnlyTheDesignersFields) {
    // Another register changed the record since this one read it.
    CHead other = Head;
    other.BarcodeChar = '#';
    SetFieldText(other.ProductLabelFormats[1].Fields[0].Text, "theirs");
    // Written past Head on purpose: the file now holds the other register's values while memory
    // still has the old ones. A store that saved memory as it stands would lose them.
    WriteBytes(DataPath("Retail.pos"), std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&other),
                                                            reinterpret_cast<uint8_t*>(&other) + sizeof other));
    CLabelFormat mine;
    // The design is a temporary, but it edits mine itself, so the new field remains.
    CLabelDesign(mine, 1).ChooseKind(2, kLabelKindText);
    ASSERT_EQ(StoreProductLabelFormat(0, mine, true), 0);
    ASSERT_EQ(StoreSalesLabelFormat(mine, true), 0);
    CLabelField block;
    block.FontSize = 12;
    ASSERT_EQ(StoreCustomerLabelField(block, true), 0);

    const auto stored = ReadBytes(DataPath("Retail.pos"));
    EXPECT_EQ(stored[57], '#');
    // A format is 8 fields of 76 bytes, 608 in all, and the text begins 44 bytes into a field.
    // This is the first field of the second format.
    EXPECT_EQ(TextAt(stored, 12732 + 608 + 44), "theirs");
    // Row 2 of the first format begins at 12732 + 2 * 76 = 12884. From there the font size is at
    // 1, the kind at 2, the four sides from 4, the face at 12 and the text at 44.
    EXPECT_EQ(stored[12886], 1);
    EXPECT_EQ((std::vector<int16_t>{ValueAt<int16_t>(stored, 12888), ValueAt<int16_t>(stored, 12890),
                                    ValueAt<int16_t>(stored, 12892), ValueAt<int16_t>(stored, 12894)}),
              (std::vector<int16_t>{40, 40, 58, 140}));
    EXPECT_EQ(TextAt(stored, 12928), "Text");
    EXPECT_EQ(TextAt(stored, 12896), "Arial");
    EXPECT_EQ(stored[12885], 9);
    // The same row in the sales format, which begins at 14610.
    EXPECT_EQ(stored[14610 + 2 * 76 + 2], 1);
    // The customer field follows the sales format at 14610 + 608 = 15218, and its font size is the
    // second byte.
    EXPECT_EQ(stored[15219], 12);
    EXPECT_EQ(stored[14] & 0x30, 0x30);
    EXPECT_EQ(Head.BarcodeChar, '#') << "memory holds the stored record with the change";
}
}  // namespace
