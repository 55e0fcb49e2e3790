/*
 * Turns a text into the bars and spaces of a Code 39 symbol. Code39Modules looks up the pattern of
 * every character first and builds modules only when all are found, so a bad character gives an
 * empty result and not half a symbol.
 */
#include "platform/barcode.h"

#include <cstring>

namespace {
// Each character's nine elements, bar first, alternating bar and space: 'w' wide, 'n' narrow.
struct Code39Char {
    char Letter;
    const char* Elements;
};
constexpr Code39Char kCode39[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"},
};
constexpr const char* kStartStop = "nwnnwnwnn";

// The star has no entry, so a text that contains one is refused like any other unlisted character.
const char* ElementsOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Code39Char& entry : kCode39)
        if (entry.Letter == c) return entry.Elements;
    return nullptr;
}

void Append(std::vector<uint8_t>& modules, const char* elements) {
    // Every pattern starts and ends with a bar, so without this space the bars of two neighbours
    // would run together.
    if (!modules.empty()) modules.push_back(0);  // the gap between characters
    for (int i = 0; i < 9; ++i) {
        const uint8_t bar = i % 2 == 0 ? 1 : 0;
        // Six narrow and three wide elements make 12 modules a character, so a text of one
        // character gives 3 * 12 + 2 gaps = 38.
        modules.insert(modules.end(), elements[i] == 'w' ? 2 : 1, bar);
    }
}
}  // namespace

std::vector<uint8_t> Code39Modules(const std::string& data) {
    if (data.empty() || data.size() > kCode39MaxData) return {};
    std::vector<const char*> characters;
    for (char c : data) {
        const char* elements = ElementsOf(c);
        if (!elements) return {};
        characters.push_back(elements);
    }
    std::vector<uint8_t> modules;
    Append(modules, kStartStop);
    for (const char* elements : characters) Append(modules, elements);
    Append(modules, kStartStop);
    return modules;
}
