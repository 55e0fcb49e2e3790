#pragma once
// Number and money text in the user locale, and typed or shown number text read back. Each
// function stands alone and keeps no state between calls, so worker threads may call them; the
// quantity, percent and tax percent texts use the store's decimal counts as InitNumberFormats
// last took them from the store settings.
#include <string>

// Money in the locale's currency format (symbol, its decimals, grouping, negative form).
std::string FormatMoney(float amount);
std::string FormatMoneyD(double amount);
// A number in the locale's number format with the locale's own decimal count.
std::string FormatNumber(float value);
std::string FormatNumberD(double value);
// Quantities, markup and discount percentages and tax rates with the store's decimal counts.
std::string FormatQty(float quantity);
std::string FormatQtyD(double quantity);
std::string FormatPercent(float percent);
std::string FormatTaxPercent(float percent);
// A number in the locale's number format with a fixed count of decimals.
std::string FormatNumberPlaces(double value, unsigned decimals);
// Every formatter gives an empty text when the value cannot be shown (not a number, or more
// than 79 characters).

// The value rounded to the locale's number decimals (at most four), as its number text shows it.
float RoundToLocale(float value);
double RoundToLocaleD(double value);

// Reads number text of the user locale, with its group separators, decimal separator, negative
// forms and currency symbol; at most four decimals are kept. Empty text, and text that is no
// number, read as 0.
float ParseNumber(std::string text);

// Takes the store's three decimal counts and the locale's separators, grouping, leading zero
// and negative form for the quantity, percent and tax percent texts. Run at start-up after the
// store settings are loaded and again when the decimal counts change.
void InitNumberFormats();
