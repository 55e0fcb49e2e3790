#include "remote/key_lines.h"

#include <charconv>
#include <cstdio>
#include <mutex>
#include <random>

#include "platform/file.h"
#include "platform/program.h"
#include "store/localset.h"

namespace {

// The format with each conversion replaced, in order, by the next of the values.
std::string Fill(const char* format, std::initializer_list<std::string> values) {
    std::string line;
    auto next = values.begin();
    for (const char* c = format; *c; ++c) {
        if (c[0] == '%' && c[1] != 0) {
            ++c;
            if (*c == '%') {
                line += '%';
            } else if (next != values.end()) {
                line += *next++;
            }
            continue;
        }
        line += *c;
    }
    return line + "\r\n";
}

std::string SixDecimals(float value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    if (result.ec != std::errc()) return "0.000000";
    return std::string(buffer, result.ptr);
}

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
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line += ' ';
        } else {
            line += c;
        }
    }
    return line;
}

std::string KeyLineStr(const char* format, const std::string& text) {
    if (text.empty()) return {};
    return Fill(format, {OneLineText(text)});
}

std::string KeyLineIdxStr(const char* format, int index, const std::string& text) {
    if (text.empty()) return {};
    return Fill(format, {std::to_string(index), OneLineText(text)});
}

std::string KeyLineInt(const char* format, long long value) {
    if (value == 0) return {};
    return Fill(format, {std::to_string(value)});
}

std::string KeyLineFloat(const char* format, float value) {
    if (value == 0) return {};
    return Fill(format, {SixDecimals(value)});
}

std::string KeyLineIdxFloat(const char* format, int index, float value) {
    if (value == 0) return {};
    return Fill(format, {std::to_string(index), SixDecimals(value)});
}

std::string KeyLineByte(const char* format, int index, uint8_t value) {
    if (value == 0) return {};
    return Fill(format, {std::to_string(index), std::to_string(value)});
}

CPutOutcome PutFileInPlace(const std::string& path, const std::string& text) {
    const std::string temporary = TemporaryName(path);
    CFile file;
    if (LocalSet.OpenFile(file, temporary, OpenFlags::CreateWrite) != 0) return CPutOutcome::NotMade;
    // Not forced to the disk: the copy is built anew before every upload, and a lost one costs
    // nothing but the next build.
    const bool written = file.Write(text.data(), static_cast<uint32_t>(text.size()));
    file.Close();
    if (!written || !ReplaceFile(temporary, path)) {
        RemoveFile(temporary);
        return CPutOutcome::NotWritten;
    }
    return CPutOutcome::Done;
}
