// The label designers' windows on printers the test stands in: none, a 203-dpi label printer
// of 406 x 203 dots and an A4 page at 600 dpi.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/cursor_clip.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/labels.h"
#include "resources/label_layouts.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {
// Scripts the label design windows and checks what they leave in Head, Retail.pos and
// LocalFileNames.plf against worked numbers. A test sets its printer slot and any stored fields,
// registers the message boxes and dialog callbacks it expects, and only then calls DoModal, which
// runs the callback while the window is open. Field edges are kept in printer dots while the
// windows draw and nudge in screen pixels; the zoom, 96 divided by the printer's dpi, links the
// two. Stored results are read by byte offset, so a shift in the record layout fails here too.
constexpr double kZoom203 = 96.0 / 203;

// Appends the environment variable's value to the name when it is set, so runs on different
// screens keep separate pictures: with "small", label_font becomes label_font_small.png.
std::string ScreenPng(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    const std::string file = screen ? name + "_" + screen + ".png" : name + ".png";
    return std::filesystem::absolute(file).string();
}

// Keeps the edges in the order the record stores them, top, left, bottom, right, which is not the
// left, top, right, bottom of a RECT. The brace lists in the tests follow this order.
struct Edges {
    int Top, Left, Bottom, Right;
    bool operator==(const Edges&) const = default;
};
Edges Of(const CLabelField& f) { return {f.Top, f.Left, f.Bottom, f.Right}; }
// The field argument is the byte offset of a field record in the file, not its index. The edges
// are 16-bit values at bytes 4, 6, 8 and 10 of that record.
Edges StoredEdges(const std::vector<uint8_t>& bytes, size_t field) {
    return {ValueAt<int16_t>(bytes, field + 4), ValueAt<int16_t>(bytes, field + 6), ValueAt<int16_t>(bytes, field + 8),
            ValueAt<int16_t>(bytes, field + 10)};
}
// gtest picks this operator up from the namespace of Edges, so a failed comparison shows four
// numbers and not raw bytes.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << e.Top << "," << e.Left << "," << e.Bottom << "," << e.Right;
}

// Packs a client point the way mouse messages carry it, x in the low word and y in the high word.
// Each is cut to 16 bits, so -1 travels as 0xFFFF.
LPARAM At(CPoint p) { return MAKELPARAM(static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y)); }

// gtest builds a new fixture for each test, so expected boxes and callbacks left in Driver do not
// reach the next one.
class LabelWindowsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Head.ProductLabelLandscape = 0;  // product labels print turned in a new record
        // The record must be on disk before a window opens, because the windows work from the
        // stored record.
        ASSERT_EQ(Head.Save(), 0);
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        // Width and height are in dots, followed by the dpi: 406 x 203 dots at 203 dpi is a label
        // of 2 x 1 inches.
        AddPagePrinter("Labels", 406, 203, 203);
        AddPagePrinter("A4", 4961, 7016, 600);
        Driver.AddPrinterQueue("Office");
        // With a default queue present, the tests that choose "Gone" also show that a window asks
        // for a label printer and does not fall back on the default.
        SetStartupDefaultPrinter("Office");
    }
    // The product and customer label windows use slot 7, the sales label window slot 6.
    void Printer(int slot, const std::string& name) { LocalSet.SetPrinter(name, "CUPS", "", static_cast<uint16_t>(slot)); }
    std::vector<uint8_t> Stored() const { return ReadBytes(DataPath("Retail.pos")); }
    // The screen is 96 dots per inch in these runs.
    void SetUpScreen() const { ASSERT_EQ(GetScreenDpiX(), 96); }
    // The window fits the screens the shops use and its controls do not overlap.
    static void ExpectFits(CWindowProbe& d, UINT id, const char* where) {
        ExpectTidyWindow(d, id, where);
        CRect window;
        d.Window()->GetWindowRect(&window);
        // The smallest screen is 1024 x 768; 40 rows are held back, so the height limit is 728.
        EXPECT_LE(window.Width(), 1024) << where;
        EXPECT_LE(window.Height(), 768 - 40) << where;
    }
    CUiDriver Driver;
};

