/*
 * Tests PrintReport by printing small tab-separated reports and checking the recorded pages: texts
 * with their boxes and fonts, ruled lines and inked pixels. The fixture registers a printer by
 * name, a test driver answers the print dialog with that name or with a PDF path, and the finished
 * documents are read back under the same name. Expected positions are built from font measures
 * that the fixture takes itself, so they follow the installed font rather than fixed pixel counts.
 * PDF output is checked through the command line tools pdfinfo and pdftotext.
 */
#include "reportview/reportprinter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/dc.h"
#include "platform/printer.h"
#include "platform/testdriver.h"
#include "platform/text.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"

namespace {
// Given to the test driver as its failure callback. ADD_FAILURE marks the test as failed but lets
// it run on.
void Fail(const std::string& message) { ADD_FAILURE() << message; }

const char* const kPrinter = "Page printer 300 dpi";

// GoogleTest builds a new fixture object for each test, so a test may change Widths without
// affecting the others.
class ReportPrinterTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Head and GlobalSettings are globals that outlive a test, so they are put back to their
        // defaults here, after the base class has done its own set-up.
        Head = CHead();
        GlobalSettings = CGlobalSettings();
        // Must be the font that Height and ZeroWidth create, or the measured line heights and
        // column widths would not match the printed ones.
        SetFieldText(LocalSet.ReportFont, "Arial");
        // A4 at 300 dpi, all of it printable.
        AddPagePrinter(kPrinter, 2480, 3508, 300);
    }

    // Prints on the page printer and gives the one document it made.
    CPrintedDocument Print(std::string header, std::string body, const std::string& title, bool landscape = false) {
        // The header and body come in by value because PrintReport strips the carriage returns
        // from the strings it is given; callers can then pass literals. The driver has to exist
        // before PrintReport opens its dialog.
        CTestDriver driver(Fail);
        driver.OnPrintDialog([](CPrintDialog&) { return std::string(kPrinter); });
        PrintReport(header, body, Widths, Alignments, title, landscape);
        const auto documents = PrintedDocuments(kPrinter);
        if (documents.empty()) return {};
        // The printer keeps the documents of earlier calls, so a test that prints several times
        // gets its newest one here. If nothing was printed, the result is a document without
        // pages.
        return documents.back();
    }

    // The report font's and header font's measures, as the printer makes them at 300 dpi.
    static int Height(const std::string& text, int points, int weight) {
        CDC dc;
        CFont font;
        // A negative height asks for the character height without internal leading. MulDiv rounds
        // to nearest: 8 points give 8 * 300 / 72 = 33.3, so 33, and 9 points give 38.
        font.CreateFont(-MulDiv(points, 300, 72), 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, 0,
                        PROOF_QUALITY, FIXED_PITCH, "Arial");
        dc.SelectObject(&font);
        return dc.GetTextExtent(text).cy;
    }
    static int ZeroWidth() {
        CDC dc;
        CFont font;
        // The same 9-point bold font that Height makes for Report. Header cells are laid out with
        // this width too, although their text is drawn in the smaller header font.
        font.CreateFont(-38, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, 0, PROOF_QUALITY, FIXED_PITCH,
                        "Arial");
        dc.SelectObject(&font);
        return dc.GetTextExtent("0").cx;
    }

    // Compares the whole text and gives the first match, or null. The pointer points into the
    // page, so it is good only as long as the document it came from is neither destroyed nor
    // assigned to.
    static const CPrintedText* FindText(const CPrintedPage& page, const std::string& text) {
        for (const auto& t : page.Texts)
            if (t.Text == text) return &t;
        return nullptr;
    }
    // The body lines' rules: every line but the one under the header.
    static std::vector<CPrintedLine> BodyRules(const CPrintedPage& page) {
        // Takes for granted that the page has a header, whose rule is drawn first. The min keeps
        // the start within the vector when a page has no lines at all.
        return std::vector<CPrintedLine>(page.Lines.begin() + std::min<size_t>(1, page.Lines.size()), page.Lines.end());
    }

    // Column widths counted in widths of "0": the first column is 20 zeros wide, the others 8.
    uint8_t Widths[kReportColumns] = {20, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    // A 2 sets the column to the right, seen as DT_RIGHT in the recorded format.
    uint8_t Alignments[kReportColumns] = {0, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    // These three are measured while the fixture is constructed, before SetUp registers the
    // printer; they need only the default device context and a font height in pixels.
    const int Report = Height("H", 9, FW_BOLD);
    const int HeaderLine = Height("H", 8, FW_SEMIBOLD);
    // The top of the first thing printed on a page lies four report lines down, whether that is
    // the title or, without one, the header.
    const int FirstLine = 4 * Height("HEIGHT", 9, FW_BOLD);
};

// Runs a command and gives what it wrote.
std::string RunTool(const std::string& command, const std::string& output) {
    // Standard output and errors both go to the file. A tool that is missing or fails gives a
    // "failed:" text, so the searches for expected words in the result fail and show the command.
    if (std::system((command + " > '" + output + "' 2>&1").c_str()) != 0) return "failed: " + command;
    return ReadText(output);
}
}  // namespace

