/*
 * Keeps small tables of ids, names, texts and values, held as parallel arrays in memory and as one
 * block in a file. Most changes take the lock common to all lists, open the file, read the stored
 * block over the list in memory, alter it there and write it back before closing; Save alone
 * writes memory out unread. Lookups walk the used front of the arrays and touch no file. Deleting
 * and sorting move entries, so an id stays valid where a position does not.
 */
#include "store/lists.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/localset.h"

CListTable DeptList;
CListTable CatList;
CListTable SubCatList;
CListTable LocationList;
CListTable ModLists[16];
CListTable CustTypeList;
CListTable ShipByList;
CListTable ClubList;
CListTable ExchangeRateList;
CListTable VendorList;

// "Mod n" stands at index n + 3, so "Mod 1" is at 4, spelled just as ModListName builds it.
const char* const kListFileNames[24] = {
    "Product Dept", "Product Cat", "Product Cat2", "Product Location",
    "Mod 1", "Mod 2", "Mod 3", "Mod 4", "Mod 5", "Mod 6", "Mod 7", "Mod 8",
    "Mod 9", "Mod 10", "Mod 11", "Mod 12", "Mod 13", "Mod 14", "Mod 15", "Mod 16",
    "CustType", "ShipBy", "Club", "Exchange Rates",
};

namespace {

constexpr const char* kModifierFull = "Modifier is full";
constexpr const char* kFieldFull = "This field is full-3";
// Edit and Delete return at once for this id, before any file is opened.
constexpr uint8_t kNoEntry = 255;

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Keeps at most width - 1 characters: 49 for a name, 29 for a text. The width must be at least 1,
// because 0 - 1 wraps round and would cut nothing.
std::string Cut(std::string_view text, size_t width) { return std::string(text.substr(0, width - 1)); }

// A list file held open for one change: read, changed in memory, written back whole.
class CListFile {
public:
    // Opens for reading and writing with no sharing; create makes a missing file.
    bool Open(const std::string& listName, bool create) {
        const std::string path = LocalSet.GetFileName(listName);
        if (!create) return LocalSet.OpenFile(File, path, OpenFlags::ReadWrite) == 0;
        return LocalSet.OpenOrCreate(File, path, OpenFlags::ReadWrite) == 0;
    }
    // A short or new file fills only the front of the list; the rest stays as it was.
    void ReadInto(CListTable& list) {
        std::vector<uint8_t> bytes(sizeof(CListTable));
        File.SeekToBegin();
        uint32_t n = File.Read(bytes.data(), sizeof(CListTable));
        std::memcpy(static_cast<void*>(&list), bytes.data(), n);
        // A stored count of 255 is brought down to 254 here, so later code can compare and index
        // with Count directly.
        list.Count = static_cast<uint8_t>(list.InUse());
    }
    bool Write(const CListTable& list) {
        File.SeekToBegin();
        return File.Write(&list, sizeof list);
    }
    void Close() { File.Close(); }

private:
    CFile File;
};

void ShowIfAny(const char* message) {
    if (message) AfxMessageBox(message);
}

}  // namespace

// Built on first use, because the global lists lock it from their constructors during static
// initialization. It is recursive because locked methods call one another: SortStored calls Sort,
// which calls Swap.
std::recursive_mutex& CListTable::ListTableMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::string CleanListName(std::string_view name) {
    std::string clean;
    for (char c : name)
        if (c != '\r' && c != '\n' && c != '"') clean += c;
    // Trimming comes after the quotes and line ends are gone, so blanks inside quotes go too: a
    // quoted " Shoes " followed by a line feed becomes Shoes.
    size_t first = 0;
    while (first < clean.size() && IsBlank(clean[first])) ++first;
    size_t last = clean.size();
    while (last > first && IsBlank(clean[last - 1])) --last;
    return clean.substr(first, last - first);
}

// Only the letters a to z are folded; other bytes, such as accented letters, must match exactly.
bool ListNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

std::string ModListName(int group) { return "Mod " + std::to_string(group); }

CListTable::CListTable() { Clear(); }

