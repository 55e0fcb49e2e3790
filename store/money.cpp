#include "store/money.h"

#include <cmath>
#include <cstddef>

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
