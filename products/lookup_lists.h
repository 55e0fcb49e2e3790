#pragma once
// The lookup lists as the "Add or Edit" window edits them: what each table kind shows and
// means, and the changes it makes (add or edit, delete after the usage check, alphabetize, the
// receipt's exchange rate). The window only moves text between these and its controls.
#include <cstdint>
#include <string>
#include <vector>

class CListTable;

constexpr int kListKindClub = 12;
constexpr int kListKindExchangeRates = 14;
constexpr int kListKinds = 24;  // 0-23

// What one table kind shows. Widths of 0 hide a column.
struct CListKind {
    CListTable* List = nullptr;
    std::string ListName;
    std::string Caption;
    std::string NameLabel;   // the name's label and column 0's caption
    int NameWidth = 180;
    bool ShowText = false;
    std::string TextLabel;
    bool ShowValue = false;
    std::string ValueLabel;
    bool ShowReceiptRate = false;
    std::string ReceiptRateLabel;
    std::string TextColumn;
    int TextWidth = 0;
    std::string ValueColumn;
    int ValueWidth = 0;
    std::string Note;
    bool FixedNames = false;  // the club list: names read-only, no New or Delete
};

// The kind's description (in the shop's words); false for a kind outside 0-23.
bool GetListKind(int kind, CListKind& out);

// A value as the list shows it: six decimals with a point for exchange rates, the user's number
// format for the rest.
std::string ListValueText(int kind, float value);
// Reads a value field in the notation its list shows. An exchange rate must be wholly a plain
// number with a point (empty reads as 0); false when it is not.
bool ReadListValue(int kind, const std::string& text, float& value);

// The product field a kind's entries are used by; -1 for kinds with no usage check.
int ListUsageOffset(int kind);

enum class CListUse { Unused, Used, NoProducts };
// Reads "Products" for a product holding the id in the kind's field.
CListUse FindListEntryUse(int kind, uint8_t id);

// One row of the list.
struct CListRow {
    std::string Name, Text, Value;
    uint8_t Id = 0;
};

// The editor's state and its changes, each written to the list's file at once.
class CLookupListEdit {
public:
    // False for a kind outside 0-23. The club list is rebuilt from the categories first; the
    // exchange rates and locations are read again from their files.
    bool Open(int kind);

    std::vector<CListRow> Rows() const;
    // The rates' names for the receipt's drop-down, and the chosen position (-1: none).
    std::vector<std::string> ReceiptRateNames() const;
    int ReceiptRatePosition() const;
    void StoreReceiptRate(int position);

    enum class CSaveResult { Saved, EmptyName, BadValue };
    // Adds (EditId 0) or changes the entry; then EditId is 0 again.
    CSaveResult Save(const std::string& name, const std::string& text, const std::string& valueText);
    // Null when the entry may go; else the message that refuses it.
    const char* DeleteRefusal() const;
    void Delete();
    void Alphabetize();

    int Kind = -1;
    uint8_t EditId = 0;  // the entry being edited; 0 = a new one
    CListKind Info;
};

// The Sort window's moves: entry row goes one down (to row + 1) or one up; false when there
// is no such place.
bool MoveListEntry(CListTable& list, int row, bool down);
// The departments and categories written in their new order.
void SaveButtonOrder();