void CListTable::Clear() {
    std::lock_guard lock(ListTableMutex());
    // Zeroing the raw object works only while the class holds plain data with no virtual methods.
    // The reserved bytes are cleared as well, since the whole object is written to the file.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

int CListTable::InUse() const { return std::min<int>(Count, kListMaxEntries); }

std::string CListTable::EntryName(int position) const {
    // The bound is the number of slots, not of entries in use: a position past the last entry
    // returns what that slot still holds, for example the name left behind by a Delete.
    if (position < 0 || position >= kListSlots) return {};
    return FieldText(Names[position]);
}

std::string CListTable::EntryText(int position) const {
    if (position < 0 || position >= kListSlots) return {};
    return FieldText(Texts[position]);
}

void CListTable::Load(const std::string& listName) {
    std::lock_guard lock(ListTableMutex());
    const std::string path = LocalSet.GetFileName(listName);
    CFile file;
    // A newly made file receives an empty list and is rewound, so the read below starts at its
    // first byte just as it does for a file that was found.
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadShared, [](CFile& made) {
        CListTable cleared;
        return made.Write(&cleared, sizeof cleared) && made.SeekToBegin() == 0;
    });
    // When the file cannot be opened, the list keeps what it held.
    if (cause != 0) return;
    std::vector<uint8_t> bytes(sizeof(CListTable));
    uint32_t n = file.Read(bytes.data(), sizeof(CListTable));
    file.Close();
    std::memcpy(static_cast<void*>(this), bytes.data(), n);
    Count = static_cast<uint8_t>(InUse());
}

// Unlike Add and Edit, this does not read the stored list first: the list in memory replaces it
// whole.
void CListTable::Save(const std::string& listName) {
    std::lock_guard lock(ListTableMutex());
    CFile file;
    bool created = false;
    // One writer serves both cases: it fills a file that had to be made, and it is called below
    // for a file that was already there. The created flag keeps a new file from being written
    // twice.
    auto write = [this](CFile& out) { return out.SeekToBegin() == 0 && out.Write(this, sizeof *this); };
    if (LocalSet.OpenOrCreate(file, LocalSet.GetFileName(listName), OpenFlags::Write, write, &created) != 0) return;
    if (!created) write(file);
    file.Close();
}

void CListTable::Add(const std::string& name, const std::string& text, float value, const std::string& listName) {
    std::lock_guard lock(ListTableMutex());
    CListFile file;
    if (!file.Open(listName, true)) return;
    file.ReadInto(*this);
    const char* refusal = nullptr;
    // The id is chosen after the stored list has been read, so it is free there too: if memory
    // knew ids 1 and 2 and another register has stored 3, the new entry gets 4. Names are not
    // compared, so adding the same name twice makes two entries.
    uint8_t id = Count < kListMaxEntries ? GetFreeID() : 0;
    if (id == 0) {
        refusal = kModifierFull;
    } else {
        IDs[Count] = id;
        SetFieldText(Names[Count], Cut(name, kListNameWidth));
        SetFieldText(Texts[Count], Cut(text, kListTextWidth));
        Values[Count] = value;
        ++Count;
        file.Write(*this);
    }
    file.Close();
    ShowIfAny(refusal);  // never while the file is held
}

void CListTable::Edit(const std::string& name, const std::string& text, uint8_t id, float value,
                      const std::string& listName) {
    if (id == kNoEntry) return;
    std::lock_guard lock(ListTableMutex());
    CListFile file;
    if (!file.Open(listName, true)) return;
    file.ReadInto(*this);
    const char* refusal = nullptr;
    int at = -1;
    // Id 0 asks for a new entry, so the search is skipped for it.
    for (int i = 0; id != 0 && i < InUse() && at < 0; ++i)
        if (IDs[i] == id) at = i;
    // A full list refuses only a new entry; one that was found can still be changed.
    if (at < 0 && Count >= kListMaxEntries) {
        refusal = kFieldFull;
    } else {
        if (at < 0) {
            at = Count++;
            // An id missing from the stored list is appended under that same id, so records that
            // refer to it find the name again.
            IDs[at] = id != 0 ? id : GetFreeID();
        }
        SetFieldText(Names[at], Cut(name, kListNameWidth));
        SetFieldText(Texts[at], Cut(text, kListTextWidth));
        Values[at] = value;
        file.Write(*this);
    }
    file.Close();
    ShowIfAny(refusal);
}

void CListTable::Delete(uint8_t id, const std::string& listName) {
    if (id == kNoEntry) return;
    std::lock_guard lock(ListTableMutex());
    CListFile file;
    // A missing file is not made, since it has nothing to delete.
    if (!file.Open(listName, false)) return;
    file.ReadInto(*this);
    for (int i = 0; i < InUse(); ++i) {
        if (IDs[i] != id) continue;
        // The last entry fills the gap, which changes the order: deleting 4 from ids 4, 7, 9
        // leaves 9, 7. All four arrays must move together, or an id would take on another entry's
        // name or value.
        --Count;
        IDs[i] = IDs[Count];
        std::memcpy(Names[i], Names[Count], kListNameWidth);
        std::memcpy(Texts[i], Texts[Count], kListTextWidth);
        Values[i] = Values[Count];
        file.Write(*this);
        break;
    }
    file.Close();
}

