#pragma once
// The report printer: every text report of the system prints through PrintReport.
//
// A report text is a title (lines ended by CR LF), a header row and a body of lines ended by LF
// (a CR before it is ignored), cells separated by TAB, at most 10 columns. A cell is printed
// when its closing TAB or line break is reached. Tokens at the start of a body cell:
//   "__"           a rule across the column at the top of the line
//   "--"           the line moves up by one line height
//   "<page>"       a new page (the line break after it is skipped)
//   "<ln>t</ln>"   t printed from the column's left edge to the printable right edge
#include <cstdint>
#include <string>

constexpr int kReportColumns = 10;
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;

// Asks for a printer and prints the report on it, title and header row on every page. The
// header row and body lose their CRs when the report prints; on Cancel nothing changes.
void PrintReport(std::string& header, std::string& body, const uint8_t (&widths)[kReportColumns],
                 const uint8_t (&alignments)[kReportColumns], std::string title, bool landscape);
