#pragma once
// What the terminology window edits besides the term table: the 13 cash-drawer denominations
// of the store settings, and the names of price levels 7 and 8, which follow two terms.
#include <array>
#include <string>

constexpr int kDenominationCount = 13;
constexpr int kAtCostTerm = 215;  // the word of price level 7
constexpr int kFreeTerm = 158;    // the word of price level 8

struct CDenominationText {
    std::string Name;
    std::string Value;  // number text of the user locale
};
using CDenominationTexts = std::array<CDenominationText, kDenominationCount>;

// The denominations of the store settings in memory, values in the locale's number form.
CDenominationTexts DenominationTexts();

// The window's OK: stores the typed names (cut to 29 characters) and values (read by
// ParseNumber) into the freshly read store settings, gives price levels 7 and 8 the words of
// terms 215 and 158, and saves the store settings and the term table. A failed save keeps the
// edits in memory; nothing is reported.
void SaveDenominationsAndTerms(const CDenominationTexts& typed);
