#pragma once
// The payment lines of one invoice, as the payment history window (long form) and the page
// invoice (short form) show them.
#include <cstdint>
#include <string>

// One line a payment, each ended by CR LF. Up to six links: the linked payments in order; past
// six, every applied payment the payment file holds for the invoice, in file order. A link that
// cannot be read gives no line.
std::string PaymentLinesText(int32_t invoice, int linkCount, const int32_t links[6], bool longForm);