TEST_F(ReportPrinterTest, PageModelAt300Dpi) {
    const auto doc = Print("Vare\tAntal\r\n", "A\t1\r\nB\t22\r\n", "Butik\r\nSalg");
    ASSERT_EQ(doc.Pages.size(), 1u);
    EXPECT_EQ(doc.Name, "Report");
    const CPrintedPage& page = doc.Pages[0];

    // The title block: from the left margin (100 units of 2.5) to unit 900, wrapped, in the bold
    // report font of 9 points (37.5 device units, rounded).
    const CPrintedText& title = page.Texts.at(0);
    // The title reaches the printer with its carriage return, unlike the header and body.
    EXPECT_EQ(title.Text, "Butik\r\nSalg");
    EXPECT_EQ(CRect(title.Box).left, 250);
    EXPECT_EQ(title.Box.right, 2250);
    EXPECT_EQ(title.Box.top, FirstLine);
    EXPECT_TRUE(title.Format & DT_WORDBREAK);
    EXPECT_EQ(title.FontHeight, -38);
    EXPECT_EQ(title.FontWeight, FW_BOLD);

    // The header row under the title's two lines, in the 8-point header font; columns are
    // widths of "0" apart by 10 units.
    const CPrintedText* vare = FindText(page, "Vare");
    const CPrintedText* antal = FindText(page, "Antal");
    ASSERT_TRUE(vare && antal);
    const int zero = ZeroWidth();
    EXPECT_EQ(vare->Box.top, FirstLine + 2 * Report);
    EXPECT_EQ(vare->Box.left, 250);
    EXPECT_EQ(vare->Box.right, 250 + 20 * zero);
    EXPECT_EQ(antal->Box.left, vare->Box.right + 25);
    EXPECT_EQ(antal->Box.right, antal->Box.left + 8 * zero);
    EXPECT_TRUE(antal->Format & DT_RIGHT);
    EXPECT_EQ(vare->FontHeight, -33);
    EXPECT_EQ(vare->FontWeight, FW_SEMIBOLD);

    // The rule 1.05 header lines down, to the last header column's right edge; the body half a
    // line below it, each line 1.25 lines after the one before.
    ASSERT_EQ(page.Lines.size(), 1u);
    // The cast drops the fraction, as the expected positions below do too: a header line of 37
    // gives 38.85, so the rule lies 38 below the header's top. Rounding here instead could put the
    // test one unit off.
    const int rule = vare->Box.top + static_cast<int>(1.05 * HeaderLine);
    EXPECT_EQ(page.Lines[0].From.x, 250);
    EXPECT_EQ(page.Lines[0].From.y, rule);
    EXPECT_EQ(page.Lines[0].To.x, antal->Box.right);
    EXPECT_EQ(page.Lines[0].To.y, rule);
    const CPrintedText* a = FindText(page, "A");
    const CPrintedText* b = FindText(page, "B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Box.top, rule + static_cast<int>(0.5 * HeaderLine));
    EXPECT_EQ(b->Box.top, a->Box.top + static_cast<int>(1.25 * Report));
    EXPECT_EQ(a->FontHeight, -38);
    EXPECT_TRUE(a->Format & DT_SINGLELINE);
}

TEST_F(ReportPrinterTest, EmptyPartsPrintNothingOfTheirOwn) {
    struct Case {
        const char* name;
        const char* header;
        const char* body;
        const char* title;
        std::vector<std::string> texts;  // the texts drawn, page number left out
        size_t lines;
        int firstTop;  // -1: not checked
    };
    const Case cases[] = {
        {"no title", "Vare\r\n", "A\r\n", "", {"Vare", "A"}, 1, 0},
        {"no header", "", "A\r\n", "Butik", {"Butik", "A"}, 0, -1},
        {"no body", "Vare\r\n", "", "Butik", {"Butik", "Vare"}, 1, -1},
    };
    for (const Case& c : cases) {
        const auto doc = Print(c.header, c.body, c.title);
        ASSERT_EQ(doc.Pages.size(), 1u) << c.name;
        const CPrintedPage& page = doc.Pages[0];
        std::vector<std::string> texts;
        for (const auto& t : page.Texts)
            if (t.Text.rfind("Page ", 0) != 0) texts.push_back(t.Text);
        // Compares the order as well as the texts: title, header, body.
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(page.Lines.size(), c.lines) << c.name;
        // The value in firstTop only switches this check on; the expected top is FirstLine,
        // showing that a missing title leaves no gap.
        if (c.firstTop >= 0) { EXPECT_EQ(page.Texts.at(0).Box.top, FirstLine) << c.name; }
    }
    // Without a header the body follows the title directly.
    const auto doc = Print("", "A\r\n", "Butik");
    EXPECT_EQ(FindText(doc.Pages.at(0), "A")->Box.top, FirstLine + Report);
}

TEST_F(ReportPrinterTest, RulesAndTotalsLines) {
    // Rules over columns 2 and 3 only, at the top of their line.
    auto doc = Print("Vare\tAntal\tPris\r\n", "A\t1\t2\r\n\t__\t__\n", "");
    const CPrintedPage& page = doc.Pages.at(0);
    const CPrintedText* a = FindText(page, "A");
    const CPrintedText* antal = FindText(page, "Antal");
    const CPrintedText* pris = FindText(page, "Pris");
    ASSERT_TRUE(a && antal && pris);
    const auto rules = BodyRules(page);
    ASSERT_EQ(rules.size(), 2u);
    const int top = a->Box.top + static_cast<int>(1.25 * Report);
    EXPECT_EQ(rules[0].From.x, antal->Box.left);
    EXPECT_EQ(rules[0].To.x, antal->Box.right);
    EXPECT_EQ(rules[1].From.x, pris->Box.left);
    EXPECT_EQ(rules[1].To.x, pris->Box.right);
    for (const auto& r : rules) EXPECT_EQ(r.From.y, top);
    for (const auto& r : rules) EXPECT_EQ(r.To.y, top);

    // The builders' rule line pulls the totals line up to a quarter line under the rules.
    doc = Print("Vare\tAntal\r\n", "A\t1\r\n\t__\t__\t__\t__\t__\t__\t__--\r\n\t10\r\n", "");
    const CPrintedPage& totals = doc.Pages.at(0);
    const auto totalRules = BodyRules(totals);
    ASSERT_EQ(totalRules.size(), 7u);
    const CPrintedText* ten = FindText(totals, "10");
    ASSERT_TRUE(ten);
    // The line step is made as usual and then a full line is taken back. With a line of 40 that is
    // 50 - 40, so the total starts 10 below the rules.
    EXPECT_EQ(ten->Box.top, totalRules[0].From.y + static_cast<int>(1.25 * Report) - Report);
}

TEST_F(ReportPrinterTest, TokensOnlyAtTheStartOfACell) {
    // Makes the first column too narrow for the heading, so that its box can be told from an
    // ordinary cell's.
    Widths[0] = 3;
    const auto doc = Print("Vare\tAntal\r\n",
                           "<ln>Payments during period</ln>\r\na__\tx--\r\nSalt & Peber\t1\r\n<ln>Open\r\n", "");
    const CPrintedPage& page = doc.Pages.at(0);
    // The heading runs from the left margin to the printable right edge, past column 1.
    const CPrintedText* heading = FindText(page, "Payments during period");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->Box.left, 250);
    EXPECT_EQ(heading->Box.right, 2480);
    // Underscores and dashes after other characters, and an unclosed heading tag, are text.
    EXPECT_TRUE(FindText(page, "a__"));
    EXPECT_TRUE(FindText(page, "x--"));
    EXPECT_TRUE(FindText(page, "<ln>Open"));
    EXPECT_EQ(BodyRules(page).size(), 0u);
    const CPrintedText* salt = FindText(page, "Salt & Peber");
    ASSERT_TRUE(salt);
    // Without DT_NOPREFIX, DrawText would take the ampersand as a mark for underlining the next
    // character and not print it.
    EXPECT_TRUE(salt->Format & DT_NOPREFIX);
}