using LabelWindows = LabelWindowsTest;

// Without a usable printer the window warns, then falls back to an area of 300 x 80 at zoom 1,
// where a dot equals a pixel. Editing and storing still have to work.
TEST_F(LabelWindows, ProductLayoutWithoutAPrinterStillEditsAndStoresOnDone) {
    Printer(7, "Gone");  // a queue that is no longer there
    Driver.ExpectMessageBox("A lable printer needs to be selected.", IDOK);
    Driver.OnDialog(IDD_LABEL_LAYOUT, [&](CWindowProbe& d) {
        auto* w = d.As<CLabelLayout>();
        EXPECT_EQ(d.Caption(), "Label Layout");
        EXPECT_DOUBLE_EQ(w->Zoom(), 1);
        EXPECT_EQ(w->LabelArea().Width(), 300);
        EXPECT_EQ(w->LabelArea().Height(), 80);
        EXPECT_EQ(d.RowCount(IDC_LABEL_KIND), 25);
        EXPECT_EQ(d.Text(IDC_LABEL_COPIES), "0");
        d.PickRow(IDC_LABEL_KIND + 2, 1);
        EXPECT_EQ(d.Checked(IDC_LABEL_SELECTED + 2), 1);
        ExpectFits(d, IDD_LABEL_LAYOUT, "Label Layout");
        EXPECT_TRUE(d.SavePng(ScreenPng("label_layout_no_printer")));
        d.Click(IDOK);
    });
    CLabelLayout window;
    window.Format = 0;
    EXPECT_EQ(window.DoModal(), IDOK);
    const auto stored = Stored();
    // Product formats start at byte 12732 and a field takes 76 bytes, so field 2 of format 0
    // starts at 12732 + 2 * 76 = 12884. Within it, byte 1 is the font size, 2 the kind, 12 the
    // face and 44 the text.
    EXPECT_EQ(stored[12886], 1);
    // A newly picked field starts 20 pixels right and down per row: row 2 gives 40, 40. It is 18
    // high and 100 wide, hence 58 and 140.
    EXPECT_EQ(StoredEdges(stored, 12884), (Edges{40, 40, 58, 140}));
    EXPECT_EQ(TextAt(stored, 12928), "Text");
    EXPECT_EQ(TextAt(stored, 12896), "Arial");
    EXPECT_EQ(stored[12885], 9);
}

