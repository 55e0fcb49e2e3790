/*
 * Turns a one-byte function code into what a button shows: its caption, its key and whether it can
 * be pressed. Captions and the shown and enabled tests go through FindFunction, which indexes a
 * constant table by code. The words are term numbers looked up in TermTable on each call, so a
 * caption follows the terms in force at that moment. Nothing here keeps state between calls.
 */
#include "register/functions.h"

#include <cstdio>

#include "terms/termtable.h"

namespace {

constexpr int kMenuBarWords = -1;  // Term2 of "Hide menu bar": a fixed text, not a term

// code, term, second term, icon, usable on a finished sale
const CFunctionInfo kCatalogue[] = {
    {2, 148, 9, 349, false},    {3, 148, 8, 339, true},     {4, 148, 12, 351, false},
    {5, 209, 56, 441, true},    {6, 152, 0, 328, true},     {7, 127, 0, 326, true},
    {8, 63, 0, 326, true},      {9, 136, 0, 401, true},     {10, 155, 30, 523, false},
    {11, 138, 36, 333, false},  {12, 132, 66, 598, true},   {13, 48, 155, 384, false},
    {14, 28, kMenuBarWords, 364, true}, {15, 147, 0, 321, false}, {16, 68, 0, 362, true},
    {17, 128, 0, 363, true},    {18, 56, 0, 348, false},    {19, 154, 0, 517, false},
    {20, 384, 0, 337, false},   {21, 151, 0, 356, true},    {22, 192, 0, 581, true},
    {23, 191, 0, 347, true},    {24, 263, 0, 403, false},   {25, 210, 0, 444, true},
    {26, 193, 0, 346, true},    {27, 328, 0, 406, true},    {28, 5, 0, 616, false},
    {29, 13, 0, 382, true},     {30, 345, 0, 427, true},    {31, 121, 0, 445, false},
    {32, 393, 0, 456, true},    {33, 188, 0, 500, false},   {34, 1, 0, 501, false},
    {35, 66, 0, 596, false},    {36, 348, 0, 506, true},    {37, 209, 44, 322, false},
    {38, 432, 0, 509, false},   {39, 67, 0, 592, true},     {40, 156, 0, 325, true},
    {41, 433, 0, 474, true},    {42, 446, 0, 557, false},   {43, 321, 0, 560, true},
    {44, 449, 0, 562, false},   {45, 460, 0, 566, true},    {46, 468, 0, 575, true},
    {47, 522, 0, 635, true},    {48, 523, 0, 636, false},   {49, 525, 0, 642, true},
    {50, 526, 0, 644, false},   {51, 12, 136, 645, true},   {52, 527, 0, 649, true},
    {53, 528, 0, 650, true},    {54, 537, 0, 661, true},    {55, 6, 0, 697, false},
    {56, 158, 0, 702, true},    {57, 547, 0, 703, false},   {58, 549, 0, 326, true},
    {59, 553, 0, 708, true},    {60, 554, 0, 710, true},
};
// FindFunction takes the row at code - 2 without comparing Code, so the rows must stay in code
// order without gaps. This check covers only their number: codes 2 to 60 make 59 rows.
static_assert(sizeof(kCatalogue) / sizeof(kCatalogue[0]) == kLastFunction - 1);

// The names "Arrange Functions" lists where they are not the caption: code, term, second term.
struct CArrangeName {
    uint8_t Code;
    int Term1;
    int Term2;
};
const CArrangeName kArrangeNames[] = {
    {2, 9, 0},   {3, 8, 0},   {4, 12, 0},   {10, 30, 0},  {11, 36, 0},  {12, 66, 0},
    {14, 28, 0}, {27, 13, 68}, {28, 5, 25}, {30, 118, 0}, {31, 416, 0},
};

}  // namespace

const CFunctionInfo* FindFunction(uint8_t code) {
    if (code < 2 || code > kLastFunction) return nullptr;
    return &kCatalogue[code - 2];
}

std::string FunctionCaption(uint8_t code) {
    const CFunctionInfo* f = FindFunction(code);
    if (!f) return {};
    std::string caption = TermTable.Term(f->Term1);
    // Tested before the plain second term, because -1 is nonzero too and would otherwise be looked
    // up as a term.
    if (f->Term2 == kMenuBarWords) caption += " menu bar";
    else if (f->Term2) caption += " " + TermTable.Term(f->Term2);
    return caption;
}

// A code without a row in kArrangeNames falls back to its caption. Code 27 is listed with terms 13
// and 68, while its caption is term 328.
std::string FunctionName(uint8_t code) {
    for (const CArrangeName& name : kArrangeNames) {
        if (name.Code != code) continue;
        std::string text = TermTable.Term(name.Term1);
        if (name.Term2) text += " " + TermTable.Term(name.Term2);
        return text;
    }
    return FunctionCaption(code);
}

std::string KeyedText(int position, const std::string& text) {
    // Positions count from 0, so position 0 gives F2 and position 9 gives F11.
    return "F" + std::to_string(position + 2) + " " + text;
}

std::string PositionText(int position, uint8_t code) {
    const std::string caption = FunctionCaption(code);
    // The empty test keeps a position without a catalogue entry from showing a bare key such as
    // "F2 ".
    if (caption.empty() || position >= kKeyedPositions) return caption;
    return KeyedText(position, caption);
}

bool PositionShown(uint8_t code) { return FindFunction(code) != nullptr; }

bool PositionEnabled(uint8_t code, bool saleOpen) {
    const CFunctionInfo* f = FindFunction(code);
    // With the sale open this is true even for a code outside the catalogue, so the answer means
    // something only where PositionShown holds.
    return saleOpen || (f && f->WhenFinished);
}
