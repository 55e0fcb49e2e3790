// Printer pages: page printers with what their pages drew, turned pages, and line ends in text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dc.h"
#include "platform/printer.h"
#include "support/test_support.h"

namespace {

// Prints small documents through a printer device context and then examines the result. The order
// is the same throughout: attach the context, set the page's orientation if the test needs it,
// start the document, draw its pages, end it, and only then read it back. Page printers are read
// through PrintedDocuments, and each has a name of its own so that a test finds just its own
// documents. The PDF test reads a real file instead, with the pdfinfo tool.
std::string TempPath(const std::string& name) {
    return ProcessTempPath(name);
}

TEST(PagePrinter, PagesKeepTheirPicturesTextsAndLines) {
    AddPagePrinter("Pages A", 400, 600, 150);
    EXPECT_EQ(PrinterKindOf("Pages A"), PrinterKind::Pages);
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreatePrinterDC("Pages A")));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 150);
    CRect clip;
    dc.GetClipBox(&clip);
    // With no document begun, the clip box is the whole page in pixels, as given to
    // AddPagePrinter.
    EXPECT_EQ(clip, CRect(0, 0, 400, 600));
    CFont font;
    // A negative height asks for the height of the characters rather than of the whole line cell;
    // the page's record keeps the sign.
    font.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Arial");
    dc.SelectObject(&font);
    DOCINFO info;
    info.lpszDocName = "Two pages";
    ASSERT_GT(dc.StartDoc(&info), 0);
    for (int page = 0; page < 2; ++page) {
        dc.StartPage();
        CRect box(10, 10, 390, 590);
        dc.DrawText("Page text", &box, DT_SINGLELINE | DT_NOPREFIX);
        dc.MoveTo(10, 100);
        dc.LineTo(300, 100);
        dc.EndPage();
    }
    ASSERT_GT(dc.EndDoc(), 0);
    // Detach takes the handle out of the wrapper first, so dc no longer holds it when it is
    // deleted.
    DeletePrinterDC(dc.Detach());

    const auto docs = PrintedDocuments("Pages A");
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].Name, "Two pages");
    ASSERT_EQ(docs[0].Pages.size(), 2u);
    // The second page is the one examined: one text and one line there show that nothing of the
    // first page is carried over.
    const CPrintedPage& page = docs[0].Pages[1];
    ASSERT_EQ(page.Texts.size(), 1u);
    EXPECT_EQ(page.Texts[0].Text, "Page text");
    EXPECT_EQ(page.Texts[0].Box, CRect(10, 10, 390, 590));
    EXPECT_EQ(page.Texts[0].FontHeight, -20);
    EXPECT_EQ(page.Texts[0].FontWeight, FW_BOLD);
    ASSERT_EQ(page.Lines.size(), 1u);
    EXPECT_EQ(page.Lines[0].From.x, 10);
    EXPECT_EQ(page.Lines[0].To.x, 300);
    // The line runs from x 10 to 300 at y 100, so 150 lies on it and 350 is past its end.
    EXPECT_TRUE(page.Inked(150, 100));
    EXPECT_FALSE(page.Inked(350, 100));
    const std::string png = TempPath("page-printer.png");
    EXPECT_TRUE(page.SavePng(png));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    std::filesystem::remove(png);
}

TEST(PagePrinter, TheOrientationTurnsThePageBeforeADocument) {
    AddPagePrinter("Pages B", 400, 600, 150);
    CPrintDialog dialog(FALSE, PD_RETURNDEFAULT | PD_RETURNDC);
    // The default has to be set before GetDefaults, which takes the default printer without
    // showing a dialog.
    SetStartupDefaultPrinter("Pages B");
    ASSERT_TRUE(dialog.GetDefaults());
    CDC dc;
    ASSERT_TRUE(dc.Attach(dialog.TakePrinterDC()));
    auto* settings = static_cast<DEVMODE*>(GlobalLock(dialog.m_pd.hDevMode));
    ASSERT_NE(settings, nullptr);
    settings->dmOrientation = DMORIENT_LANDSCAPE;
    EXPECT_TRUE(dc.ResetDC(settings));
    GlobalUnlock(dialog.m_pd.hDevMode);
    CRect clip;
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(0, 0, 600, 400));
    // Inside a document the page stays as it is.
    DOCINFO info;
    ASSERT_GT(dc.StartDoc(&info), 0);
    settings->dmOrientation = DMORIENT_PORTRAIT;
    EXPECT_FALSE(dc.ResetDC(settings));
    dc.StartPage();
    dc.EndPage();
    dc.EndDoc();
    ASSERT_EQ(PrintedDocuments("Pages B").size(), 1u);
    // Still 600 wide, not 400: the refused ResetDC left the page lying on its side.
    EXPECT_EQ(PrintedDocuments("Pages B")[0].Pages.at(0).Width, 600);
    DeletePrinterDC(dc.Detach());
    SetStartupDefaultPrinter("");
}