// Follows one field through nudges, resizing, dragging and storing. The edges carry over from step
// to step, so changing one click changes the expected numbers after it.
TEST_F(LabelWindows, ProductLayoutOnALabelPrinterMovesAtItsZoom) {
    SetUpScreen();
    Printer(7, "Labels");
    Head.ProductLabelFormats[1].Fields[0].Kind = 4;  // "Description", stored before the window opens
    Head.ProductLabelFormats[1].Fields[1].Kind = 24;
    Head.ProductLabelFormats[1].Fields[1].Top = 150;
    Head.ProductLabelFormats[1].Fields[1].Bottom = 150;
    Head.ProductLabelFormats[1].Fields[1].Left = 0;
    Head.ProductLabelFormats[1].Fields[1].Right = 400;
    ASSERT_EQ(Head.Save(), 0);
    // Clearing the memory proves that the window loads the record: the kinds set above can now
    // come only from the file.
    Head = CHead();  // the window reads the stored record
    Driver.OnDialog(IDD_LABEL_LAYOUT, [&](CWindowProbe& d) {
        auto* w = d.As<CLabelLayout>();
        CLabelFormat& format = Head.ProductLabelFormats[1];
        // 96 / 203 = 0.4729, so the 406 x 203 dots show as 192 x 96 pixels, and one pixel is about
        // 2.11 dots.
        EXPECT_NEAR(w->Zoom(), 0.4729, 0.0001);
        EXPECT_EQ(w->LabelArea().Width(), 192);
        EXPECT_EQ(w->LabelArea().Height(), 96);
        EXPECT_EQ(d.SelectedRow(IDC_LABEL_KIND), 4);
        d.PickRow(IDC_LABEL_KIND + 3, 1);
        // Row 3 starts at pixel 60 and ends at 78 down and 160 across. Divided by the zoom these
        // are 126.9, 164.9 and 338.3, and the fractions are dropped.
        EXPECT_EQ(Of(format.Fields[3]), (Edges{126, 126, 164, 338}));
        d.Click(IDC_LABEL_DOWN);
        EXPECT_EQ(Of(format.Fields[3]), (Edges{128, 126, 166, 338}));
        d.Click(IDC_LABEL_UP);
        // Up does not undo Down exactly, since each step truncates again: 128 - 2.11 = 125.89
        // becomes 125. Five pixels are 10.57 dots, so the next step gives 135.57, stored as 135.
        EXPECT_EQ(Of(format.Fields[3]), (Edges{125, 126, 163, 338}));
        d.Click(IDC_LABEL_DOWN5);
        EXPECT_EQ(Of(format.Fields[3]), (Edges{135, 126, 173, 338}));
        d.Click(IDC_LABEL_UP5);
        EXPECT_EQ(Of(format.Fields[3]), (Edges{124, 126, 162, 338}));
        d.Check(IDC_LABEL_RESIZE);
        d.Click(IDC_LABEL_RIGHT5);
        // In resize mode only the right edge follows: 338 + 10.57 = 348.57, stored as 348.
        EXPECT_EQ(Of(format.Fields[3]), (Edges{124, 126, 162, 348}));
        d.Check(IDC_LABEL_MOVE);
        d.Key(VK_LEFT);
        // Back in move mode the arrow key shifts both side edges by one pixel: 126 becomes 123 and
        // 348 becomes 345, so the width of 222 is kept.
        EXPECT_EQ(Of(format.Fields[3]), (Edges{124, 123, 162, 345}));

        // Shift-click the description too, then drag both; the pointer is held to the label.
        const CRect area = w->LabelArea();
        const CPoint description(area.left + 10, area.top + 10);
        w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(description));
        EXPECT_TRUE(w->IsSelected(0) && w->IsSelected(3));
        EXPECT_EQ(d.Checked(IDC_LABEL_SELECTED), 1);
        // The pointer limit is in screen coordinates while LabelArea is in client coordinates, so
        // the area is converted before comparing.
        CRect confine = area;
        w->ClientToScreen(&confine);
        RECT clip;
        GetClipCursor(&clip);
        EXPECT_EQ(CRect(clip.left, clip.top, clip.right, clip.bottom), confine);
        // The right edge of the limit is exclusive, so a point 50 past it lands on right - 1; the
        // top edge is inclusive.
        EXPECT_EQ(ClampToCursorClip(CPoint(confine.right + 50, confine.top - 9)), CPoint(confine.right - 1, confine.top));
        // A drag of one pixel each way adds 2.11 dots to the edges of both selected fields and
        // truncates: 124 becomes 126 and 345 becomes 347.
        w->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(description.x + 1, description.y + 1)));
        EXPECT_EQ(Of(format.Fields[0]), (Edges{12, 12, 102, 202}));
        EXPECT_EQ(Of(format.Fields[3]), (Edges{126, 125, 164, 347}));
        w->SendMessage(WM_LBUTTONUP, 0, At(description));
        GetClipCursor(&clip);
        // Letting go of the button must lift the limit, or the pointer would stay shut in the
        // label area.
        EXPECT_NE(CRect(clip.left, clip.top, clip.right, clip.bottom), confine);

        // "ALL": the description is the first field that is not empty, and it is ticked.
        d.Click(IDC_LABEL_ALL);
        // ALL turns the ticks to the opposite of the first field that is not empty. Field 0 was
        // ticked, so the first click clears them and the second sets them, field 1 included.
        EXPECT_FALSE(w->IsSelected(0) || w->IsSelected(1) || w->IsSelected(3));
        d.Click(IDC_LABEL_ALL);
        EXPECT_TRUE(w->IsSelected(0) && w->IsSelected(1) && w->IsSelected(3));

        // A count past a byte is refused and the window stays.
        d.SetText(IDC_LABEL_COPIES, "300");
        Driver.ExpectMessageBox("Print Copies can not be more than 255.", IDOK);
        d.Click(IDOK);
        EXPECT_TRUE(d.Window()->IsWindow());
        d.SetText(IDC_LABEL_COPIES, "2");
        ExpectFits(d, IDD_LABEL_LAYOUT, "Label Layout");
        EXPECT_TRUE(d.SavePng(ScreenPng("label_layout")));
        d.Click(IDOK);
    });
    CLabelLayout window;
    window.Format = 1;
    EXPECT_EQ(window.DoModal(), IDOK);
    // The copy count goes to the local settings file as one byte, which is why 255 is its limit;
    // the edges go to Retail.pos.
    EXPECT_EQ(ReadBytes(Root + "LocalFileNames.plf")[45], 2);
    // A format takes 608 bytes, that is 8 fields of 76, so this is field 3 of format 1.
    EXPECT_EQ(StoredEdges(Stored(), 12732 + 608 + 3 * 76), (Edges{126, 125, 164, 347}));
}

