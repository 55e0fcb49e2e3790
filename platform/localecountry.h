#pragma once
// The country of the user locale, for windows that show it for reference.
#include <string>

// The locale's country name in its own language ("Danmark", "United States"), in code page
// 1252, at most 100 characters.
std::string GetUserLocaleCountryName();
