#pragma once
// Money read from the records. Amounts are kept as 4-byte floats and worked in doubles; a float
// holds a cent amount only nearly (4.99 is 4.98999977), so every stored amount is taken to the
// cent as it is read into a sum, and so is every share worked out from stored amounts. Many
// sales then add up to what they were, and every report of a period gives the same cents.
#include <span>

// floor(amount x 100 + 0.5) / 100, the amount taken to six decimals first. A difference of such
// sums never shows as "-0.00".
double RoundCents(double amount);

// The shares of one figure of a sale (its discount over its lines, the part of its subtotal that
// is paid), each to the cent, adding up to the figure to the cent, so that a report built from
// the shares agrees with one built from the sales. The shares come in as first worked out; they
// are kept in proportion to those and the cents that rounding leaves over go to the largest.
void SpreadCents(double whole, std::span<double> shares);