TEST_F(ReportPrinterTest, ALongCellIsCutAtItsColumn) {
    Widths[0] = 4;
    const auto doc = Print("", "WWWWWWWWWWWWWWWWWWWW\r\n", "");
    const CPrintedPage& page = doc.Pages.at(0);
    const CPrintedText* cell = FindText(page, "WWWWWWWWWWWWWWWWWWWW");
    ASSERT_TRUE(cell);
    // The recorded text holds the whole string even when it is clipped, so the cut can be seen
    // only in the pixels of the cell's line.
    auto inked = [&](int from, int to) {
        for (int y = cell->Box.top; y < cell->Box.top + Report; ++y)
            for (int x = from; x < to; ++x)
                if (page.Inked(x, y)) return true;
        return false;
    };
    // Ink must be found inside the column first; otherwise the next check would also pass on a
    // blank page.
    EXPECT_TRUE(inked(cell->Box.left, cell->Box.right));
    EXPECT_FALSE(inked(cell->Box.right, 2480));
    EXPECT_TRUE(cell->Format & DT_SINGLELINE);
}

TEST_F(ReportPrinterTest, PageTokenStartsANewPageWithTitleAndHeader) {
    const auto doc = Print("Vare\tAntal\r\n", "A\t1\r\n<page>\r\nB\t2\r\n", "Butik\r\nSalg");
    ASSERT_EQ(doc.Pages.size(), 2u);
    for (const CPrintedPage& page : doc.Pages) {
        EXPECT_TRUE(FindText(page, "Butik\r\nSalg"));
        EXPECT_TRUE(FindText(page, "Vare"));
    }
    // B takes the first body line of page 2: the line break after the token prints no line.
    const CPrintedText* a = FindText(doc.Pages[0], "A");
    const CPrintedText* b = FindText(doc.Pages[1], "B");
    ASSERT_TRUE(a && b);
    // Equal tops also show that the repeated title and header take the same room on both pages.
    EXPECT_EQ(a->Box.top, b->Box.top);
    EXPECT_FALSE(FindText(doc.Pages[0], "B"));
    EXPECT_TRUE(FindText(doc.Pages[0], "Page 1"));
    EXPECT_TRUE(FindText(doc.Pages[1], "Page 2"));
}