uint8_t CListTable::FindOrAdd(const std::string& name, const std::string& listName, bool& failed) {
    failed = false;
    // Stored names hold at most 49 characters: compare the name as it would be stored, so a
    // long imported name finds the entry it made the time before.
    const std::string clean = Cut(CleanListName(name), kListNameWidth);
    if (clean.empty()) {
        failed = true;
        return 0;
    }
    std::lock_guard lock(ListTableMutex());
    uint8_t id = 0;
    // A name already in memory is answered without opening the file.
    if (Find(clean, id)) return id;
    // Taken before the stored list replaces this one. The call that first finds the stored list
    // full shows the message; memory is then full too, so later new names fail without one.
    const bool memoryFull = Count >= kListMaxEntries;

    // Another register may have added the name since this list was loaded: look in the
    // stored list, under the same open that appends it.
    CListFile file;
    if (!file.Open(listName, true)) {
        failed = true;
        return 0;
    }
    file.ReadInto(*this);
    const char* refusal = nullptr;
    if (Find(clean, id)) {
        // found in the stored list: nothing to write
    } else if (Count >= kListMaxEntries || GetFreeID() == 0) {
        failed = true;
        if (!memoryFull) refusal = kFieldFull;
    } else {
        id = GetFreeID();
        IDs[Count] = id;
        SetFieldText(Names[Count], clean);
        SetFieldText(Texts[Count], "");
        Values[Count] = 0;
        ++Count;
        if (!file.Write(*this)) {
            --Count;  // not stored: the entry is not there for anyone
            failed = true;
        }
    }
    file.Close();
    ShowIfAny(refusal);
    // A failed write leaves id set, so failed decides the result.
    return failed ? 0 : id;
}

// Gives the lowest id from 1 to 255 that no entry uses. 0 is left out because it means "none" in
// the results of GetID and FindOrAdd. With at most 253 entries in use the answer is at most 254,
// clear of kNoEntry.
uint8_t CListTable::GetFreeID() const {
    std::lock_guard lock(ListTableMutex());
    bool used[256] = {};
    for (int i = 0; i < InUse(); ++i) used[IDs[i]] = true;
    for (int id = 1; id <= 255; ++id)
        if (!used[id]) return static_cast<uint8_t>(id);
    return 0;
}

bool CListTable::Find(const std::string& name, uint8_t& id) const {
    // An empty name never matches, even when an entry has no name. On false, id is left as the
    // caller set it.
    if (name.empty()) return false;
    std::lock_guard lock(ListTableMutex());
    for (int i = 0; i < InUse(); ++i) {
        if (ListNamesEqual(EntryName(i), name)) {
            id = IDs[i];
            return true;
        }
    }
    return false;
}

uint8_t CListTable::GetID(const std::string& name) const {
    uint8_t id = 0;
    return Find(name, id) ? id : 0;
}

// An unknown id also gives 0, the position of the first entry, so the result alone does not show
// that the id is listed.
uint8_t CListTable::GetIndex(uint8_t id) const {
    std::lock_guard lock(ListTableMutex());
    for (int i = 0; i < InUse(); ++i)
        if (IDs[i] == id) return static_cast<uint8_t>(i);
    return 0;
}

std::string CListTable::GetName(uint8_t id) const {
    std::lock_guard lock(ListTableMutex());
    for (int i = 0; i < InUse(); ++i)
        if (IDs[i] == id) return EntryName(i);
    return {};
}

float CListTable::GetValue(uint8_t id) const {
    std::lock_guard lock(ListTableMutex());
    for (int i = 0; i < InUse(); ++i)
        if (IDs[i] == id) return Values[i];
    return 0;
}

float CListTable::GetValueByName(const std::string& name) const {
    std::lock_guard lock(ListTableMutex());
    for (int i = 0; i < InUse(); ++i)
        if (ListNamesEqual(EntryName(i), name)) return Values[i];
    return 0;
}

// Raises value to the entry's value but never lowers it: 5 stays 5 against an entry of 3 and
// becomes 8 against an entry of 8. An unknown id leaves it alone.
void CListTable::MaxValue(uint8_t id, float& value) const {
    std::lock_guard lock(ListTableMutex());
    for (int i = 0; i < InUse(); ++i) {
        if (IDs[i] != id) continue;
        if (Values[i] > value) value = Values[i];
        return;
    }
}