TEST_F(LabelWindows, ProductLayoutRefusesAPagePrinterAndEscapeKeepsNothing) {
    Printer(7, "A4");
    // Copied before the window opens, to compare the memory with after Escape.
    const CHead stored = Head;
    Driver.ExpectMessageBox("ERROR:\r\n\r\nA lable printer needs to be selected first.\r\nRegular printers can not be used.",
                            IDOK);
    Driver.OnDialog(IDD_LABEL_LAYOUT, [&](CWindowProbe& d) {
        auto* w = d.As<CLabelLayout>();
        EXPECT_DOUBLE_EQ(w->Zoom(), 1);
        EXPECT_EQ(w->LabelArea().Width(), 300);
        d.PickRow(IDC_LABEL_KIND, 3);
        d.Click(IDC_LABEL_RIGHT);
        // Edits reach Head while the window is still open, so Escape has to restore the format and
        // not merely skip the save.
        EXPECT_EQ(Head.ProductLabelFormats[2].Fields[0].Kind, 3);
        d.Key(VK_ESCAPE);
    });
    CLabelLayout window;
    window.Format = 2;
    EXPECT_EQ(window.DoModal(), IDCANCEL);
    EXPECT_EQ(std::memcmp(&Head.ProductLabelFormats[2], &stored.ProductLabelFormats[2], sizeof(CLabelFormat)), 0)
        << "the edits do not stay behind in memory";
    EXPECT_EQ(Stored()[12732 + 2 * 608 + 2], 0);
}

// The switch stores its bit and closes the window with IDOK by itself; the turned area appears
// only at the next opening, where 192 x 96 has become 96 x 192.
TEST_F(LabelWindows, LandscapeSavesClosesAndReopensTurned) {
    SetUpScreen();
    Printer(7, "Labels");
    Driver.ExpectMessageBox("Please re-open the window", IDOK);
    Driver.OnDialog(IDD_LABEL_LAYOUT, [&](CWindowProbe& d) { d.Click(IDC_LABEL_LANDSCAPE); });
    CLabelLayout first;
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(Stored()[14] & 0x10, 0x10);
    Driver.OnDialog(IDD_LABEL_LAYOUT, [&](CWindowProbe& d) {
        auto* w = d.As<CLabelLayout>();
        EXPECT_EQ(w->LabelArea().Width(), 96);
        EXPECT_EQ(w->LabelArea().Height(), 192);
        EXPECT_EQ(d.Checked(IDC_LABEL_LANDSCAPE), 1);
        d.Click(IDOK);
    });
    CLabelLayout again;
    EXPECT_EQ(again.DoModal(), IDOK);
}