TEST_F(ReportPrinterTest, AFullPageGoesOnOnTheNext) {
    std::string body;
    // Enough for more than one page: even with lines only 38 high, 200 steps of 47 make 9400
    // against a page height of 3508.
    for (int i = 0; i < 200; ++i) body += "Line " + std::to_string(i) + "\t" + std::to_string(i) + "\r\n";
    const auto doc = Print("Vare\tAntal\r\n", body, "Butik");
    ASSERT_GE(doc.Pages.size(), 2u);
    int printed = 0;
    for (const CPrintedPage& page : doc.Pages) {
        int lastTop = 0;
        for (const auto& t : page.Texts)
            if (t.Text.rfind("Line ", 0) == 0) {
                ++printed;
                lastTop = t.Box.top;
            }
        // A page ends when the next line would start within 4 lines of the bottom.
        EXPECT_LT(lastTop, 3508 - 4 * Report);
    }
    // Catches a line that is lost or printed twice at a page break.
    EXPECT_EQ(printed, 200);
}

TEST_F(ReportPrinterTest, ATitleThatFillsThePageStillLetsTheJobEnd) {
    std::string title;
    // A hundred lines of at least 38 are taller than the 3508 of the page, so no room is left for
    // the body.
    for (int i = 0; i < 100; ++i) title += "Heading line\r\n";
    const auto doc = Print("Vare\r\n", "A\r\nB\r\nC\r\n", title);
    // One body line is printed per page even when there is no room, so three lines take three
    // pages. Without that progress the job would go on adding title pages.
    ASSERT_EQ(doc.Pages.size(), 3u);
    EXPECT_TRUE(FindText(doc.Pages[0], "A"));
    EXPECT_TRUE(FindText(doc.Pages[2], "C"));
}

