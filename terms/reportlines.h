#pragma once
// Fixed-width label and value lines of the reconciliation and Z-out reports: the value ends at
// the receipt printer's characters per line (the local settings' line width), the label is cut
// to make room for it, and every line ends with CR LF.
#include <cstdint>
#include <string>

std::string ReportLine(std::string label, std::string value);
// The value in the locale's number format.
std::string ReportLineNumber(std::string label, double value);
// The count right-aligned in nine columns.
std::string ReportLineCount(std::string label, uint32_t count);
