/*
 * Copies a text one character at a time, leaving out what an export line would read as structure.
 */
#include "exchange/fields.h"

namespace {

bool IsFieldBreak(char c) { return c == '\t' || c == '\r' || c == '\n' || c == '"' || c == 27; }

}  // namespace

std::string RemoveFieldBreaks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (!IsFieldBreak(c)) kept += c;
    return kept;
}