TEST_F(ReportPrinterTest, CellsPastTheTenthAreNotPrinted) {
    std::string body;
    for (int i = 1; i <= 12; ++i) body += "c" + std::to_string(i) + (i < 12 ? "\t" : "\r\n");
    const auto doc = Print("", body, "");
    const CPrintedPage& page = doc.Pages.at(0);
    EXPECT_TRUE(FindText(page, "c10"));
    // The match is on the whole text, so "c1" cannot stand in for "c11".
    EXPECT_FALSE(FindText(page, "c11"));
    EXPECT_FALSE(FindText(page, "c12"));
}

TEST_F(ReportPrinterTest, CancelLeavesEverythingAndPrintingDropsTheCrs) {
    // Calls PrintReport directly, since the Print helper works on copies and would hide changes to
    // the strings. Both runs share them, so the cancelled run has to come first, while the
    // carriage returns are still there.
    std::string header = "Vare\tAntal\r\n", body = "A\t1\r\n";
    {
        CTestDriver driver(Fail);
        // An empty printer name stands for the user cancelling the dialog.
        driver.OnPrintDialog([](CPrintDialog&) { return std::string(); });
        PrintReport(header, body, Widths, Alignments, "Butik\r\nSalg", false);
    }
    EXPECT_TRUE(PrintedDocuments(kPrinter).empty());
    EXPECT_EQ(header, "Vare\tAntal\r\n");
    EXPECT_EQ(body, "A\t1\r\n");
    {
        CTestDriver driver(Fail);
        driver.OnPrintDialog([](CPrintDialog&) { return std::string(kPrinter); });
        PrintReport(header, body, Widths, Alignments, "Butik\r\nSalg", false);
    }
    // One document after two calls: the cancelled run left none behind.
    EXPECT_EQ(PrintedDocuments(kPrinter).size(), 1u);
    EXPECT_EQ(header, "Vare\tAntal\n");
    EXPECT_EQ(body, "A\t1\n");
}

