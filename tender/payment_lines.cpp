/*
 * Turns payment records into text lines, loading them one after another into a single record. Line
 * formats them alike whether they come from the links or from the file search.
 */
#include "tender/payment_lines.h"

#include <vector>

#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {
constexpr int kLinkSlots = 6;

// A text already wider than the column is kept whole and pushes what follows to the right.
std::string PadLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Line(const CPaymentRecord& payment, bool longForm) {
    const std::string name = PayTypeName(payment.PayType);
    const std::string amount = FormatNumber(payment.Amount);
    const std::string date = FormatDateTime(payment.Date, 0);
    if (!longForm) return name + "  " + amount + "    " + date + "\r\n";
    // The name right-aligned in 12 characters; a longer one loses its first characters.
    const std::string padded = std::string(14, ' ') + name;
    // "Cash" becomes 18 characters, of which the last 12 are kept: 8 spaces and the name. The 14
    // spaces also keep size() - 12 from going below zero for an empty name.
    return padded.substr(padded.size() - 12) + " " + PadLeft(amount, 7) + " " + date + "\r\n";
}
}  // namespace

std::string PaymentLinesText(int32_t invoice, int linkCount, const int32_t links[6], bool longForm) {
    std::string text;
    CPaymentRecord payment;
    // The array has six entries, so a larger count must not be used to index it.
    if (linkCount <= kLinkSlots) {
        for (int i = 0; i < linkCount; ++i)
            if (payment.Load(links[i])) text += Line(payment, longForm);
        return text;
    }
    for (int32_t position = 0; payment.FindNextForInvoice(invoice, position); ++position)
        if (payment.Applied == 1) text += Line(payment, longForm);
    return text;
}
