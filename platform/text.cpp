/*
 * Converts text between code page 1252 and UTF-8, folds and compares it without regard to case,
 * and moves it in and out of fixed-width record fields. One table for 0x80-0x9F serves both
 * directions of the conversion. Comparing, searching and the lookup table all rest on the same
 * upper-case fold, which maps one byte to one byte, so folding keeps a text's length.
 */
#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// 0x80-0x9F of code page 1252; 0 where the code page has no character.
const char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Stops at three bytes, which is enough because the callers pass single bytes or table entries,
// all below 0x10000. The euro sign 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char AnsiFromCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The five bytes the code page leaves undefined travel as their C1 code points and come
    // back as themselves, so a record text passing through a window keeps every byte.
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] == 0)
        return static_cast<char>(c);
    // An empty slot cannot match here, since code point 0 has already returned above. 0x2013 sits
    // at index 22 and gives byte 0x96.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string Utf8FromAnsi(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char ch : ansi) {
        auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            AppendUtf8(out, kHigh[b - 0x80] ? kHigh[b - 0x80] : b);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string AnsiFromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        size_t len;
        if (b < 0x80) { c = b; len = 1; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }
        // A sequence that runs past the end of the text gives one '?' and ends the conversion,
        // before the inner loop could read out of bounds.
        if (i + len > utf8.size()) { out += '?'; break; }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(utf8[i + k]);
            if ((cb & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (cb & 0x3F);
        }
        // Skips the lead byte alone, so the byte that broke the sequence is read again as a start:
        // C3 41 gives "?A".
        if (!ok) { out += '?'; ++i; continue; }
        out += AnsiFromCodePoint(c);
        i += len;
    }
    return out;
}

char AnsiToUpper(char ch) {
    auto b = static_cast<unsigned char>(ch);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    // 0xF7 is the division sign, not a letter. Sharp s, 0xDF, lies outside the range and stays as
    // it is, having no capital in the code page.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A: return static_cast<char>(0x8A);  // s caron
    case 0x9C: return static_cast<char>(0x8C);  // oe
    case 0x9E: return static_cast<char>(0x8E);  // z caron
    case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
    default: return ch;
    }
}

// Index it with an unsigned char: where char is signed, byte 0xE9 is -23 and would fall outside
// the table.
const std::array<char, 256>& AnsiUpperTable() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = AnsiToUpper(static_cast<char>(c));
        return t;
    }();
    return table;
}

char AnsiToLower(char ch) {
    auto b = static_cast<unsigned char>(ch);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
    switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
    }
}

std::string AnsiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AnsiToUpper(c);
    return out;
}

std::string AnsiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AnsiToLower(c);
    return out;
}

int AnsiCompareNoCase(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so accented letters sort after Z whatever the sign of char.
        auto x = static_cast<unsigned char>(AnsiToUpper(a[i]));
        auto y = static_cast<unsigned char>(AnsiToUpper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && AnsiCompareNoCase(a, b) == 0;
}

size_t AnsiFindNoCase(std::string_view text, std::string_view what) {
    if (what.empty()) return 0;
    if (what.size() > text.size()) return std::string_view::npos;
    for (size_t i = 0; i + what.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < what.size() && AnsiToUpper(text[i + k]) == AnsiToUpper(what[k])) ++k;
        if (k == what.size()) return i;
    }
    return std::string_view::npos;
}

// The search for the zero is bounded by width, so a field filled to its last byte needs no
// terminator.
std::string FieldText(const char* field, size_t width) {
    const void* end = std::memchr(field, 0, width);
    size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : width;
    return std::string(field, n);
}

// Width 0 has to leave first, as width - 1 would wrap round. Otherwise a zero closes the field and
// the whole rest is cleared, so nothing of a longer earlier text remains: "abcdef" in width 4
// stores "abc" and a zero. The text must not overlap the field, because memcpy copies it.
void SetFieldText(char* field, size_t width, std::string_view text) {
    if (width == 0) return;
    size_t n = std::min(text.size(), width - 1);
    if (n) std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, width - n);
}