void CListTable::Sort() {
    std::lock_guard lock(ListTableMutex());
    // Neighbours change places and the walk steps back, so equal names keep their order.
    int i = 0;
    // B, C, A runs as follows: B and C stand, C and A swap, the walk steps back, B and A swap, and
    // the list is A, B, C.
    while (i + 1 < InUse()) {
        // Bytes are compared as they are, so capitals come before small letters and "Zinc"
        // precedes "apple", although lookups ignore case.
        if (std::strncmp(Names[i], Names[i + 1], kListNameWidth) > 0) {
            Swap(i, i + 1);
            if (i > 0) --i;
        } else {
            ++i;
        }
    }
}

void CListTable::Swap(int a, int b) {
    if (a < 0 || b < 0 || a >= kListSlots || b >= kListSlots) return;
    std::lock_guard lock(ListTableMutex());
    std::swap(IDs[a], IDs[b]);
    char name[kListNameWidth];
    std::memcpy(name, Names[a], kListNameWidth);
    std::memcpy(Names[a], Names[b], kListNameWidth);
    std::memcpy(Names[b], name, kListNameWidth);
    char text[kListTextWidth];
    std::memcpy(text, Texts[a], kListTextWidth);
    std::memcpy(Texts[a], Texts[b], kListTextWidth);
    std::memcpy(Texts[b], text, kListTextWidth);
    std::swap(Values[a], Values[b]);
}

void CListTable::SortStored(const std::string& listName) {
    std::lock_guard lock(ListTableMutex());
    CListFile file;
    if (!file.Open(listName, true)) return;
    // This replaces the list in memory, so changes not yet stored are dropped before the sort.
    file.ReadInto(*this);
    Sort();
    file.Write(*this);
    file.Close();
}

void CListTable::SaveOrder(const std::string& listName) {
    std::lock_guard lock(ListTableMutex());
    CListFile file;
    if (!file.Open(listName, true)) return;
    // Read into a separate list because this one's order is still needed. Only the order is taken
    // from memory; names, texts and values come from the file.
    CListTable stored;
    file.ReadInto(stored);
    // This list's order over the stored entries; what another register added follows, and
    // what it deleted stays deleted.
    std::vector<int> order;
    // Marks stored entries already placed, so each enters the order once even if an id occurs
    // twice. With ids 3, 1, 2 in memory and 1, 3, 4 stored, the result is 3, 1, 4.
    bool taken[kListSlots] = {};
    for (int i = 0; i < InUse(); ++i)
        for (int j = 0; j < stored.InUse(); ++j)
            if (!taken[j] && stored.IDs[j] == IDs[i]) {
                order.push_back(j);
                taken[j] = true;
                break;
            }
    for (int j = 0; j < stored.InUse(); ++j)
        if (!taken[j]) order.push_back(j);
    // Entries are copied from stored into this second list, as moving them within one list would
    // overwrite some before they were read. The order covers every stored entry, so the copied
    // Count stays right.
    CListTable merged = stored;
    for (size_t k = 0; k < order.size(); ++k) {
        const int from = order[k];
        merged.IDs[k] = stored.IDs[from];
        std::memcpy(merged.Names[k], stored.Names[from], kListNameWidth);
        std::memcpy(merged.Texts[k], stored.Texts[from], kListTextWidth);
        merged.Values[k] = stored.Values[from];
    }
    *this = merged;
    file.Write(*this);
    file.Close();
}

void RefreshClubList() {
    std::lock_guard lock(CListTable::ListTableMutex());
    // A category keeps its club percent by id, wherever sorting or deleting moved it.
    const CListTable old = ClubList;
    ClubList.Count = static_cast<uint8_t>(CatList.InUse());
    for (int i = 0; i < ClubList.Count; ++i) {
        const uint8_t id = CatList.IDs[i];
        ClubList.IDs[i] = id;
        // The name comes from the category, so a renamed category carries its new name here.
        std::memcpy(ClubList.Names[i], CatList.Names[i], kListNameWidth);
        int at = -1;
        // Matched by id: categories 5, 2 against old club entries 2 with value 10 and 5 with value
        // 3 give 5 with 3, then 2 with 10.
        for (int j = 0; j < old.InUse() && at < 0; ++j)
            if (old.IDs[j] == id) at = j;
        if (at >= 0) {
            std::memcpy(ClubList.Texts[i], old.Texts[at], kListTextWidth);
            ClubList.Values[i] = old.Values[at];
        } else {
            SetFieldText(ClubList.Texts[i], "");
            ClubList.Values[i] = 0;
        }
    }
    ClubList.Save("Club");
}
