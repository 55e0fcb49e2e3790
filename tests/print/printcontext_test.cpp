/*
 * Checks the print code by what it leaves on the device. A test opens a roll, sets the line height
 * and position in the global PrintContext, prints, ends the roll and compares the text that came
 * out. Dots turn into rows at 24 to a row, so a line height of 24 puts lines on neighbouring rows.
 * Wrapping takes its width from LocalSet and the roll size comes from Head, so both must be set
 * before the call that uses them. The tests of plain texts need no roll.
 */
#include "print/printcontext.h"

#include "print/printerslots.h"
#include "print_support.h"
#include "tender/datestamp.h"
#include "terms/termtable.h"

namespace {
// The literal is split because a hex escape swallows the hex digits after it: an E right behind 1b
// would join the escape. ESC E 1 switches bold on in ESC/POS.
const std::string kBold("\x1b" "E\x01", 3);

TEST(PrintContext, StartsWithItsInitialValues) {
    CPrintContext context;
    EXPECT_EQ(context.PrinterBit, 0);
    EXPECT_EQ(context.Style, 0);
    EXPECT_EQ(context.ItemFilter, 0);
    EXPECT_EQ(context.Spare, 1);
    EXPECT_EQ(context.FontSize, 9);
    EXPECT_EQ(context.DrawerPending, 0);
    EXPECT_EQ(context.PageStartLine, 0);
    EXPECT_EQ(context.LineHeight, 1);
    EXPECT_EQ(context.XScale, 1.0);
    EXPECT_EQ(context.YScale, 1.0);
    EXPECT_STREQ(context.FontFace, "");
    EXPECT_EQ(context.Dc.GetSafeHdc(), nullptr);
}

TEST_F(PrintTest, AFullPageEndsWithABlankAndTheLineGoesOnTheNextPage) {
    StartRoll();
    PrintContext.ClipBox.bottom = 3000;
    PrintContext.LineHeight = 50;
    // A line of 50 would end at 2950, still above the bottom of 3000, yet the page already counts
    // as full. Y then restarts at 0 and ends one line height down, at 50.
    PrintContext.Y = 2900;
    PrintContext.PrintLine("next");
    EXPECT_EQ(PrintContext.Y, 50);
    EndRoll();
    // Row 2900 / 24 = 120 holds the blank; the new page starts with the line.
    EXPECT_EQ(Printed(), std::string(120, '\n') + " \nnext\n");
}

TEST_F(PrintTest, PrintLineDropsEscapesAndPrintTextKeepsThem) {
    StartRoll();
    PrintContext.LineHeight = 24;
    PrintContext.PrintLine("A\x1b" "B");
    PrintContext.PrintText("C\x1b" "D", false);
    // An empty text still takes a row, while the line feed that closes "F" adds none.
    PrintContext.PrintText("", false);
    PrintContext.PrintText("E\r\nF\n", false);
    EndRoll();
    EXPECT_EQ(Printed(), "AB\nC\x1b" "D\n\nE\nF\n");
}

struct WrapCase {
    int width;
    const char* text;
    const char* wrapped;
};
// At width 20 the 25 letters break after 10, leaving 15. A break at a hyphen drops the hyphen: 11
// letters and the hyphen just fill width 12. CR LF becomes one blank, and an empty text gives no
// line at all.
const WrapCase kWraps[] = {
    {20, "The quick brown fox jumps over the lazy dog", "The quick brown fox\njumps over the lazy\ndog\n"},
    {20, "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJ\nKLMNOPQRSTUVWXY\n"},
    {12, "ABCDEFGHIJK-LMNOP", "ABCDEFGHIJK\nLMNOP\n"},
    {8, "ABCDEFGHIJKL", "ABCDEFGH\nIJKL\n"},  // below 10 a word splits at the width
    {20, "", ""},
    {20, "two\r\nlines", "two lines\n"},
};

TEST_F(PrintTest, WrappingBreaksAtBlanksAndHyphensAndSplitsLongWords) {
    for (const auto& c : kWraps) {
        LocalSet.LineWidth = static_cast<uint8_t>(c.width);
        EXPECT_EQ(WrapText(c.text), c.wrapped) << c.text;
    }
    LocalSet.LineWidth = 20;
    StartRoll();
    PrintContext.LineHeight = 24;
    PrintContext.PrintWrapped(kWraps[0].text, false);
    EndRoll();
    EXPECT_EQ(Printed(), kWraps[0].wrapped);
}

TEST_F(PrintTest, TheRollSetUpFitsCharactersToTheRoll) {
    Head.PaperRollWidth = 92;
    StartRoll();
    CFont font;
    PrintContext.SetUpRoll(font, 0);
    EXPECT_EQ(LocalSet.LineWidth, 48);  // trunc(92 x 203 / 32 / 12)
    EXPECT_EQ(PrintContext.LineHeight, 24);
    // The roll font is bold: its rows switch bold printing on.
    PrintContext.PrintLine("x");
    EndRoll();
    EXPECT_EQ(Printed(), kBold + "x\n");
}

TEST_F(PrintTest, CharsPerLineKeepsItsLastValueWithoutAPrinterAndFitsAByte) {
    LocalSet.LineWidth = 33;
    CFont none;
    PrintContext.SetUpRoll(none, 0);  // no device context: "W" has no width
    EXPECT_EQ(LocalSet.LineWidth, 33);

    // A wide roll and a tiny font give more characters than a byte holds. The count must stop at
    // 255; cut down to a byte, 300 would come out as 44.
    Head.PaperRollWidth = 255;
    PrintContext.FontSize = 1;
    StartRoll(Root + "roll.pdf");
    CFont tiny;
    PrintContext.SetUpRoll(tiny, 0);
    EXPECT_EQ(LocalSet.LineWidth, 255);
    EndRoll();
}

TEST_F(PrintTest, CentredLinesStandInTheMiddleOfTheRoll) {
    Head.PaperRollWidth = 92;
    StartRoll();
    PrintContext.LineHeight = 24;
    // 25 characters of 12 dots: 300 wide, x = trunc((583.625 - 300) / 2) = 141, column 11.
    PrintContext.PrintText(std::string(25, 'c'), true);
    PrintContext.PrintWrapped(std::string(25, 'w'), true);
    EndRoll();
    EXPECT_EQ(Printed(), std::string(11, ' ') + std::string(25, 'c') + "\n" + std::string(11, ' ') +
                             std::string(25, 'w') + "\n");
}

TEST_F(PrintTest, TheClosingFeedIsADotAndTheFeedLines) {
    // Two feeds give two rows, not three, because the dot shares its row with the first feed line.
    struct {
        int feeds;
        const char* printed;
    } cases[] = {{2, ". \n \n"}, {0, ".\n"}};
    for (const auto& c : cases) {
        // Device and PrintContext outlive a case, so the old output and position are cleared
        // before the next one.
        WriteText(Device, "");
        PrintContext.Y = 0;
        Head.LineFeedsAfterRoll = static_cast<uint8_t>(c.feeds);
        StartRoll();
        PrintContext.LineHeight = 24;
        PrintContext.FeedLines();
        EndRoll();
        // Detach takes the handle out of the wrapper, so it is deleted once and the next case
        // starts a fresh roll.
        DeletePrinterDC(PrintContext.Dc.Detach());
        EXPECT_EQ(Printed(), c.printed) << c.feeds;
    }
}

TEST_F(PrintTest, DrawerControlFontsKickTheDrawerInsteadOfPrinting) {
    StartRoll();
    CFont control;
    // The face name makes the difference: in this font "A" and "B" become the ESC p pulses for
    // drawer pins 0 and 1, and no text or line feed is printed.
    control.CreateFont(9, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 5, 5, 2, VARIABLE_PITCH, "FontControl");
    PrintContext.Dc.SelectObject(&control);
    PrintContext.Dc.TextOut(0, 0, "A");
    PrintContext.Dc.TextOut(0, 0, "B");
    EndRoll();
    EXPECT_EQ(Printed(), "\x1bp0<x\x1bp1<x");
}

TEST(PrintTexts, SellModeNamesAndDateStamps) {
    // Term numbers do not follow the mode numbers, mode 7 has a fixed English name, and a mode
    // without a name gives an empty text.
    EXPECT_EQ(SellModeName(0), TermTable.Term(7));
    EXPECT_EQ(SellModeName(10), TermTable.Term(6));
    EXPECT_EQ(SellModeName(6), TermTable.Term(149));
    EXPECT_EQ(SellModeName(7), "Link");
    EXPECT_EQ(SellModeName(9), TermTable.Term(118));
    EXPECT_EQ(SellModeName(11), "");
    EXPECT_EQ(CDateStamp(2026, 3, 4).Text(), "2026/03/04");
}

TEST(PrintTexts, HeaderTextsHoldTheChosenStoreLines) {
    CHead head;
    for (int n = 1; n <= 6; ++n) SetFieldText(head.StoreInfoLine(n), 50, "line " + std::to_string(n));
    head.StoreInfoOnReceipt = 0;
    EXPECT_EQ(head.ReceiptHeaderText(), "");
    head.StoreInfoOnReceipt = 0x05;
    EXPECT_EQ(head.ReceiptHeaderText(), "line 1\nline 3\n");
    EXPECT_EQ(head.ReportHeaderText(), "line 1\r\nline 3\r\n");
}
}  // namespace
