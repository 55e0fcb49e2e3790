/*
 * Wraps vsnprintf so that one to three strings can be put into a printf format without a fixed
 * buffer.
 */
#include "app/strformat.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string FormatV(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        // One extra char holds the terminator vsnprintf writes: "abc" needs 4, then is cut back to
        // 3.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return text;
}

}  // namespace

std::string StrFormatStr(std::string format, std::string text) {
    return FormatV(format.c_str(), text.c_str());
}

std::string StrFormatStrStr(std::string format, std::string text1, std::string text2) {
    return FormatV(format.c_str(), text1.c_str(), text2.c_str());
}

std::string StrFormatStrStrStr(std::string format, std::string text1, std::string text2, std::string text3) {
    return FormatV(format.c_str(), text1.c_str(), text2.c_str(), text3.c_str());
}