TEST_F(LabelWindows, FieldTextEditChoosesTheFontOfAField) {
    Printer(7, "Labels");
    Driver.OnDialog(IDD_LABEL_LAYOUT, [&](CWindowProbe& d) {
        d.PickRow(IDC_LABEL_KIND, 1);
        // Registered before the font button is clicked, because that click opens a modal window
        // and returns only once it has closed.
        Driver.OnDialog(IDD_LABEL_FONT, [&](CWindowProbe& f) {
            EXPECT_EQ(f.Caption(), "Field Text Edit");
            EXPECT_TRUE(f.IsVisible(IDC_LF_TEXT));
            EXPECT_EQ(f.Text(IDC_LF_TEXT), "Text");
            EXPECT_EQ(f.Text(IDC_LF_SIZE), "9");
            EXPECT_EQ(f.RowText(IDC_LF_FACE, f.SelectedRow(IDC_LF_FACE)), "Arial") << "the stored face, as chosen";
            EXPECT_GT(f.RowCount(IDC_LF_FACE), 0);
            // The size is refused above 255, the window stays open, and the same window then
            // accepts 14.
            f.SetText(IDC_LF_SIZE, "300");
            Driver.ExpectMessageBox("The size can not be more than 255.", IDOK);
            f.Click(IDOK);
            EXPECT_TRUE(f.Window()->IsWindow());
            f.SetText(IDC_LF_SIZE, "14");
            f.PickRow(IDC_LF_ALIGN, 1);
            f.SetText(IDC_LF_TEXT, "Sale");
            f.Check(IDC_LF_BARCODE);
            ExpectTidyWindow(f, IDD_LABEL_FONT, "Field Text Edit");
            EXPECT_TRUE(f.SavePng(ScreenPng("label_font")));
            f.Click(IDOK);
        });
        d.Click(IDC_LABEL_FONT);
        const CLabelField& field = Head.ProductLabelFormats[0].Fields[0];
        EXPECT_EQ(field.FontSize, 14);
        EXPECT_EQ(field.Align, 1);
        EXPECT_EQ(field.Flags, 1);
        EXPECT_EQ(FieldText(field.Text), "Sale");
        EXPECT_EQ(FieldText(field.FontFace), "Arial");
        // A field that is not a text hides the text box.
        d.PickRow(IDC_LABEL_KIND + 1, 4);
        std::string picked;
        Driver.OnDialog(IDD_LABEL_FONT, [&](CWindowProbe& f) {
            EXPECT_FALSE(f.IsVisible(IDC_LF_TEXT));
            EXPECT_FALSE(f.IsVisible(IDC_LF_TEXT_LABEL));
            const int last = f.RowCount(IDC_LF_FACE) - 1;
            picked = f.RowText(IDC_LF_FACE, last);
            f.PickRow(IDC_LF_FACE, last);
            f.Click(IDOK);
        });
        d.Click(IDC_LABEL_FONT + 1);
        // Guards the check below: if the last face were Arial as well, the pick would prove
        // nothing.
        EXPECT_NE(picked, "Arial");
        // The face field holds 31 characters and a terminator, so a longer name is stored cut.
        EXPECT_EQ(FieldText(Head.ProductLabelFormats[0].Fields[1].FontFace), picked.substr(0, 31));
        d.Click(IDOK);
    });
    CLabelLayout window;
    EXPECT_EQ(window.DoModal(), IDOK);
}

