#pragma once
// The register's entry box: typed and scanned item codes, and card and licence reads from a
// keyboard-wedge reader, taken when the box loses the focus.
#include <cstdint>
#include <string>

class CTouch;

// Set while the entry box's text is being taken, so that the focus changes it makes do not
// take it again.
extern int32_t EntryBoxBusy;

// How often the character stands in the text.
int CountChar(const std::string& text, char c);

enum class CEntryKind {
    Nothing,       // a first part kept, or an empty code
    Licence,       // Read: the whole licence read, for the customer finder
    Card,          // Read: the whole card read, for the tender
    CardRefused,   // framed as a card read while the store takes none: never an item code
    Item,          // Read: the code, cleaned of tabs and line breaks
};
struct CEntryDecision {
    CEntryKind Kind = CEntryKind::Nothing;
    std::string Read;
};

// What the entry box's text is, by its framing characters; pending holds the first part of a
// two-part read between calls.
CEntryDecision ReadEntry(const std::string& text, std::string& pending, bool licences, bool cards);

// Takes the entry box's text when the box loses the focus: a code rings up one, a card read
// finishes the sale, a licence read finds the customer.
void TakeEntry(CTouch& touch);
