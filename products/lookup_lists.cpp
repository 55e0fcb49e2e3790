/*
 * Describes each lookup list by its kind number and carries out the changes an editor makes to it.
 * GetListKind fills a CListKind with the table, its stored name and the labels to show.
 * CLookupListEdit::Open keeps that in Info and the list methods work through it, so Open must have
 * returned true before they are called. EditId decides whether Save adds or changes and which
 * entry Delete removes. Delete checks no usage itself; DeleteRefusal does, by scanning the
 * products for the id in the field ListUsageOffset gives.
 */
#include "products/lookup_lists.h"

#include <charconv>
#include <cstddef>
#include <cstdio>

#include "store/head.h"
#include "store/lists.h"
#include "store/products.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kSelectFirst = "Make a selection first.";
constexpr const char* kInUse = "Can not delete.\n\nIt's being used by a Product.";
constexpr const char* kNoProducts = "Can not open Products file.\n";
constexpr const char* kPictureLabel = "File name of Picture";
constexpr const char* kPriceLabel = "Price +";

std::string Term(int n) { return TermTable.Term(n); }

// The result is cut at 255 characters, so a long shop term shortens the text instead of running
// past the buffer. The format must take exactly one string.
std::string Printf(const char* format, const std::string& a) {
    char text[256];
    std::snprintf(text, sizeof text, format, a.c_str());
    return text;
}

// Groups count from 1 and ModLists from 0, so group 1 is ModLists[0] and group 16 is ModLists[15].
void AsModifier(CListKind& k, int group, int term) {
    k.List = &ModLists[group - 1];
    k.ListName = ModListName(group);
    k.Caption = Term(term);
    k.ShowValue = true;
    k.ValueLabel = kPriceLabel;
    k.ValueColumn = "Price";
    k.ValueWidth = 59;
}

bool IsModifierKind(int kind) { return (kind >= 1 && kind <= 8) || (kind >= 16 && kind <= 23); }
// Closes the gap left by kinds 9 to 15: kind 8 is group 8, kind 16 is 16 - 7 = group 9 and kind 23
// is group 16. Meaningful only for kinds that pass IsModifierKind.
int ModifierGroup(int kind) { return kind <= 8 ? kind : kind - 7; }

}  // namespace

bool GetListKind(int kind, CListKind& k) {
    // Reset before the range check, so nothing of an earlier kind shows through and a refused kind
    // leaves List null.
    k = CListKind();
    if (kind < 0 || kind >= kListKinds) return false;
    if (IsModifierKind(kind)) {
        const int group = ModifierGroup(kind);
        // Groups 1 to 16 take their captions from terms 71 to 86.
        AsModifier(k, group, 70 + group);
        return true;
    }
    switch (kind) {
    case 0:
        k.List = &CatList;
        k.ListName = "Product Cat";
        k.Caption = Term(45);
        k.ShowText = true;
        k.TextLabel = kPictureLabel;
        k.ShowValue = true;
        k.ValueLabel = "Default Markup%";
        k.TextColumn = "Picture File";
        k.TextWidth = 100;
        k.ValueColumn = "Percent";
        k.ValueWidth = 59;
        // Reads k.Caption, so the caption has to be set before the note.
        k.Note = Printf("Note: A %s will only be displayed in the Buttons once it has been used by a product!", k.Caption);
        return true;
    case 9:
        k.List = &CustTypeList;
        k.ListName = "CustType";
        k.Caption = "Customer Type";
        return true;
    case 10:
        k.List = &SubCatList;
        k.ListName = "Product Cat2";
        k.Caption = Term(504);
        k.ShowText = true;
        k.TextLabel = kPictureLabel;
        return true;
    case 11:
        k.List = &DeptList;
        k.ListName = "Product Dept";
        k.Caption = Term(58);
        k.Note = Printf("Note: A %s will only be displayed in the Buttons once it has been used by a product.", k.Caption);
        return true;
    case kListKindClub:
        k.List = &ClubList;
        k.ListName = "Club";
        k.Caption = "Club Discount";
        k.ShowValue = true;
        k.ValueLabel = Printf("%s %%", Term(30));
        k.ValueColumn = "Percent";
        k.ValueWidth = 59;
        k.FixedNames = true;
        return true;
    case 13:
        k.List = &ShipByList;
        k.ListName = "ShipBy";
        k.Caption = "Ship";
        return true;
    case kListKindExchangeRates:
        k.List = &ExchangeRateList;
        k.ListName = "Exchange Rates";
        k.Caption = "Exchange Rates";
        k.ShowValue = true;
        k.ValueLabel = "Exchange Rate";
        k.ShowReceiptRate = true;
        k.ReceiptRateLabel = "Print on reciept:";
        k.ValueColumn = "Rate";
        k.ValueWidth = 59;
        return true;
    // Only 15 gets here: the range check and the modifier branch have taken the other kinds that
    // have no case above. A kind added without its own case would be shown as locations.
    default:  // 15
        k.List = &LocationList;
        k.ListName = "Product Location";
        k.Caption = Term(44) + " " + Term(396);
        k.NameLabel = Term(396);
        k.NameWidth = 390;
        return true;
    }
}

std::string ListValueText(int kind, float value) {
    if (kind != kListKindExchangeRates) return FormatNumber(value);
    char text[64];
    // to_chars writes a point whatever the locale, which is what ReadListValue expects back: 1.25
    // gives "1.250000". The largest float needs fewer than 50 characters in this form, so 64 are
    // enough.
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 6);
    return end.ec == std::errc() ? std::string(text, end.ptr) : std::string();
}

