/*
 * Turns typed text into a checked number or birth date and works out ages. The readers hand over a
 * result only after every check has passed, so on false the caller's variables keep their old
 * values.
 */
#include "input/prompt_answers.h"

#include <cctype>
#include <limits>

bool ReadTypedNumber(const std::string& text, int16_t& number) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 100000) break;  // already out of range; more digits change nothing
    }
    // The sign is applied before the range check, so "-32768" is accepted while "32768" is
    // refused.
    if (negative) value = -value;
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) return false;
    number = static_cast<int16_t>(value);
    return true;
}

bool IsBirthDate(int year, int month, int day, int currentYear) {
    if (year < 1900 || year > currentYear) return false;
    return CDateTime::FromParts(year, month, day).IsValid();
}

// Writes to value even when it fails midway, so ReadTypedDate reads into locals first.
static bool Digits(const std::string& text, size_t from, size_t count, int& value) {
    if (text.size() < from + count) return false;
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool ReadTypedDate(const std::string& text, int currentYear, int& year, int& month, int& day) {
    int y = 0, m = 0, d = 0;
    // "1990/05/17" is read at offsets 0, 5 and 8; text after the tenth character is ignored.
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, m) || !Digits(text, 8, 2, d)) return false;
    if (!IsBirthDate(y, m, d, currentYear)) return false;
    year = y;
    month = m;
    day = d;
    return true;
}

int AgeOn(int year, int month, int day, const CDateTime::Parts& today) {
    int age = today.Year - year;
    // Born 2000/06/15, on 2024/06/14: 24 less 1 is 23; a day later it is 24.
    if (today.Month < month || (today.Month == month && today.Day < day)) --age;
    return age;
}
