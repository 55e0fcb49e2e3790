/*
 * Turns the typed texts of the linked-product windows into product records and stores them. A save
 * checks the texts in turn and gives back the message of the first check that fails; then it fills
 * the records and writes them through one helper, which rewrites a record that has a product
 * number and adds one whose number is 0. Loading by item number sets that number and so decides
 * which of the two a later save does. In a pair the first record has to be written before the
 * second, which stores the first one's number as its part.
 */
#include "products/linked_products.h"

#include <cctype>
#include <charconv>
#include <cstring>

#include "platform/text.h"
#include "terms/termtable.h"

namespace {

std::string Term(int n) { return TermTable.Term(n); }

// The item number of a product: its box, or the UPC box when that is empty.
std::string ItemOrUpc(const std::string& item, const std::string& upc) { return item.empty() ? upc : item; }

std::string Cut(const std::string& text, size_t width) { return text.substr(0, width); }

// Writes a record: a loaded one is rewritten, a new one added unless its item number is
// stored already (looked up in the same exclusive open as the add).
enum class Written { Ok, Taken, Failed };
Written Write(CProduct& record) {
    if (record.ProductNumber != 0) return record.Update() ? Written::Ok : Written::Failed;
    uint16_t stored = 0;
    switch (record.AddUnlessStored(stored)) {
    case CProduct::AddOutcome::Added: return Written::Ok;
    case CProduct::AddOutcome::Stored: return Written::Taken;
    default: return Written::Failed;
    }
}

std::string Taken() { return Term(70) + " already exist"; }

}  // namespace

float PlainNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // from_chars takes a minus sign but no plus, so a plus is stepped over here: "+4.50" reads
    // 4.5.
    if (i < text.size() && text[i] == '+') ++i;
    double value = 0;
    const char* begin = text.data() + i;
    const auto result = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
    // Empty text, text such as "abc" and a number too large for a double come out as 0; "12,5" is
    // no error and gives 12, where reading stopped.
    if (result.ec != std::errc()) return 0;
    return static_cast<float>(value);
}

std::string PlainNumberText(float value) {
    char buffer[32];
    // Without a precision to_chars writes the fewest digits that give the float back. They fit
    // well within 32 characters, so the error code is not looked at.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string SaveLinkedPair(CLinkedKind kind, const CLinkedBoxes& boxes, CProduct records[2]) {
    const std::string first = ItemOrUpc(boxes.Item[0], boxes.Upc[0]);
    if (first.empty()) return Term(70) + " required";
    const std::string second = ItemOrUpc(boxes.Item[1], boxes.Upc[1]);
    if (second.empty()) return Term(70) + "2 required";
    // Compared after the UPC has stood in for an empty item number, so item "ABC" and a second
    // product with only the UPC "abc" are refused too.
    if (AnsiEqualNoCase(first, second)) return Term(70) + " & " + Term(70) + "2 must be unique";
    const float units = PlainNumber(boxes.Units);
    // The negated test turns away 0, negatives and NaN alike; units is a divisor further down.
    if (!(units > 0)) return kLinkedUnits;
    if (boxes.Description[0].empty()) return Term(22) + " required";
    if (boxes.Description[1].empty()) return Term(22) + "2 required";
    // A new product's item number that is stored already is refused before anything is written.
    for (int n = 0; n < 2; ++n)
        if (records[n].ProductNumber == 0 && FindProductByItemNumber(Cut(n == 0 ? first : second, 17)) >= 0)
            return Taken();

    CProduct& one = records[0];
    CProduct& two = records[1];
    SetFieldText(one.ItemNumber, first);
    SetFieldText(two.ItemNumber, second);
    SetFieldText(one.UPC, boxes.Upc[0]);
    SetFieldText(two.UPC, boxes.Upc[1]);
    SetFieldText(one.Description, boxes.Description[0]);
    SetFieldText(two.Description, boxes.Description[1]);
    one.Prices[0] = PlainNumber(boxes.Price[0]);
    two.Prices[0] = PlainNumber(boxes.Price[1]);
    one.Cost = PlainNumber(boxes.Cost);
    // A case of 24 that costs 12.00 gives its single a cost of 0.50.
    two.Cost = one.Cost / units;
    one.Stock = PlainNumber(boxes.Stock);

    const bool bulk = kind == CLinkedKind::Bulk;
    if (bulk) {
        one.Options = 0x01;
        one.Printers = 5;
    }
    const Written a = Write(one);
    if (a == Written::Taken) return Taken();
    if (a == Written::Failed) return bulk ? "Failed to save Bulk Product" : "Failed to save Case Product";

    // Read only now, because a new first product has no number until Write has added it.
    two.Parts[0] = one.ProductNumber;
    if (bulk) {
        // The portion's part quantity is its share of the bulk product, 50 units giving 0.02; the
        // case branch stores the count itself, such as 24.
        two.PartQtys[0] = 1.0f / units;
        two.Options = 0x04;
        two.Options3 = 0x02;
    } else {
        two.PartQtys[0] = units;
        two.Options3 = kProductCase;
    }
    const Written b = Write(two);
    if (b == Written::Taken) return Taken();
    if (b == Written::Failed) return bulk ? "Failed to save Portion Product" : "Failed to save Single Product";
    return kLinkedSaved;
}

