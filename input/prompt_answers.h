#pragma once
// The answers of the prompt windows that take typed or keyed input: a whole number, a typed
// birth date, and the age it gives.
#include <cstdint>
#include <string>

#include "platform/datetime.h"

// A typed number: optional blanks and a sign, then the leading digits (0 when there are none;
// "12abc" is 12). False when it lies outside a signed 16-bit value.
bool ReadTypedNumber(const std::string& text, int16_t& number);
constexpr const char* kNumberOutOfRange = "Enter a number from -32768 to 32767.";

// A birth date is a real calendar date of the years 1900 to the current year.
bool IsBirthDate(int year, int month, int day, int currentYear);
// A typed "YYYY/MM/DD": the year in characters 1-4, the month in 6-7, the day in 9-10 (the
// characters between are not looked at). False when a part is missing or the date is not a
// birth date.
bool ReadTypedDate(const std::string& text, int currentYear, int& year, int& month, int& day);
// Whole years from the birth date to today.
int AgeOn(int year, int month, int day, const CDateTime::Parts& today);
