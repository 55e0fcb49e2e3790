// Texts in a barcode font drawn as Code 39 symbols that a scanner reads back.
#include <gtest/gtest.h>

#include <string>

#include "platform/barcode.h"
#include "platform/dc.h"
#include "platform/printer.h"
#include "support/barcode_scan.h"
#include "support/test_support.h"

namespace {

std::string Bits(const std::vector<uint8_t>& modules) {
    std::string bits;
    for (uint8_t m : modules) bits += m ? '1' : '0';
    return bits;
}

// "*" is narrow bar, wide space, narrow bar, narrow space, wide bar, narrow space, wide bar,
// narrow space, narrow bar.
constexpr const char* kStartStop = "100101101101";

TEST(Code39, SymbolsAreStartDataAndStopWithNarrowGaps) {
    EXPECT_EQ(Bits(Code39Modules("4")), std::string(kStartStop) + "0" + "101001101011" + "0" + kStartStop);
    // 13 modules a character with its gap, less the last gap.
    EXPECT_EQ(Code39Modules("41").size(), 4u * 13 - 1);
    EXPECT_EQ(Code39Modules("abc"), Code39Modules("ABC"));  // lookups ignore case
    const std::string longest(kCode39MaxData, '7');
    EXPECT_FALSE(Code39Modules(longest).empty());
    for (const std::string& refused : {std::string(), longest + "7", std::string("12*3"), std::string("\xe6")})
        EXPECT_TRUE(Code39Modules(refused).empty()) << refused;
}

class BarcodeDrawing : public DataFolderTest {
protected:
    // A page printer of 1,000 x 400 units at 300 dpi: a narrow bar is 3 units.
    void SetUp() override {
        DataFolderTest::SetUp();
        AddPagePrinter("labels", 1000, 400, 300);
        ASSERT_TRUE(Dc.Attach(CreatePrinterDC("labels")));
        DOCINFO info;
        info.lpszDocName = "Labels";
        ASSERT_GT(Dc.StartDoc(&info), 0);
        Dc.StartPage();
        Barcode.CreateFont(-MulDiv(24, 300, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        Barcode.SetBarcodeChar('*');
        Dc.SelectObject(&Barcode);
    }
    void TearDown() override {
        DeletePrinterDC(Dc.Detach());
        DataFolderTest::TearDown();
    }
    CPrintedPage EndPage() {
        Dc.EndPage();
        Dc.EndDoc();
        return PrintedDocuments("labels").back().Pages.at(0);
    }
    CDC Dc;
    CFont Barcode;
};

TEST_F(BarcodeDrawing, ASymbolMeasuresAndDrawsItsBarsAndQuietZones) {
    // *41*: 51 modules and 20 of quiet zones, 3 units each; bars as high as the characters (100).
    EXPECT_EQ(Dc.GetTextExtent("*41*"), CSize(213, 100));
    // Other texts stay text, as high as the font's bars.
    EXPECT_EQ(Dc.GetTextExtent("41").cy, 100);
    Dc.TextOut(10, 20, "*41*");
    const CPrintedPage page = EndPage();
    EXPECT_FALSE(page.Inked(39, 50));  // the quiet zone
    EXPECT_TRUE(page.Inked(40, 20));   // the first bar, 10 + 30
    EXPECT_TRUE(page.Inked(42, 119));
    EXPECT_FALSE(page.Inked(43, 50));  // its wide space
    EXPECT_FALSE(page.Inked(40, 120));
}

TEST_F(BarcodeDrawing, InAFieldTheSymbolFollowsTheAlignmentAndNarrowsToFit) {
    CRect right(0, 0, 1000, 200);
    Dc.DrawText("*41*", &right, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Too narrow for modules of 3: of 2 it is 142 wide, centred in 150.
    CRect narrow(0, 250, 150, 400);
    Dc.DrawText("*41*", &narrow, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const CPrintedPage page = EndPage();
    // Right: the last bar ends 30 before the edge; centred vertically, rows 50-149.
    EXPECT_TRUE(page.Inked(969, 50));
    EXPECT_FALSE(page.Inked(970, 100));
    EXPECT_FALSE(page.Inked(969, 49));
    EXPECT_TRUE(page.Inked(969, 149));
    // Narrowed: from x 4, the first bar at 4 + 20, two units wide.
    EXPECT_TRUE(page.Inked(24, 300));
    EXPECT_TRUE(page.Inked(25, 300));
    EXPECT_FALSE(page.Inked(26, 300));
    ASSERT_EQ(page.Texts.size(), 2u);
    EXPECT_EQ(page.Texts[0].Text, "*41*");
}

TEST_F(BarcodeDrawing, TextsThatMakeNoSymbolArePrintedAsText) {
    for (const char* text : {"41", "*4?1*", "*41", "**"}) {
        CRect box(0, 0, 1000, 400);
        Dc.DrawText(text, &box, DT_SINGLELINE | DT_NOPREFIX);
    }
    Barcode.SetBarcodeChar(0);
    Dc.SelectObject(&Barcode);
    EXPECT_EQ(Dc.GetTextExtent("*41*").cy, Dc.GetTextExtent("41").cy);
    const CPrintedPage page = EndPage();
    EXPECT_EQ(page.Texts.size(), 4u);
}

TEST_F(BarcodeDrawing, AScannerReadsTheSymbol) {
    if (!BarcodeScannerInstalled()) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    Dc.TextOut(100, 100, "*5701234567899*");
    const std::string png = Root + "symbol.png";
    ASSERT_TRUE(EndPage().SavePng(png));
    EXPECT_EQ(ScanBarcodes(png), "CODE-39:5701234567899");
}

}  // namespace