bool ReadListValue(int kind, const std::string& text, float& value) {
    if (kind != kListKindExchangeRates) {
        value = ParseNumber(text);
        return true;
    }
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) {
        value = 0;
        return true;
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    float read = 0;
    const auto result = std::from_chars(begin, end, read, std::chars_format::fixed);
    // The number must reach the end of the trimmed text. "1,25" stops at the comma and "1e3" at
    // the e, since the fixed format takes no exponent; both are refused and value keeps what it
    // held.
    if (result.ec != std::errc() || result.ptr != end) return false;
    value = read;
    return true;
}

// The result is a byte offset into CProduct, and FindListEntryUse compares one byte there. The
// modifier choices lie one byte per group from ModChoices on, so kind 16, group 9, is at
// ModChoices + 8.
int ListUsageOffset(int kind) {
    if (IsModifierKind(kind)) return static_cast<int>(offsetof(CProduct, ModChoices)) + ModifierGroup(kind) - 1;
    switch (kind) {
    case 0: return offsetof(CProduct, Category);
    case 10: return offsetof(CProduct, SubCategory);
    case 11: return offsetof(CProduct, Department);
    default: return -1;
    }
}

CListUse FindListEntryUse(int kind, uint8_t id) {
    const int offset = ListUsageOffset(kind);
    if (offset < 0) return CListUse::Unused;
    bool found = false;
    // The callback returns false at the first hit. found is tested before read below, so a hit
    // counts whatever the scan itself returns.
    const bool read = ScanProducts(0, [&](int, const CProduct& record) {
        found = reinterpret_cast<const uint8_t*>(&record)[offset] == id;
        return !found;
    });
    if (found) return CListUse::Used;
    // An unread product may hold it; deleting would hand its id to the next new entry.
    return read ? CListUse::Unused : CListUse::NoProducts;
}

bool CLookupListEdit::Open(int kind) {
    if (!GetListKind(kind, Info)) return false;
    Kind = kind;
    // An id left from the list edited before must not be applied to this one.
    EditId = 0;
    if (kind == kListKindClub) RefreshClubList();
    if (kind == kListKindExchangeRates || kind == 15) Info.List->Load(Info.ListName);
    return true;
}

// Row i is table position i, the numbering MoveListEntry takes. The id goes along because
// positions change when entries are moved or sorted.
std::vector<CListRow> CLookupListEdit::Rows() const {
    std::vector<CListRow> rows;
    const CListTable& list = *Info.List;
    for (int i = 0; i < list.InUse(); ++i)
        rows.push_back({list.EntryName(i), list.EntryText(i), ListValueText(Kind, list.Values[i]), list.IDs[i]});
    return rows;
}

std::vector<std::string> CLookupListEdit::ReceiptRateNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < Info.List->InUse(); ++i) names.push_back(Info.List->EntryName(i));
    return names;
}

// The stored value is the position plus 1, with 0 for none: a stored 3 is position 2, and 0 comes
// out as -1.
int CLookupListEdit::ReceiptRatePosition() const { return static_cast<int>(Head.ReceiptCurrency) - 1; }

void CLookupListEdit::StoreReceiptRate(int position) {
    const uint8_t stored = position >= 0 && position < kListMaxEntries ? static_cast<uint8_t>(position + 1) : 0;
    (void)ChangeHead([stored](CHead& head) { head.ReceiptCurrency = stored; });
}

CLookupListEdit::CSaveResult CLookupListEdit::Save(const std::string& name, const std::string& text,
                                                   const std::string& valueText) {
    // Both checks come before any change and leave EditId alone, so a corrected second Save still
    // goes to the same entry.
    if (name.empty()) return CSaveResult::EmptyName;
    float value = 0;
    if (!ReadListValue(Kind, valueText, value)) return CSaveResult::BadValue;
    if (EditId == 0) Info.List->Add(name, text, value, Info.ListName);
    else Info.List->Edit(name, text, EditId, value, Info.ListName);
    EditId = 0;
    return CSaveResult::Saved;
}

const char* CLookupListEdit::DeleteRefusal() const {
    if (EditId == 0) return kSelectFirst;
    switch (FindListEntryUse(Kind, EditId)) {
    case CListUse::Used: return kInUse;
    case CListUse::NoProducts: return kNoProducts;
    case CListUse::Unused: return nullptr;
    }
    return nullptr;
}

// DeleteRefusal has to have returned null for this EditId first. With EditId 0 nothing is deleted.
void CLookupListEdit::Delete() {
    if (EditId != 0) Info.List->Delete(EditId, Info.ListName);
    EditId = 0;
}

void CLookupListEdit::Alphabetize() { Info.List->SortStored(Info.ListName); }

bool MoveListEntry(CListTable& list, int row, bool down) {
    const int other = down ? row + 1 : row - 1;
    // With 3 entries, row 0 up asks for place -1 and row 2 down for place 3; both are refused
    // before Swap.
    if (row < 0 || other < 0 || row >= list.InUse() || other >= list.InUse()) return false;
    list.Swap(row, other);
    return true;
}

// These names must stay the same as the ListName of kinds 11 and 0 in GetListKind, or the order
// would be saved under another name than the editor uses.
void SaveButtonOrder() {
    DeptList.SaveOrder("Product Dept");
    CatList.SaveOrder("Product Cat");
}