// Opens the window three times: with a missing queue, with a page printer, which is accepted here
// unlike in the product layout, and with the label printer.
TEST_F(LabelWindows, SalesLabelFormatTakesPagePrintersAndItsOwnKinds) {
    SetUpScreen();
    Printer(6, "Gone");
    Driver.ExpectMessageBox("The lable printer needs to be selected.", IDOK);
    Driver.OnDialog(IDD_SALES_LABEL_DEF, [&](CWindowProbe& d) { d.Click(IDOK); });
    CSalesLabelDef none;
    EXPECT_EQ(none.DoModal(), IDOK);

    Printer(6, "A4");
    Driver.OnDialog(IDD_SALES_LABEL_DEF, [&](CWindowProbe& d) {
        auto* w = d.As<CSalesLabelDef>();
        // 96 / 600 = 0.16, so 4961 x 7016 dots come to 793.76 x 1122.56 and are truncated to 793 x
        // 1122.
        EXPECT_DOUBLE_EQ(w->Zoom(), 0.16);
        EXPECT_EQ(w->LabelArea().Width(), 793);
        EXPECT_EQ(w->LabelArea().Height(), 1122);
        d.Click(IDOK);
    });
    CSalesLabelDef page;
    EXPECT_EQ(page.DoModal(), IDOK);

    Printer(6, "Labels");
    Head.SalesLabelFormat.Fields[5].Kind = 40;  // no caption: a frame alone
    Head.SalesLabelFormat.Fields[5].Top = 20;
    Head.SalesLabelFormat.Fields[5].Bottom = 60;
    ASSERT_EQ(Head.Save(), 0);
    Driver.OnDialog(IDD_SALES_LABEL_DEF, [&](CWindowProbe& d) {
        CLabelFormat& format = Head.SalesLabelFormat;
        EXPECT_EQ(d.Caption(), "Sales Label Format");
        EXPECT_EQ(d.RowCount(IDC_LABEL_KIND), 34);
        // Kind 40 lies beyond the 34 rows of the list, so no row is selected.
        EXPECT_EQ(d.SelectedRow(IDC_LABEL_KIND + 5), -1);
        d.PickRow(IDC_LABEL_KIND + 1, 27);  // "Price"
        d.Click(IDC_LABEL_ZERO);
        EXPECT_EQ(Of(format.Fields[1]), (Edges{0, 0, 23, 47}));
        d.PickRow(IDC_LABEL_KIND + 1, kLabelKindSeparator);
        // Picking the separator row empties the kind but leaves the edges and the tick as they
        // were.
        EXPECT_EQ(format.Fields[1].Kind, 0);
        EXPECT_EQ(Of(format.Fields[1]), (Edges{0, 0, 23, 47}));
        EXPECT_EQ(d.Checked(IDC_LABEL_SELECTED + 1), 1);
        d.PickRow(IDC_LABEL_KIND + 2, 26);
        d.PickRow(IDC_LABEL_KIND + 3, 1);
        d.PickRow(IDC_LABEL_KIND + 4, 24);
        d.SetText(IDC_LABEL_COPIES, "3");
        ExpectTidyWindow(d, IDD_SALES_LABEL_DEF, "Sales Label Format");
        EXPECT_TRUE(d.SavePng(ScreenPng("sales_label_format")));
        d.Click(IDOK);
    });
    CSalesLabelDef labels;
    EXPECT_EQ(labels.DoModal(), IDOK);
    EXPECT_EQ(ReadBytes(Root + "LocalFileNames.plf")[44], 3);
    // The sales label format starts at 14610; this is the kind byte of field 2.
    EXPECT_EQ(Stored()[14610 + 2 * 76 + 2], 26);
}

