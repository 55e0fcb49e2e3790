#pragma once
// Money read from the records. Amounts are kept as 4-byte floats and worked in doubles; a float
// holds a cent amount only nearly (4.99 is 4.98999977), so every stored amount is taken to the
// cent as it is read into a sum, and so is every share worked out from stored amounts. Many
// sales then add up to what they were, and every report of a period gives the same cents.
#include <cmath>
#include <span>

// floor(amount x 100 + 0.5) / 100, the amount taken to six decimals first. A difference of such
// sums never shows as "-0.00". Inline: the reports take every amount they read through it.
inline double RoundCents(double amount) {
    if (!(std::fabs(amount) < 1e9)) return std::isfinite(amount) ? std::floor(amount * 100 + 0.5) / 100 : amount;
    // A float lies a hair off its decimals (4.455 is 4.4549999...): the amount is taken to six
    // decimals first, as the sale engine takes it, so that a half cent rounds up as written.
    // Adding and taking away 1.5 x 2^52 leaves the nearest whole number of millionths; the cents
    // are then floored in whole numbers, with no binary fraction in the way.
    constexpr double kToWhole = 6755399441055744.0;
    const long long half = static_cast<long long>((amount * 1e6 + kToWhole) - kToWhole) + 5000;
    const long long cents = (half >= 0 ? half : half - 9999) / 10000;
    return static_cast<double>(cents) / 100;
}

// The shares of one figure of a sale (its discount over its lines, the part of its subtotal that
// is paid), each to the cent, adding up to the figure to the cent, so that a report built from
// the shares agrees with one built from the sales. The shares come in as first worked out; they
// are kept in proportion to those and the cents that rounding leaves over go to the largest.
void SpreadCents(double whole, std::span<double> shares);
