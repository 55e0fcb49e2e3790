#pragma once
// How the report windows read a report's texts: column captions from the header, rows and
// cells from the body, the caption box's text, and the text saved to a file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

// The report windows keep 10 column alignments and widths: a header's further captions are
// not shown.
constexpr int kReportWindowColumns = 10;

// The captions of header: each ends at a TAB, or where there is none, at an LF; text after the
// last of them is no caption. Blanks and line ends around a caption are trimmed.
std::vector<std::string> ReportCaptions(const std::string& header);

// The window's reading of the body's mark-up, the same for every cell: "--" goes, "__" becomes
// six underscores.
std::string ShownMarks(std::string_view text);

// Splits body into rows of columns cells: lines end at LF and only whole lines show; cells end
// at TAB (the line's LF ends its last one) and are trimmed; a line with more cells than columns
// goes on as a further row. put(row, 0, cell) inserts row at index row, put(row, n, cell) fills
// column n of it. With pageMarks (the large window) each cell is read alone: "<page>" inserts an
// empty row and ends the line there, column 0 loses its "<ln>" marks, and every cell is shown
// as ShownMarks shows it; without, body is taken as it is.
using ReportCellSink = std::function<void(int row, int column, std::string_view cell)>;
void SplitReportRows(std::string_view body, int columns, bool pageMarks, const ReportCellSink& put);

// The rows as a table, for callers (and tests) that want them whole.
std::vector<std::vector<std::string>> ReportRows(std::string_view body, int columns, bool pageMarks);

// The large window's caption box: the title without its "\t__" rules, "--" before a line end
// dropped.
std::string CaptionBoxText(const std::string& title);

// A report as saved: runs of blanks made one, blanks beside a TAB dropped.
std::string CollapseBlanks(const std::string& text);

// "Reports 3-5-2026.txt": the proposed file name on day today.
std::string ReportFileName(CDateTime today);
