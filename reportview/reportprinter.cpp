/*
 * Prints a report on a printer the user picks, page by page, reading the mark-up in the body as it
 * draws. PrintReport owns the device context and the document; CReportJob holds fonts, geometry
 * and the current position, and must be prepared before its first page. Each page draws title and
 * header again and then takes body text until the page is full, returning the offset where the
 * next page goes on. The job has to end before the device context is deleted, because it gives the
 * old font back.
 */
#include "reportview/reportprinter.h"

#include <algorithm>
#include <mutex>

#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"

namespace {
// The printable width counts as this many units across.
constexpr double kPageUnits = 992.0;
// In page units: with a printable width of 4960 pixels a unit is 5 pixels, so the title box ends
// 4500 pixels from the left edge and the column gap is 50.
constexpr int kTitleRight = 900;
constexpr int kColumnGap = 10;

std::string PrintFailedText(const std::string& printer) {
    return "The report could not be printed on \"" + printer + "\".";
}

UINT AlignFormat(uint8_t alignment) {
    switch (alignment) {
    case kAlignCentre: return DT_CENTER;
    case kAlignRight: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

// Compares the whole cell. As PrintBody asks after each added character, a token is found the
// moment the cell consists of it, and so only at the start of a cell.
bool StartsCellWith(const std::string& cell, const char* token) { return cell == token; }

// One print job of a report: the page geometry, the fonts and the position reached.
class CReportJob {
public:
    // Keeps references to the context and both arrays, so they must outlive the job.
    CReportJob(CDC& dc, const uint8_t (&widths)[kReportColumns], const uint8_t (&alignments)[kReportColumns])
        : Dc(dc), Widths(widths), Alignments(alignments) {}
    // The body runs before the font members are destroyed, so neither font is deleted while still
    // selected.
    ~CReportJob() { Dc.SelectObject(OldFont); }
    CReportJob(const CReportJob&) = delete;
    CReportJob& operator=(const CReportJob&) = delete;

    void Prepare() {
        Dc.GetClipBox(&Clip);
        Unit = Clip.Width() / kPageUnits;
        int reportPoints = 0, headerPoints = 0;
        {
            std::lock_guard lock(HeadMutex);
            reportPoints = Head.ReportFontSize;
            headerPoints = Head.SmallFontSize;
        }
        const std::string face = FieldText(LocalSet.ReportFont);
        LeftMargin = Clip.left + Units(GlobalSettings.PageLayout.PrintOffset);
        TitleRight = Clip.left + Units(kTitleRight);
        Gap = Units(kColumnGap);
        const int dpi = Dc.GetDeviceCaps(LOGPIXELSY);
        MakeFont(ReportFont, reportPoints, FW_BOLD, dpi, face);
        MakeFont(HeaderFont, headerPoints, FW_SEMIBOLD, dpi, face);
        // Selected before measuring: column widths and the first line's position are taken from
        // the report font.
        OldFont = Dc.SelectObject(&ReportFont);
        ZeroWidth = Dc.GetTextExtent("0").cx;
        // Leaves four text lines free above the title on every page.
        FirstLine = Clip.top + 4 * Dc.GetTextExtent("HEIGHT").cy;
    }

    // Lays out one page from the body position; returns where the next page starts.
    size_t PrintPage(const std::string& title, const std::string& header, const std::string& body, size_t pos) {
        Top = FirstLine;
        Full = false;
        if (!title.empty()) {
            CRect box(LeftMargin, Top, TitleRight, Clip.bottom);
            // DrawText returns the height of the wrapped title, so what follows starts below it
            // however many lines it took.
            Top += Dc.DrawText(title, &box, DT_WORDBREAK | DT_NOPREFIX);
        }
        if (!header.empty()) PrintHeader(header);
        return PrintBody(body, pos);
    }

    void PrintPageNumber(unsigned page) {
        Dc.SelectObject(&HeaderFont);
        // Uses the last two text lines of the page; CheckFull stops the body earlier to leave room
        // at the bottom.
        CRect box(LeftMargin, Clip.bottom - 2 * Dc.GetTextExtent("H").cy, TitleRight, Clip.bottom);
        Dc.DrawText("Page " + std::to_string(page), &box, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
        Dc.SelectObject(&ReportFont);
    }

private:
    int Units(double units) const { return static_cast<int>(units * Unit); }
    // Columns count from 1 here, the arrays from 0.
    int ColumnWidth(int column) const { return Widths[column - 1] * ZeroWidth; }

    void MakeFont(CFont& font, int points, int weight, int dpi, const std::string& face) {
        font.CreateFont(-MulDiv(points, dpi, 72), 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, 0,
                        PROOF_QUALITY, FIXED_PITCH, face);
    }

    void FirstColumn() {
        Column = 1;
        Left = LeftMargin;
        Right = Left + ColumnWidth(1);
        Cell.clear();
    }

    void NextColumn() {
        ++Column;
        Left = Right + Gap;
        // Past the last column the box has no width and Widths is not read.
        Right = Column <= kReportColumns ? Left + ColumnWidth(Column) : Left;
        Cell.clear();
    }

    // Draws the cell on one line in its column box; a cell past the last column is not printed.
    int DrawCell() {
        if (Column > kReportColumns) return 0;
        CRect box(Left, Top, Right, Clip.bottom);
        return Dc.DrawText(Cell, &box, DT_SINGLELINE | DT_NOPREFIX | AlignFormat(Alignments[Column - 1]));
    }

    // An empty cell ending a line still advances by the height of a letter.
    int LineHeightOf(int drawn) const { return drawn > 0 ? drawn : Dc.GetTextExtent("H").cy; }

    // Keeps four line heights free: with the bottom at 6000 and a line height of 100, the page is
    // full from 5600 on.
    void CheckFull() { Full = Top >= Clip.bottom - 4 * LineHeight; }

    void PrintHeader(const std::string& header) {
        Dc.SelectObject(&HeaderFont);
        FirstColumn();
        LineHeight = 0;
        for (char c : header) {
            if (c == '\t') {
                DrawCell();
                NextColumn();
            } else if (c == '\n') {
                // Only the first header line is printed. A header without an LF leaves its last
                // caption undrawn, and the height then comes from the letter "H".
                LineHeight = DrawCell();
                break;
            } else {
                Cell += c;
            }
        }
        LineHeight = LineHeightOf(LineHeight);
        // Right still belongs to the last caption's column, so the rule runs from the margin to
        // the end of the captions.
        const int ruleRight = Right;
        Top += static_cast<int>(1.05 * LineHeight);
        Dc.MoveTo(LeftMargin, Top);
        Dc.LineTo(ruleRight, Top);
        Top += static_cast<int>(0.5 * LineHeight);
        CheckFull();
        Dc.SelectObject(&ReportFont);
    }

    // Collects characters into Cell and draws it at each TAB or LF. Tokens at the start of a cell
    // act at once and are taken out of it, so the text behind them continues in the same cell. The
    // returned offset lies behind the last character used.
    size_t PrintBody(const std::string& body, size_t pos) {
        FirstColumn();
        // A page always takes at least one body line, so a title and header that fill the page
        // cannot keep the job from ending.
        bool lineTaken = false;
        while (pos < body.size() && (!Full || !lineTaken)) {
            const char c = body[pos++];
            if (c == '\n') {
                // The line's height comes from its last cell alone; an empty one counts as the
                // height of an "H".
                LineHeight = LineHeightOf(DrawCell());
                FirstColumn();
                Top += static_cast<int>(1.25 * LineHeight);
                CheckFull();
                // Set at an LF only, so a page is never left in the middle of a line because it is
                // full.
                lineTaken = true;
                continue;
            }
            if (c == '\t') {
                DrawCell();
                NextColumn();
                continue;
            }
            Cell += c;
            if (StartsCellWith(Cell, "__")) {
                if (Column <= kReportColumns) {
                    // The rule lies at the top edge of the line, across the width of this column.
                    Dc.MoveTo(Left, Top);
                    Dc.LineTo(Right, Top);
                }
                Cell.clear();
            } else if (StartsCellWith(Cell, "--")) {
                // Moves back up by one line height. With a height of 100 the LF before it advanced
                // 125, so the line ends up 25 below the previous one, which brings a rule close
                // under its figures.
                Top -= LineHeightOf(LineHeight);
                Cell.clear();
            } else if (StartsCellWith(Cell, "<page>")) {
                // Skips one more character, the LF that ends the mark's line. The bound keeps the
                // offset inside the body when the mark is the last thing in it, and the print loop
                // then ends.
                return std::min(pos + 1, body.size());
            } else if (StartsCellWith(Cell, "<ln>")) {
                // Without its closing tag the text prints as it stands.
                const size_t close = body.find("</ln>", pos);
                if (close == std::string::npos) continue;
                // The enclosed text is taken whole, without looking for tokens, and its box
                // reaches to the right page edge, so a long line is not cut at its column. A cell
                // behind it would start beyond that edge.
                Cell = body.substr(pos, close - pos);
                Right = Clip.right;
                DrawCell();
                NextColumn();
                // Steps over the five characters of "</ln>".
                pos = close + 5;
            }
        }
        return pos;
    }

    CDC& Dc;
    const uint8_t (&Widths)[kReportColumns];
    const uint8_t (&Alignments)[kReportColumns];
    CFont ReportFont, HeaderFont;
    CFont* OldFont = nullptr;
    CRect Clip;
    double Unit = 1;
    int LeftMargin = 0, TitleRight = 0, Gap = 0, ZeroWidth = 0, FirstLine = 0;
    // The position on the page.
    int Top = 0, Left = 0, Right = 0, Column = 1, LineHeight = 0;
    bool Full = false;
    std::string Cell;
};

void RemoveCr(std::string& text) { text.erase(std::remove(text.begin(), text.end(), '\r'), text.end()); }
}  // namespace

void PrintReport(std::string& header, std::string& body, const uint8_t (&widths)[kReportColumns],
                 const uint8_t (&alignments)[kReportColumns], std::string title, bool landscape) {
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    // Cancelling returns before the CRs are stripped, so header and body are unchanged.
    if (dialog.DoModal() != IDOK) return;
    const std::string printer = dialog.GetDeviceName();
    CDC dc;
    if (!dc.Attach(dialog.TakePrinterDC())) return;
    if (landscape) {
        // hDevMode is a movable memory handle and has to be locked to get at the settings.
        auto* settings = static_cast<DEVMODE*>(GlobalLock(dialog.m_pd.hDevMode));
        if (settings) {
            // The driver heeds dmOrientation only when its bit is set in dmFields.
            settings->dmFields |= DM_ORIENTATION;
            settings->dmOrientation = DMORIENT_LANDSCAPE;
            // Has to happen before the job is prepared, as the page's printable area changes with
            // its direction.
            dc.ResetDC(settings);
        }
        GlobalUnlock(dialog.m_pd.hDevMode);
    }
    DOCINFO info;
    info.lpszDocName = "Report";
    if (dc.StartDoc(&info) <= 0) {
        // Detaching first gives up ownership, so the context is deleted once, here, and not again
        // by dc.
        DeletePrinterDC(dc.Detach());
        AfxMessageBox(PrintFailedText(printer), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    bool ended = false;
    {
        CReportJob job(dc, widths, alignments);
        job.Prepare();
        // Must precede the page loop, because pos counts characters of the stripped body. The
        // caller's strings are changed.
        RemoveCr(header);
        RemoveCr(body);
        size_t pos = 0;
        unsigned page = 1;
        // The test comes last, so an empty body still prints one page with title, header and page
        // number.
        do {
            dc.StartPage();
            pos = job.PrintPage(title, header, body, pos);
            job.PrintPageNumber(page++);
            dc.EndPage();
        } while (pos < body.size());
        ended = dc.EndDoc() > 0;
    }
    // The inner block has closed by now, so the job has put the old font back into a context that
    // still exists.
    DeletePrinterDC(dc.Detach());
    if (!ended) AfxMessageBox(PrintFailedText(printer), MB_OK | MB_ICONEXCLAMATION);
}