TEST_F(LabelWindows, CustomerLabelDesignRepairsNudgesAndStoresFontAndSize) {
    SetUpScreen();
    Printer(7, "Labels");
    CLabelField& block = Head.CustomerLabelField;
    block.Top = 0;
    block.Left = 0;
    block.Bottom = 80;
    block.Right = 400;
    block.FontSize = 60;
    ASSERT_EQ(Head.Save(), 0);
    // Taken before the window opens, so it still holds the bottom edge of 80 and the size of 60
    // that the window replaces with 200 and 9.
    const CLabelField found = block;

    // Escape puts back the block as the window found it, repairs and all.
    Driver.OnDialog(IDD_CUST_LABEL_LAYOUT, [&](CWindowProbe& d) {
        EXPECT_EQ(Of(Head.CustomerLabelField), (Edges{0, 0, 200, 400}));
        d.Click(IDC_LABEL_DOWN);
        d.Key(VK_ESCAPE);
    });
    CCustLabelLayout cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(std::memcmp(&Head.CustomerLabelField, &found, sizeof found), 0);

    std::string face;
    Driver.OnDialog(IDD_CUST_LABEL_LAYOUT, [&](CWindowProbe& d) {
        auto* w = d.As<CCustLabelLayout>();
        EXPECT_EQ(d.Caption(), "Customer Label Design");
        EXPECT_EQ(d.Text(IDC_LABEL_SIZE), "9");
        EXPECT_EQ(d.RowText(IDC_LABEL_FACES, d.SelectedRow(IDC_LABEL_FACES)), "Arial") << "the stored face";
        EXPECT_NEAR(w->Zoom(), kZoom203, 1e-9);
        d.Click(IDC_LABEL_ALL);
        EXPECT_EQ(Of(Head.CustomerLabelField), (Edges{0, 0, 200, 400}));
        d.Click(IDC_LABEL_RESIZE);
        d.Click(IDC_LABEL_RIGHT5);
        // 400 + 10.57 is stored as 410. The later Down adds 2.11 to top and bottom, giving 2 and
        // 202.
        EXPECT_EQ(Of(Head.CustomerLabelField), (Edges{0, 0, 200, 410}));
        d.Click(IDC_LABEL_MOVE);
        d.Click(IDC_LABEL_DOWN);
        EXPECT_EQ(Of(Head.CustomerLabelField), (Edges{2, 0, 202, 410}));
        d.SetText(IDC_LABEL_SIZE, "11");
        // A typed size reaches Head at once, before OK.
        EXPECT_EQ(Head.CustomerLabelField.FontSize, 11);
        ExpectFits(d, IDD_CUST_LABEL_LAYOUT, "Customer Label Design");
        EXPECT_TRUE(d.SavePng(ScreenPng("customer_label_design")));
        d.SetText(IDC_LABEL_SIZE, "300");
        Driver.ExpectMessageBox("The size can not be more than 255.", IDOK);
        d.Click(IDOK);
        EXPECT_TRUE(d.Window()->IsWindow());
        d.SetText(IDC_LABEL_SIZE, "12");
        d.PickRow(IDC_LABEL_FACES, 0);
        face = d.RowText(IDC_LABEL_FACES, 0);
        d.Click(IDOK);
    });
    CCustLabelLayout window;
    EXPECT_EQ(window.DoModal(), IDOK);
    const auto stored = Stored();
    // The customer block follows the sales label format: 14610 + 608 = 15218, with the size at
    // byte 1 and the face at byte 12.
    EXPECT_EQ(stored[15219], 12);
    EXPECT_EQ(TextAt(stored, 15230), face.substr(0, 31));
    EXPECT_EQ(StoredEdges(stored, 15218), (Edges{2, 0, 202, 410}));
}

TEST_F(LabelWindows, CustomerLabelDesignWithoutAPrinterKeepsTheStoredFace) {
    Printer(7, "Gone");
    Driver.ExpectMessageBox("A lable printer needs to be selected.", IDOK);
    Driver.OnDialog(IDD_CUST_LABEL_LAYOUT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.As<CCustLabelLayout>()->LabelArea().Width(), 300);
        d.Click(IDOK);
    });
    CCustLabelLayout window;
    EXPECT_EQ(window.DoModal(), IDOK);
    // No face or size was picked, so OK must write back the stored Arial and 9.
    EXPECT_EQ(TextAt(Stored(), 15230), "Arial");
    EXPECT_EQ(Stored()[15219], 9);
}
}  // namespace
