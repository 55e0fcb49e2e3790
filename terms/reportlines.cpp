/*
 * Turns a label and a value into one report line: the public functions format the value, and
 * LineWithTail pads, cuts and joins.
 */
#include "terms/reportlines.h"

#include "store/localset.h"
#include "terms/numbers.h"

namespace {

constexpr size_t kLabelPadding = 50;

std::string LineWithTail(const std::string& label, const std::string& tail) {
    const long width = LocalSet.LineWidth;
    const long room = width - static_cast<long>(tail.size());
    if (room <= 0) return tail;
    std::string left = label + std::string(kLabelPadding, ' ');
    // The tail counts its CR LF, so width 40 and the value 12.50 leave 40 - 7 = 33 characters for
    // label and padding.
    if (static_cast<size_t>(room) < left.size()) left.resize(static_cast<size_t>(room));
    return left + tail;
}

}  // namespace

std::string ReportLine(std::string label, std::string value) {
    return LineWithTail(label, value + "\r\n");
}

std::string ReportLineNumber(std::string label, double value) {
    return LineWithTail(label, FormatNumberD(value) + "\r\n");
}

std::string ReportLineCount(std::string label, uint32_t count) {
    std::string digits = std::to_string(count);
    if (digits.size() < 9) digits.insert(0, 9 - digits.size(), ' ');
    return LineWithTail(label, digits + "\r\n");
}
