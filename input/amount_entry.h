#pragma once
// The arithmetic of the touch amount pad: digits keyed cash-register style behind two implied
// decimals, the centred display text, the quick-cash amounts built from the drawer
// denominations, and the exchange rate of a chosen currency.
#include <array>
#include <cstdint>
#include <string>

class CListTable;

constexpr int PadDisplayWidth = 24;
constexpr int kPadMaxDigits = 12;
constexpr int kQuickCashButtons = 12;
constexpr int kCurrencyButtons = 6;

// Centres a text in PadDisplayWidth characters: equal blanks either side (an odd remainder
// gives one character less); a longer text loses its first and last characters.
std::string CenterText(const std::string& text);

// The keyed digits. Every digit shifts in from the right: 1, 2, 3 is 1.23; 5 alone is 0.05.
struct CAmountKeys {
    int16_t DigitCount = 0;
    char Digits[kPadMaxDigits] = {};

    // False (and nothing changes) when twelve digits are already keyed.
    bool Key(char digit);
    void Clear() { DigitCount = 0; }
    // The keyed amount in the user's number format, as the display shows it.
    std::string Text() const;
};

// Quick-cash amounts from the drawer denominations (entries 6 to 12 are used), left to right,
// upper row then lower; an amount that an earlier button shows already is not shown again.
struct CQuickCash {
    double Amount = 0;
    bool Shown = true;
};
std::array<CQuickCash, kQuickCashButtons> QuickCashAmounts(const float (&denominations)[14]);

// What the pad answers for the display text. An empty display gives the exact amount as it is
// (local money, neither signed nor converted); otherwise the text read as a number times the
// sign, converted by the rate when the rate is above 0.01. Without the sign key no negative
// amount comes back.
float PadAmount(const std::string& display, float signFactor, float exactAmount, double rate, bool hideSign);

// The rate of the chosen currency: the entry named in the drop-down (compared without regard
// to case; 0 when none matches), else the entry at the pressed button's position, else 0.
double ChosenRate(const CListTable& rates, const std::string& listChoice, int buttonChoice);

// Typed text without the characters that make an amount negative.
std::string WithoutSign(const std::string& text);
