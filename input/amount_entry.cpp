/*
 * Converts between pad keys, display text and amounts, and works out the quick-cash buttons and
 * the currency rate. CAmountKeys gathers digits and formats them; PadAmount goes the other way,
 * trimming the blanks that centring adds before it reads the number.
 */
#include "input/amount_entry.h"

#include <charconv>

#include "store/lists.h"
#include "terms/numbers.h"

// Five characters leave 19 blanks, 9 on either side, so the result has 23 characters; four
// characters give the full 24.
std::string CenterText(const std::string& text) {
    const int length = static_cast<int>(text.size());
    if (length == PadDisplayWidth) return text;
    if (length > PadDisplayWidth) return text.substr(1, text.size() - 2);
    const std::string pad(static_cast<size_t>((PadDisplayWidth - length) / 2), ' ');
    return pad + text + pad;
}

bool CAmountKeys::Key(char digit) {
    // Keeps the write inside Digits, whatever the public count was set to.
    if (DigitCount >= kPadMaxDigits || DigitCount < 0) return false;
    Digits[DigitCount++] = digit;
    return true;
}

std::string CAmountKeys::Text() const {
    if (DigitCount <= 0) return "";
    std::string keyed(Digits, static_cast<size_t>(DigitCount));
    // The point goes before the last two digits; one digit alone is hundredths.
    std::string text = DigitCount == 1 ? ".0" + keyed
                                       : keyed.substr(0, keyed.size() - 2) + "." + keyed.substr(keyed.size() - 2);
    double value = 0;
    // The keys give digits only, so the text always reads; a failure would show as nothing typed.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return "";
    return FormatNumberD(value);
}

std::array<CQuickCash, kQuickCashButtons> QuickCashAmounts(const float (&d)[14]) {
    const double d6 = d[6], d7 = d[7], d8 = d[8], d9 = d[9], d10 = d[10], d11 = d[11], d12 = d[12];
    // Positions matter: the lines below hide buttons 9, 10 and 11 by index.
    std::array<CQuickCash, kQuickCashButtons> cash = {{
        {d6}, {d7}, {d6 + d7}, {d8}, {d9}, {d9 + d8},
        {d10}, {d10 + d9}, {2 * d10}, {d11}, {d11 + d10}, {d12},
    }};
    // With no d11, button 9 would offer 0 and button 10 the bare d10.
    if (d11 == 0) cash[9].Shown = cash[10].Shown = false;
    if (d12 == 0) cash[11].Shown = false;
    // Sums can meet a note (2 x 500 and 1000): the cashier sees each amount once.
    for (int i = 1; i < kQuickCashButtons; ++i)
        for (int j = 0; j < i && cash[i].Shown; ++j)
            if (cash[j].Shown && cash[j].Amount == cash[i].Amount) cash[i].Shown = false;
    return cash;
}

float PadAmount(const std::string& display, float signFactor, float exactAmount, double rate, bool hideSign) {
    const size_t first = display.find_first_not_of(' ');
    if (first == std::string::npos) return exactAmount;
    const size_t last = display.find_last_not_of(' ');
    float amount = ParseNumber(display.substr(first, last - first + 1)) * signFactor;
    // The sign goes before the conversion: 12.50 with factor -1 and rate 2 becomes -12.50, 12.50,
    // then 25.
    if (hideSign && amount < 0) amount = -amount;
    if (rate > 0.01) amount = static_cast<float>(amount * rate);
    return amount;
}

// A name in the list wins over a pressed button. The 0 for no choice makes PadAmount skip the
// conversion.
double ChosenRate(const CListTable& rates, const std::string& listChoice, int buttonChoice) {
    if (!listChoice.empty()) return rates.GetValueByName(listChoice);
    if (buttonChoice < 0 || buttonChoice >= kCurrencyButtons || buttonChoice >= rates.InUse()) return 0;
    return rates.Values[buttonChoice];
}

std::string WithoutSign(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != '-' && c != '(' && c != ')') kept += c;
    return kept;
}
