#pragma once
// Number text for file formats, always in the C locale whatever locale the process has.
#include <string>
#include <string_view>

// Fixed-point text with the given decimals, as "%.*f" in the C locale.
std::string FormatFixed(double value, int decimals);
// Shortest text that reads back as the same double.
std::string FormatShortest(double value);
std::string FormatInteger(long long value);
// Reads a whole text (blanks around it allowed) as a number; false when it is not one.
bool ParseDouble(std::string_view text, double& value);
bool ParseInteger(std::string_view text, long long& value);
// As the C library's atof/atoi in the C locale: the leading number, 0 when there is none.
double LeadingDouble(std::string_view text);
long long LeadingInteger(std::string_view text);
