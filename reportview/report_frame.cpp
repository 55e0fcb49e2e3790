/*
 * Carries a report's fields to a window or a printer and keeps its column layout between showings.
 * ShowReport loads widths and page direction from the layout slot, runs the current window step,
 * and stores what that step left in the fields. The window and printing steps are replaceable
 * functions held in function-local statics; the setters swap them and hand back the previous one,
 * so a caller can restore it.
 */
#include "reportview/report_frame.h"

#include <algorithm>
#include <cstring>

#include "reportview/summary.h"
#include "reportview/summary_lrg.h"
#include "store/globalsettings.h"
#include "terms/datetext.h"
#include "terms/termtable.h"

namespace {

// The report's own alignments, widths and landscape byte go to either window and come back.
template <class Window>
void RunReportWindow(Window& window, CReportFields& fields) {
    window.Title = fields.Title;
    window.Header = fields.Header;
    window.Body = fields.Body;
    std::memcpy(window.Aligns, fields.Aligns, sizeof window.Aligns);
    std::memcpy(window.Widths, fields.Widths, sizeof window.Widths);
    window.Landscape = fields.Landscape;
    window.DoModal();
    // Widths and page direction alone travel back, since these are what the caller stores in the
    // slot.
    std::memcpy(fields.Widths, window.Widths, sizeof fields.Widths);
    fields.Landscape = window.Landscape;
}

void ShowInReportWindow(CReportFields& fields) {
    // A null Chart selects the large window; a chart, even one with nothing to draw, selects the
    // other.
    if (!fields.Chart) {
        CSummaryLrg window;
        RunReportWindow(window, fields);
        return;
    }
    CSummary window;
    window.Chart = fields.Chart;
    RunReportWindow(window, fields);
}

ReportWindow& CurrentWindow() {
    static ReportWindow window = ShowInReportWindow;
    return window;
}

void PrintOnReportPrinter(const CReportFields& fields) {
    // PrintReport strips CRs from the strings it is given, so it gets copies and the caller's
    // fields stay as they were.
    std::string header = fields.Header, body = fields.Body;
    PrintReport(header, body, fields.Widths, fields.Aligns, fields.Title, fields.Landscape != 0);
}

ReportPrinting& CurrentPrinting() {
    static ReportPrinting printing = PrintOnReportPrinter;
    return printing;
}

}  // namespace

void CReportFields::AlignLeftUpTo(int left) {
    // With left = 1, column 1 is left-aligned and columns 2 to 10 are right-aligned.
    for (int c = 0; c < kReportColumns; ++c) Aligns[c] = c < left ? kAlignLeft : kAlignRight;
}

// Measures each cell when its TAB or LF arrives, so text after the last LF does not count. For
// "Total\t12.50\n" both cells have 5 characters and ask for 6. Repeated calls can only raise
// LeastWidths, and nothing reaches Widths until ShowReport applies it.
void CReportFields::FitColumns(int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, kReportColumns);
    for (const std::string* text : {&Header, &Body}) {
        int column = 1;
        size_t cell = 0;
        for (char c : *text) {
            if (c == '\t' || c == '\n') {
                // One more than its characters: a letter can be wider than a "0".
                if (column >= first && column <= last && cell > 0)
                    LeastWidths[column - 1] = static_cast<uint8_t>(
                        std::max<size_t>(LeastWidths[column - 1], std::min<size_t>(cell + 1, 255)));
                column = c == '\t' ? column + 1 : 1;
                cell = 0;
            } else if (c != '\r') {
                ++cell;
            }
        }
    }
}

ReportWindow SetReportWindow(ReportWindow window) {
    ReportWindow previous = std::move(CurrentWindow());
    // An empty function would throw when called, so it is replaced by the default step.
    CurrentWindow() = window ? std::move(window) : ReportWindow(ShowInReportWindow);
    return previous;
}

void ShowReport(CReportFields& fields) {
    int widths[kReportColumns] = {};
    int landscape = 0;
    // When the slot gives nothing, the widths and page direction the report set itself stay in
    // force.
    if (GlobalSettings.GetColumns(fields.Slot, widths, landscape)) {
        for (int c = 0; c < kReportColumns; ++c) fields.Widths[c] = static_cast<uint8_t>(std::clamp(widths[c], 0, 255));
        fields.Landscape = static_cast<uint8_t>(std::clamp(landscape, 0, 255));
    }
    // Comes after the slot is read, so that a narrow stored width cannot undercut the least width.
    for (int c = 0; c < kReportColumns; ++c) fields.Widths[c] = std::max(fields.Widths[c], fields.LeastWidths[c]);
    CurrentWindow()(fields);
    for (int c = 0; c < kReportColumns; ++c) widths[c] = fields.Widths[c];
    (void)GlobalSettings.SetColumns(fields.Slot, widths, fields.Landscape);
}

void ShowSummaryLarge(const std::string& title, const std::string& text, int layoutSlot) {
    CReportFields fields;
    fields.AlignLeftUpTo(1);
    // The text's first line is its column captions.
    const size_t lf = text.find('\n');
    // "Item\tQty\nTea\t2\n" splits into the header "Item\tQty\n" and the body "Tea\t2\n". Text
    // without an LF is all header and leaves the body empty.
    fields.Header = lf == std::string::npos ? text : text.substr(0, lf + 1);
    fields.Body = lf == std::string::npos ? std::string() : text.substr(lf + 1);
    fields.Title = title;
    fields.Slot = layoutSlot;
    int widths[kLayoutListColumns] = {};
    int landscape = 0;
    if (GlobalSettings.GetColumns(layoutSlot, widths, landscape)) {
        for (int n = 0; n < kLayoutListColumns; ++n) fields.Widths[n] = static_cast<uint8_t>(std::clamp(widths[n], 0, 255));
        fields.Landscape = landscape ? 1 : 0;
    }
    CurrentWindow()(fields);
    for (int n = 0; n < kLayoutListColumns; ++n) widths[n] = fields.Widths[n];
    (void)GlobalSettings.SetColumns(layoutSlot, widths, fields.Landscape);
}

ReportPrinting SetReportPrinting(ReportPrinting printing) {
    ReportPrinting previous = std::move(CurrentPrinting());
    CurrentPrinting() = printing ? std::move(printing) : ReportPrinting(PrintOnReportPrinter);
    return previous;
}

void PrintFields(const CReportFields& fields) { CurrentPrinting()(fields); }

std::string Word(int term) { return TermTable.Term(term); }

std::string DateLine(CDateTime from, CDateTime to) { return FormatDateTime(from, 0) + " - " + FormatDateTime(to, 0); }
