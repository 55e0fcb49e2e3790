/*
 * Builds the text lines of the exchange files and puts a finished file in place. Each KeyLine
 * function starts an empty text and hands it to its AddKeyLine twin, which drops an empty or zero
 * value and otherwise passes format and values to Fill. Fill writes the line and its end into the
 * caller's text, so a big file grows in one string. PutFileInPlace then takes that whole string.
 */
#include "remote/key_lines.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/file.h"
#include "platform/program.h"
#include "store/localset.h"

namespace {

// A value as it goes into a line: a text whose line breaks become blanks, or number digits.
struct CLineValue {
    // Only a view: the characters belong to the caller or to a digits buffer, which must outlive
    // the Fill call.
    std::string_view Text;
    bool OneLine = false;
};

void AddValue(std::string& out, const CLineValue& value) {
    if (!value.OneLine) {
        out.append(value.Text);
        return;
    }
    const std::string_view text = value.Text;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
}

// The format added to out with each conversion replaced, in order, by the next of the values.
void Fill(std::string& out, const char* format, std::initializer_list<CLineValue> values) {
    auto next = values.begin();
    for (const char* c = format; *c; ++c) {
        if (c[0] == '%' && c[1] != 0) {
            ++c;
            if (*c == '%') {
                out += '%';
            } else if (next != values.end()) {
                AddValue(out, *next++);
            }
            continue;
        }
        out += *c;
    }
    out += "\r\n";
}

// Digits of a whole number in a buffer of the caller's.
struct CDigits {
    // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    char Text[24];
    size_t Size;
    explicit CDigits(long long value) : Size(static_cast<size_t>(std::to_chars(Text, Text + sizeof Text, value).ptr - Text)) {}
    CLineValue Value() const { return {{Text, Size}}; }
};

// Six decimals in the C locale, as "%f" of the float widened to double.
struct CSixDecimals {
    char Text[400];
    size_t Size;
    explicit CSixDecimals(float value) {
        // Widening shows the float's real value: 1234.56f becomes "1234.560059".
        const auto result = std::to_chars(Text, Text + sizeof Text, static_cast<double>(value), std::chars_format::fixed, 6);
        Size = result.ec == std::errc() ? static_cast<size_t>(result.ptr - Text) : 0;
        if (Size == 0) {
            std::memcpy(Text, "0.000000", 8);
            Size = 8;
        }
    }
    CLineValue Value() const { return {{Text, Size}}; }
};

// The random generator is shared and not thread-safe, hence the lock. Its seed comes from the
// system, so that programs sharing the folder draw different names. The token takes 18 characters
// and the closing zero.
std::string TemporaryName(const std::string& path) {
    static std::mutex lock;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard hold(lock);
    char token[24];
    std::snprintf(token, sizeof token, ".~%016llx", static_cast<unsigned long long>(random()));
    return path + token;
}

}  // namespace

std::string OneLineText(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skipping the LF makes "a\r\nb" into "a b" with one blank, while "a\n\nb" gets two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line += ' ';
        } else {
            line += c;
        }
    }
    return line;
}

void AddKeyLineStr(std::string& out, const char* format, std::string_view text) {
    if (!text.empty()) Fill(out, format, {{text, true}});
}

void AddKeyLineIdxStr(std::string& out, const char* format, int index, std::string_view text) {
    // The digit buffers are temporaries of this call expression, so they live until Fill returns
    // and their views stay valid.
    if (!text.empty()) Fill(out, format, {CDigits(index).Value(), {text, true}});
}

void AddKeyLineInt(std::string& out, const char* format, long long value) {
    if (value != 0) Fill(out, format, {CDigits(value).Value()});
}

void AddKeyLineFloat(std::string& out, const char* format, float value) {
    // The test is on the value and not on its text: 0.0000001 still writes a line, with
    // "0.000000".
    if (value != 0) Fill(out, format, {CSixDecimals(value).Value()});
}

void AddKeyLineIdxFloat(std::string& out, const char* format, int index, float value) {
    if (value != 0) Fill(out, format, {CDigits(index).Value(), CSixDecimals(value).Value()});
}

void AddKeyLineByte(std::string& out, const char* format, int index, uint8_t value) {
    // The byte widens to long long in CDigits, so 65 is written as "65" and not as a character.
    if (value != 0) Fill(out, format, {CDigits(index).Value(), CDigits(value).Value()});
}

std::string KeyLineStr(const char* format, const std::string& text) {
    std::string line;
    AddKeyLineStr(line, format, text);
    return line;
}

std::string KeyLineIdxStr(const char* format, int index, const std::string& text) {
    std::string line;
    AddKeyLineIdxStr(line, format, index, text);
    return line;
}

std::string KeyLineInt(const char* format, long long value) {
    std::string line;
    AddKeyLineInt(line, format, value);
    return line;
}

std::string KeyLineFloat(const char* format, float value) {
    std::string line;
    AddKeyLineFloat(line, format, value);
    return line;
}

std::string KeyLineIdxFloat(const char* format, int index, float value) {
    std::string line;
    AddKeyLineIdxFloat(line, format, index, value);
    return line;
}

std::string KeyLineByte(const char* format, int index, uint8_t value) {
    std::string line;
    AddKeyLineByte(line, format, index, value);
    return line;
}

// NotMade means that the temporary file could not be opened, and nothing is left behind.
// NotWritten means that writing or replacing failed, and the temporary file is removed.
CPutOutcome PutFileInPlace(const std::string& path, const std::string& text) {
    const std::string temporary = TemporaryName(path);
    CFile file;
    if (LocalSet.OpenFile(file, temporary, OpenFlags::CreateWrite) != 0) return CPutOutcome::NotMade;
    // Not forced to the disk: the copy is built anew before every upload, and a lost one costs
    // nothing but the next build.
    const bool written = file.Write(text.data(), static_cast<uint32_t>(text.size()));
    // The file is closed before the replacement, since Windows normally refuses to rename a file
    // that is still open.
    file.Close();
    if (!written || !ReplaceFile(temporary, path)) {
        RemoveFile(temporary);
        return CPutOutcome::NotWritten;
    }
    return CPutOutcome::Done;
}
