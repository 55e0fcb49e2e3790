#pragma once
// Code 39 symbols. Debian ships no barcode font, so a font marked with CFont::SetBarcodeChar
// (platform/dc.h) draws a text that stands between two of its start and stop characters as the
// Code 39 symbol of the text between them, through these modules.
#include <cstdint>
#include <string>
#include <vector>

// The longest text a symbol carries; a longer one is drawn as plain text.
constexpr size_t kCode39MaxData = 85;

// The symbol of data (without start and stop characters, lower case read as upper) module by
// module, 1 for a bar: start, data and stop, narrow elements one module, wide two, a narrow
// space between characters, no quiet zones and no check character. Empty for an empty text, a
// text longer than kCode39MaxData or one with a character that Code 39 lacks.
std::vector<uint8_t> Code39Modules(const std::string& data);
// Modules left and right of the bars that a scanner needs blank.
constexpr int kCode39QuietModules = 10;
