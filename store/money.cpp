#include "store/money.h"

#include <cmath>
#include <cstddef>

double RoundCents(double amount) {
    if (!std::isfinite(amount)) return amount;
    if (std::fabs(amount) > 1e12) return std::floor(amount * 100 + 0.5) / 100;  // past any float's cents
    // A float lies a hair off its decimals (4.455 is 4.4549999...): the amount is taken to six
    // decimals first, as the sale engine takes it, so that a half cent rounds up as written.
    // Whole millionths then round without another binary fraction in the way.
    const long long millionths = std::llround(amount * 1e6);
    long long cents = (millionths + 5000) / 10000;
    if ((millionths + 5000) % 10000 < 0) --cents;  // floor, also below zero
    return static_cast<double>(cents) / 100;
}

void SpreadCents(double whole, std::span<double> shares) {
    if (shares.empty()) return;
    double sum = 0;
    for (double share : shares) sum += share;
    const double target = RoundCents(whole);
    // Shares that cancel out (a return beside a sale) give no proportion to keep.
    const double scale = std::fabs(sum) >= 0.005 ? target / sum : 1;
    double rounded = 0;
    size_t largest = 0;
    for (size_t n = 0; n < shares.size(); ++n) {
        shares[n] = RoundCents(shares[n] * scale);
        rounded += shares[n];
        if (std::fabs(shares[n]) > std::fabs(shares[largest])) largest = n;
    }
    shares[largest] = RoundCents(shares[largest] + (target - rounded));
}
