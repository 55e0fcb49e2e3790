#pragma once
// Reading a scale's barcode under the format in force (UpcFormat): the prefix, the item digits,
// an optional check digit V, the value digits (hundredths of a price or a weight) and a final
// check digit. The callers test the prefix mode for 0 before calling these.
#include <string>

// GS1 modulo-10 check of the last digit over a code of any length; an empty code is valid.
bool IsUpcCheckDigitValid(const std::string& code);
// True when the code has the format's prefix, at least the format's full length and a valid
// check digit; item is set whenever the prefix matches.
bool IsEmbeddedUpc(const std::string& code, std::string& item);
// Splits a code with the format's prefix into its item number and value (digits / 100); the
// check digit is not tested here.
bool DecodeEmbeddedUpc(const std::string& code, std::string& item, float& value);
