#pragma once
// A pay-out: cash taken out of the drawer, stored as one payment of pay type 15 bound to no
// invoice, by the current sale's cashier and staff.
#include <string>

struct CPayment;

constexpr uint8_t kPayTypePayOut = 15;

// The record of a pay-out of amount (stored negative) with the description's first 29
// characters as its note, dated now.
CPayment PayOutRecord(float amount, const std::string& description);
// Appends it to the payment file; false when nothing could be stored.
bool StorePayOut(float amount, const std::string& description);