TEST(PagePrinter, ALandscapePdfHasWidePages) {
    const std::string pdf = TempPath("landscape.pdf");
    CDC dc;
    // A file path in place of a printer's name makes the context print to that PDF file.
    ASSERT_TRUE(dc.Attach(CreatePrinterDC(pdf)));
    CRect upright;
    dc.GetClipBox(&upright);
    DEVMODE settings;
    settings.dmOrientation = DMORIENT_LANDSCAPE;
    ASSERT_TRUE(dc.ResetDC(&settings));
    CRect turned;
    dc.GetClipBox(&turned);
    // The turned page is compared with its own height and with the upright width, so the test
    // assumes no particular paper size.
    EXPECT_GT(turned.Width(), turned.Height());
    EXPECT_GT(turned.Width(), upright.Width());
    DOCINFO info;
    ASSERT_GT(dc.StartDoc(&info), 0);
    dc.StartPage();
    dc.EndPage();
    ASSERT_GT(dc.EndDoc(), 0);
    DeletePrinterDC(dc.Detach());
    const std::string out = TempPath("landscape.txt");
    // std::system gives back only a status, so the tool's output goes to a file that is read
    // afterwards; without pdfinfo installed the test fails here.
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + out + "'").c_str()), 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::string shown = text.str();
    const size_t at = shown.find("Page size:");
    ASSERT_NE(at, std::string::npos);
    double width = 0, height = 0;
    // A space in the format matches any run of blanks, so the tool's column padding does no harm;
    // a result of 2 means both numbers were read.
    ASSERT_EQ(std::sscanf(shown.c_str() + at, "Page size: %lf x %lf", &width, &height), 2);
    EXPECT_GT(width, height);
    std::filesystem::remove(pdf);
    std::filesystem::remove(out);
}

TEST(PagePrinter, LineEndsBreakAWrappedText) {
    AddPagePrinter("Pages C", 200, 200, 96);
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreatePrinterDC("Pages C")));
    CFont font;
    font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, DEFAULT_PITCH, "Arial");
    dc.SelectObject(&font);
    // Measured after the font is selected, as the expected height below is three of these lines.
    const int line = dc.GetTextExtent("H").cy;
    DOCINFO info;
    ASSERT_GT(dc.StartDoc(&info), 0);
    // CR LF, CR and LF each end a line, and draw as LF does.
    for (const char* text : {"One\nTwo\nThree", "One\r\nTwo\rThree"}) {
        dc.StartPage();
        CRect box(0, 0, 200, 200);
        // The words would fit side by side in 200 pixels, so a height of three lines can come only
        // from the line ends.
        EXPECT_EQ(dc.DrawText(text, &box, DT_WORDBREAK | DT_NOPREFIX), 3 * line) << text;
        dc.EndPage();
    }
    dc.EndDoc();
    DeletePrinterDC(dc.Detach());
    const auto pages = PrintedDocuments("Pages C").at(0).Pages;
    ASSERT_EQ(pages.size(), 2u);
    int differ = 0;
    // Every pixel of the two pages is compared, each difference adding one, so a stray mark drawn
    // for a CR would show even where the heights agree.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) differ += pages[0].Inked(x, y) != pages[1].Inked(x, y);
    EXPECT_EQ(differ, 0);
}

}  // namespace