TEST_F(ReportPrinterTest, ADocumentThatCannotStartIsReported) {
    // The folder is not there, so the PDF file cannot be created and the job fails at its start.
    // The message must name the chosen output exactly.
    const std::string pdf = Root + "no-such-folder/report.pdf";
    std::string header = "Vare\r\n", body = "A\r\n";
    CTestDriver driver(Fail);
    driver.OnPrintDialog([&](CPrintDialog&) { return pdf; });
    driver.ExpectMessageBox("The report could not be printed on \"" + pdf + "\".", IDOK);
    PrintReport(header, body, Widths, Alignments, "Butik", false);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(ReportPrinterTest, TwoPagesToPdf) {
    const std::string pdf = Root + "report.pdf";
    std::string header = "Vare\tAntal\r\n", body = "A\t1\r\n<page>\r\nB\t2\r\n";
    {
        CTestDriver driver(Fail);
        driver.OnPrintDialog([&](CPrintDialog&) { return pdf; });
        PrintReport(header, body, Widths, Alignments, "Butik\r\nSalg", false);
    }
    // The blanks in the search text are pdfinfo's own column padding and must match exactly.
    EXPECT_NE(RunTool("pdfinfo '" + pdf + "'", Root + "info.txt").find("Pages:           2"), std::string::npos);
    for (int page = 1; page <= 2; ++page) {
        const std::string n = std::to_string(page);
        // The same first and last page number limits the text to one page, and the final dash
        // sends it to standard output, which RunTool puts in the file.
        const std::string text = RunTool("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' -", Root + "page.txt");
        for (const char* word : {"Butik", "Salg", "Vare", "Antal"}) EXPECT_NE(text.find(word), std::string::npos) << word;
        // The blanks after the letter pick out the body cell in the laid-out text; a lone "A"
        // would also be found in "Antal".
        EXPECT_NE(text.find(page == 1 ? "A    " : "B    "), std::string::npos) << text;
        EXPECT_EQ(text.find(page == 1 ? "B    " : "A    "), std::string::npos) << text;
    }
}

TEST_F(ReportPrinterTest, LandscapeTurnsThePage) {
    const auto doc = Print("Vare\r\n", "A\r\n", "Butik", true);
    ASSERT_EQ(doc.Pages.size(), 1u);
    EXPECT_EQ(doc.Pages[0].Width, 3508);
    EXPECT_EQ(doc.Pages[0].Height, 2480);
    // The 992 units span the long side.
    EXPECT_EQ(doc.Pages[0].Texts.at(0).Box.left, static_cast<int>(100 * 3508 / 992.0));
    EXPECT_EQ(doc.Pages[0].Texts.at(0).Box.right, static_cast<int>(900 * 3508 / 992.0));

    const std::string pdf = Root + "landscape.pdf";
    std::string header = "Vare\r\n", body = "A\r\n";
    {
        CTestDriver driver(Fail);
        driver.OnPrintDialog([&](CPrintDialog&) { return pdf; });
        PrintReport(header, body, Widths, Alignments, "Butik", true);
    }
    const std::string info = RunTool("pdfinfo '" + pdf + "'", Root + "info.txt");
    const size_t size = info.find("Page size:");
    ASSERT_NE(size, std::string::npos) << info;
    double width = 0, height = 0;
    // A blank in the sscanf format matches a run of blanks, so pdfinfo's padding does not matter
    // here. The result 2 means that both sizes were read.
    ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height), 2);
    EXPECT_GT(width, height);
}

TEST_F(ReportPrinterTest, SampleReportPage) {
    Widths[0] = 24;
    // Puts a heading, a text with an ampersand, rules and a totals line on one page. The empty
    // third cell in the totals line keeps 66.00 in the Total column.
    const auto doc = Print("Product\tQty\tPrice\tTotal\r\n",
                           "<ln>Payments during period</ln>\r\n"
                           "Coffee beans 1 kg\t3\t12.50\t37.50\r\n"
                           "Salt & Peber\t10\t1.25\t12.50\r\n"
                           "Tea, green, loose leaf, organic, large tin\t2\t8.00\t16.00\r\n"
                           "\t__\t__\t__--\r\n"
                           "Total\t15\t\t66.00\r\n",
                           "Main Street Shop\r\nSales by product 01/12/2026 - 31/12/2026");
    ASSERT_EQ(doc.Pages.size(), 1u);
    // Written to the working directory and not under Root. The test checks that the picture is
    // saved, not what it shows.
    const std::string png = std::filesystem::absolute("report_page1.png").string();
    EXPECT_TRUE(doc.Pages[0].SavePng(png));
    EXPECT_TRUE(std::filesystem::exists(png));
}
