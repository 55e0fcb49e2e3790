#pragma once
// Code page 1252 text, the form of every text inside the system and its records.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

std::string Utf8FromAnsi(std::string_view ansi);
// Characters that code page 1252 lacks become '?'.
std::string AnsiFromUtf8(std::string_view utf8);

char AnsiToUpper(char c);
// AnsiToUpper of every byte, for loops that fold the case of many texts.
const std::array<char, 256>& AnsiUpperTable();
char AnsiToLower(char c);
std::string AnsiUpper(std::string_view text);
std::string AnsiLower(std::string_view text);
// Case-blind comparison by the 1252 rules: <0, 0 or >0.
int AnsiCompareNoCase(std::string_view a, std::string_view b);
bool AnsiEqualNoCase(std::string_view a, std::string_view b);
// Case-blind search; npos when not found.
size_t AnsiFindNoCase(std::string_view text, std::string_view what);

// A zero-terminated text out of a fixed-width record field (stops at the width).
std::string FieldText(const char* field, size_t width);
template <size_t N>
std::string FieldText(const char (&field)[N]) { return FieldText(field, N); }
// Stores a text into a fixed-width field: cut to width - 1, zero-padded.
void SetFieldText(char* field, size_t width, std::string_view text);
template <size_t N>
void SetFieldText(char (&field)[N], std::string_view text) { SetFieldText(field, N, text); }