std::string SaveKit(const CLinkedBoxes& boxes, CProduct& kit) {
    const std::string item = ItemOrUpc(boxes.Item[0], boxes.Upc[0]);
    if (item.empty()) return Term(70) + " required";
    if (boxes.Description[0].empty()) return Term(22) + " required";
    SetFieldText(kit.ItemNumber, item);
    SetFieldText(kit.UPC, boxes.Upc[0]);
    SetFieldText(kit.Description, boxes.Description[0]);
    kit.Prices[0] = PlainNumber(boxes.Price[0]);
    kit.Cost = PlainNumber(boxes.Cost);
    kit.Stock = PlainNumber(boxes.Stock);
    kit.Options = 0x04;
    kit.ProductNumber = 0;  // every save adds a kit
    switch (Write(kit)) {
    case Written::Ok: return kLinkedSaved;
    case Written::Taken: return Taken();
    default: return "Failed to save Case Product";
    }
}

bool LoadByItemNumber(const std::string& text, CProduct& record, bool& changed) {
    changed = false;
    if (AnsiEqualNoCase(text, FieldText(record.ItemNumber))) return false;
    changed = true;
    SetFieldText(record.ItemNumber, text);
    CProduct found;
    if (found.ReadByItemNumber(Cut(text, 17)) < 0) {
        // Apart from the item number set above, the other fields stay as they were; number 0 makes
        // the next Write an add.
        record.ProductNumber = 0;
        return false;
    }
    record = found;
    return true;
}

bool LeavingUnsaved(const std::string& itemText) {
    return !itemText.empty() && FindProductByItemNumber(Cut(itemText, 17)) < 0;
}

void PackParts(CProduct& kit, const uint16_t numbers[8], const float quantities[8]) {
    uint16_t parts[8] = {};
    float qtys[8] = {};
    int slot = 0;
    // Numbers 0, 12, 0, 7 with quantities 0, 2, 0, 1 become parts 12, 7 with 2, 1; the slots left
    // over hold 0 and overwrite earlier parts.
    for (int n = 0; n < 8; ++n) {
        if (numbers[n] == 0) continue;
        parts[slot] = numbers[n];
        qtys[slot] = quantities[n];
        ++slot;
    }
    // The record is packed: its arrays are copied as bytes.
    std::memcpy(kit.Parts, parts, sizeof parts);
    std::memcpy(kit.PartQtys, qtys, sizeof qtys);
}

bool PriceFromParts(CProduct& kit) {
    float price = 0, cost = 0;
    for (int n = 0; n < 8; ++n) {
        const uint16_t number = kit.Parts[n];
        const float quantity = kit.PartQtys[n];
        CProduct part;
        // An empty slot or a part that cannot be read adds nothing. Two of a part at 1.50 and one
        // at 4.00 make 7.00.
        if (number == 0 || !part.ReadByNumber(number)) continue;
        price = price + part.Prices[0] * quantity;
        cost = cost + part.Cost * quantity;
    }
    if (!(price > 0)) return false;
    kit.Prices[0] = price;
    kit.Cost = cost;
    return true;
}
