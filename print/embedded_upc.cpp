#include "print/embedded_upc.h"

#include "print/upc_format.h"

namespace {

constexpr uint8_t kPrefix02 = 1;
constexpr uint8_t kPrefix2 = 2;
constexpr uint8_t kNoCheckDigitV = 0x01;

bool StartsWith(const std::string& code, const char* prefix) { return code.rfind(prefix, 0) == 0; }

// n characters from a position; fewer at the end of the code, none beyond it.
std::string Take(const std::string& code, size_t from, size_t n) {
    return from < code.size() ? code.substr(from, n) : std::string();
}

// The leading digits of a text as a number; none read 0.
double LeadingDigits(const std::string& text) {
    double value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Prefix, item digits, V unless left out, value digits and the final check digit: a shorter
// code (a typed item number such as 246) only happens to start with the prefix.
bool HasFullLength(const std::string& code, size_t prefix) {
    const size_t checkDigitV = (UpcFormat.Options & kNoCheckDigitV) ? 0 : 1;
    return code.size() >= prefix + UpcFormat.ItemDigits + checkDigitV + UpcFormat.ValueDigits + 1;
}

}  // namespace

bool IsUpcCheckDigitValid(const std::string& code) {
    int sum = 0;
    int weight = 1;
    for (auto c = code.rbegin(); c != code.rend(); ++c) {
        if (*c >= '0' && *c <= '9') sum += (*c - '0') * weight;
        weight = weight == 1 ? 3 : 1;
    }
    return sum % 10 == 0;
}

bool IsEmbeddedUpc(const std::string& code, std::string& item) {
    if (UpcFormat.PrefixMode == kPrefix02 && StartsWith(code, "02")) {
        item = Take(code, 2, UpcFormat.ItemDigits);
        return HasFullLength(code, 2) && IsUpcCheckDigitValid(code);
    }
    if (UpcFormat.PrefixMode == kPrefix2 && StartsWith(code, "2")) {
        item = Take(code, 1, UpcFormat.ItemDigits);
        return HasFullLength(code, 1) && IsUpcCheckDigitValid(code);
    }
    return false;
}

bool DecodeEmbeddedUpc(const std::string& code, std::string& item, float& value) {
    const size_t prefix = UpcFormat.PrefixMode == kPrefix02 ? 2 : 1;
    if (!StartsWith(code, prefix == 2 ? "02" : "2")) return false;
    item = Take(code, prefix, UpcFormat.ItemDigits);
    const size_t checkDigit = (UpcFormat.Options & kNoCheckDigitV) ? 0 : 1;
    const std::string valueText = Take(code, prefix + UpcFormat.ItemDigits + checkDigit, UpcFormat.ValueDigits);
    value = static_cast<float>(LeadingDigits(valueText) / 100.0);
    return true;
}
