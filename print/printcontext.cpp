/*
 * Lays out text line by line on the job's device context. SetUpRoll comes first in a roll
 * document, because it sets the font, LineHeight and LocalSet.LineWidth the rest relies on. The
 * printing methods then check the page before a line, draw it at Y and move Y down by LineHeight.
 * WrappedLines breaks paragraphs for both PrintWrapped and WrapText, so the two give the same
 * lines.
 */
#include "print/printcontext.h"

#include <algorithm>

#include "platform/printer.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/termtable.h"

CPrintContext PrintContext;

namespace {
std::string Without(std::string text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
    return text;
}

// PrintWrapped's lines: breaks at the last blank or hyphen from CharsPerLine down to column 10;
// a word without one is split after 10 characters (or CharsPerLine when that is less).
std::vector<std::string> WrappedLines(std::string text) {
    // CR goes and LF becomes a blank, so line ends in the text do not force a break.
    text = Without(std::move(text), '\r');
    std::replace(text.begin(), text.end(), '\n', ' ');
    const size_t width = LocalSet.LineWidth;
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text.size() - pos <= width) {
            lines.push_back(text.substr(pos));
            break;
        }
        size_t next = 0;
        // The scan starts one past the last column, so at width 20 a blank at offset 20 still
        // allows a full 20-character line. The index stays inside the text because more than width
        // characters remain. A width below 10 skips the scan.
        for (size_t n = width; n >= 10; --n) {
            const char c = text[pos + n];
            if (c == ' ' || c == '-') {
                lines.push_back(text.substr(pos, n));
                next = pos + n + 1;
                break;
            }
        }
        if (next == 0) {
            // At width 20 a 25-letter word gives a line of 10, then the remaining 15 fit as they
            // are.
            const size_t cut = std::min<size_t>(10, width);
            if (cut == 0) break;  // a width of 0 never moves on
            lines.push_back(text.substr(pos, cut));
            next = pos + cut;
        }
        pos = next;
    }
    return lines;
}
}  // namespace

CPrintContext::CPrintContext() = default;

void CPrintContext::CheckPage() {
    // Two line heights stay free at the bottom: with a bottom of 1000 and a LineHeight of 20, a
    // line due at Y 960 starts a new page.
    if (Y < ClipBox.bottom - 2 * LineHeight) return;
    Dc.TextOut(X, Y, " ");
    Dc.EndPage();
    Dc.StartPage();
    Dc.SetTextAlign(TA_LEFT | TA_TOP);
    Y = 0;
}

int CPrintContext::CenteredX(const std::string& line) const {
    // The factor is 1/32: a PaperRollWidth of 96 at 203 dots per inch gives 609 dots.
    const double roll = Head.PaperRollWidth * Dc.GetDeviceCaps(LOGPIXELSX) * 0.03125;
    return static_cast<int>((roll - Dc.GetTextExtent(line).cx) / 2 + ClipBox.left);
}

void CPrintContext::PrintLine(std::string text) {
    CheckPage();
    Dc.TextOut(X, Y, Without(std::move(text), '\x1b'));
    Y += LineHeight;
}

void CPrintContext::PrintText(std::string text, bool center) {
    text = Without(std::move(text), '\r');
    // The closing LF lets every find in the loop succeed. An empty text therefore prints one empty
    // line, whereas PrintWrapped prints none.
    if (text.empty() || text.back() != '\n') text += '\n';
    int x = X;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        CheckPage();
        if (center) x = CenteredX(line);
        Dc.TextOut(x, Y, line);
        Y += LineHeight;
        start = end + 1;
    }
}

void CPrintContext::PrintWrapped(std::string text, bool center) {
    for (const std::string& line : WrappedLines(std::move(text))) {
        CheckPage();
        Dc.TextOut(center ? CenteredX(line) : X, Y, line);
        Y += LineHeight;
    }
}

std::string WrapText(std::string text) {
    std::string result;
    for (const std::string& line : WrappedLines(std::move(text))) result += line + '\n';
    return result;
}

void CPrintContext::FeedLines() {
    std::string feed = ".";
    // The first feed ends the dot's own line, so 0 and 1 both print one line and 3 prints three.
    for (int i = 0; i < Head.LineFeedsAfterRoll; ++i) feed += " \n";
    PrintText(feed, false);
}

void CPrintContext::SetUpRoll(CFont& rollFont, uint8_t quality) {
    // A negative height asks for the character height without internal leading: 9 points at 203
    // dots per inch give -25.
    const int height = -MulDiv(FontSize, Dc.GetDeviceCaps(LOGPIXELSY), 72);
    rollFont.CreateFont(height, 0, 0, 0, 800, 0, 0, 0, ANSI_CHARSET, 5, 5, quality, FIXED_PITCH, FontFace);
    // The font belongs to the caller and stays selected, so it must outlive the drawing done with
    // it.
    Dc.SelectObject(&rollFont);
    Dc.SetTextAlign(TA_LEFT | TA_TOP);
    // Without an attached device context nothing measures.
    const CSize w = Dc.GetSafeHdc() ? Dc.GetTextExtent("W") : CSize(0, 0);
    if (w.cy > 0) LineHeight = w.cy;
    // Without a device context "W" has no width: the last width stays, and it fits one byte.
    if (w.cx > 0) {
        // 609 dots and a "W" of 12 dots give 50 characters. The clamp keeps the cast to a byte
        // from wrapping.
        const int chars = static_cast<int>(Head.PaperRollWidth * Dc.GetDeviceCaps(LOGPIXELSX) * 0.03125 / w.cx);
        LocalSet.LineWidth = static_cast<uint8_t>(std::clamp(chars, 0, 255));
    }
}

// Kind 10 shares the name of kinds 1 to 4; a kind above 10 has an empty name.
std::string SellModeName(uint8_t kind) {
    switch (kind) {
    case 0: return TermTable.Term(7);
    case 1: case 2: case 3: case 4: case 10: return TermTable.Term(6);
    case 5: case 6: return TermTable.Term(149);
    case 7: return "Link";
    case 8: return "Consignment";
    case 9: return TermTable.Term(118);
    default: return "";
    }
}
