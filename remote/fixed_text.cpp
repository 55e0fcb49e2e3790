/*
 * Turns dates and numbers into the fixed text of the exchange files. The two date functions take a
 * date apart first and give an empty text when that fails; the number function never depends on
 * the locale, since std::to_chars ignores it.
 */
#include "remote/fixed_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>

std::string FixedNumberText(double value, int places) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    // The largest double has 309 digits before the point, so 400 characters run out only with
    // about 90 places or more.
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::string ReportDateTimeText(const CDateTime& date) {
    CDateTime::Parts p;
    if (!date.GetParts(p)) return std::string();
    const int parts[6] = {p.Month, p.Day, p.Year % 100, p.Hour, p.Minute, p.Second};
    // An update file dates every product: the two-digit parts are put down without a format.
    if (std::all_of(std::begin(parts), std::end(parts), [](int v) { return v >= 0 && v <= 99; })) {
        std::string text = "00/00/00 00:00:00";
        for (int i = 0; i < 6; ++i) {
            // Part i starts at column i * 3 and the template keeps its separators: hour 14 is i =
            // 3 and sets columns 9 and 10.
            text[static_cast<size_t>(i * 3)] = static_cast<char>('0' + parts[i] / 10);
            text[static_cast<size_t>(i * 3 + 1)] = static_cast<char>('0' + parts[i] % 10);
        }
        return text;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", p.Month, p.Day, p.Year % 100, p.Hour, p.Minute,
                  p.Second);
    return text;
}

std::string ReportDateText(const CDateTime& date) {
    CDateTime::Parts p;
    if (!date.GetParts(p)) return std::string();
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", p.Month, p.Day, p.Year % 100);
    return text;
}
