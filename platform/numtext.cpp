/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which take no notice
 * of the process locale. The Parse functions demand that the whole trimmed text be a number and
 * leave value alone otherwise; the Leading ones read as far as the number goes and fall back to 0.
 */
#include "platform/numtext.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// Line ends are cut from the back only, so a line taken from a file passes with its CR or LF.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    // The largest double has 309 integer digits, which leaves room for some 80 decimals; a text
    // that does not fit becomes 0.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::string FormatShortest(double value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatInteger(long long value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool ParseDouble(std::string_view text, double& value) {
    text = Trim(text);
    // from_chars takes a minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double v = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), v);
    // The check of the end pointer refuses a number with anything after it, such as 12abc.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

bool ParseInteger(std::string_view text, long long& value) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    long long v = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), v);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

double LeadingDouble(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number out of the range of a double gives 0 too.
    return result.ec == std::errc() ? v : 0;
}

// "12.7" gives 12 and "x5" gives 0.
long long LeadingInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long v = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), v);
    return result.ec == std::errc() ? v : 0;
}
