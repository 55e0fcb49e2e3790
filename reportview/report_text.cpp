/*
 * Parses the tab-separated report texts into captions, rows and cells, and rewrites their mark-up
 * for display, for the caption box and for saving. SplitReportRows does the row reading and hands
 * each cell to a callback in order, column 0 first, so a list control and the table of ReportRows
 * are filled by the same rules. The functions share no state; their results depend on their
 * arguments alone, apart from the date format.
 */
#include "reportview/report_text.h"

#include <algorithm>

#include "platform/format.h"
#include "terms/datetext.h"

namespace {

constexpr int kShortDate = 0;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    // The search goes on behind each hit in the source text and never looks at what was put in, so
    // "__" can grow to six underscores without matching again. from must not be empty, or the
    // position would not advance.
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

std::vector<std::string> ReportCaptions(const std::string& header) {
    std::vector<std::string> captions;
    size_t pos = 0;
    while (pos < header.size()) {
        size_t end = header.find('\t', pos);
        // The last caption has no TAB after it and ends at the LF: "Item\tQty\r\n" gives "Item"
        // and "Qty", the CR being trimmed.
        if (end == std::string::npos) end = header.find('\n', pos);
        if (end == std::string::npos) break;
        // Captions past the limit are read over but not kept, so callers can index ten-element
        // arrays with the result.
        if (captions.size() < kReportWindowColumns)
            captions.emplace_back(Trim(std::string_view(header).substr(pos, end - pos)));
        pos = end + 1;
    }
    return captions;
}

std::string ShownMarks(std::string_view text) {
    if (text.find("--") == std::string_view::npos && text.find("__") == std::string_view::npos)
        return std::string(text);
    // Dashes go first, so underscores they kept apart can meet: "_--_" becomes "__" and then six
    // underscores.
    return ReplaceAll(ReplaceAll(text, "--", ""), "__", "______");
}

void SplitReportRows(std::string_view body, int columns, bool pageMarks, const ReportCellSink& put) {
    size_t pos = 0;
    int row = 0;
    std::string cell;
    while (pos < body.size()) {
        const size_t lf = body.find('\n', pos);
        if (lf == std::string_view::npos) break;  // a last line without its LF is not shown
        size_t cellStart = pos;
        pos = lf + 1;  // unless every column takes a cell
        for (int n = 0; n < columns; ++n) {
            // The previous cell ended at the LF, so a short line leaves its remaining columns
            // without a call.
            if (cellStart > lf) break;
            // The line's LF counts as its last TAB.
            size_t tab = body.find('\t', cellStart);
            if (tab == std::string_view::npos || tab > lf) tab = lf;
            const std::string_view text = Trim(body.substr(cellStart, tab - cellStart));
            cellStart = tab + 1;
            if (pageMarks && text == "<page>") {
                put(row, 0, "");
                // Whatever follows the mark on the same line is read as the next row.
                pos = cellStart;
                break;
            }
            if (!pageMarks) {
                put(row, n, text);
            } else {
                cell = n == 0 ? ReplaceAll(ReplaceAll(text, "<ln>", ""), "</ln>", "") : std::string(text);
                put(row, n, ShownMarks(cell));
            }
            // With 2 columns, "a\tb\tc\n" gives the row a, b; reading then resumes at c, which
            // starts a row of its own.
            if (n == columns - 1) pos = cellStart;
        }
        ++row;
    }
}

std::vector<std::vector<std::string>> ReportRows(std::string_view body, int columns, bool pageMarks) {
    std::vector<std::vector<std::string>> rows;
    SplitReportRows(body, columns, pageMarks, [&rows](int row, int column, std::string_view cell) {
        const size_t at = static_cast<size_t>(row);
        if (column == 0) {
            // Inserts like a list control does: an index past the end appends, and rows from that
            // index on move down.
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(at, rows.size())),
                        std::vector<std::string>{std::string(cell)});
            return;
        }
        if (at >= rows.size()) return;
        std::vector<std::string>& cells = rows[at];
        if (cells.size() <= static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column) + 1);
        cells[static_cast<size_t>(column)] = std::string(cell);
    });
    return rows;
}

std::string CaptionBoxText(const std::string& title) { return ReplaceAll(ReplaceAll(title, "\t__", ""), "--\r\n", "\r\n"); }

std::string CollapseBlanks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // "a  b \t c" becomes "a b\tc": the second blank is skipped, the one before the TAB is
        // taken back, and the one after it is skipped.
        if (c == ' ' && !out.empty() && (out.back() == ' ' || out.back() == '\t')) continue;
        if (c == '\t')
            while (!out.empty() && out.back() == ' ') out.pop_back();
        out += c;
    }
    return out;
}

std::string ReportFileName(CDateTime today) {
    std::string date = FormatDateTime(today, kShortDate);
    // A slash would be read as a folder separator in a file name.
    std::replace(date.begin(), date.end(), '/', '-');
    return StrFormatStr("Reports %s.txt", date);
}
