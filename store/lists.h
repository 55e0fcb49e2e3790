#pragma once
// Named lists: departments, categories, modifier choices and the other small tables that
// products, customers and sales refer to by a one-byte id. Each list is one 21,680-byte block,
// the same in memory and in its file; a change reads the stored list and writes it back inside
// one exclusive open, so another register's entries are never lost.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

constexpr int kListSlots = 255;
constexpr int kListMaxEntries = 254;  // the last slot is never filled
constexpr size_t kListNameWidth = 50;
constexpr size_t kListTextWidth = 30;

#pragma pack(push, 1)
class CListTable {
public:
    uint8_t Count;                                 // 0
    uint8_t Reserved1;                             // 1
    uint8_t IDs[kListSlots];                       // 2
    char Names[kListSlots][kListNameWidth];        // 257
    char Texts[kListSlots][kListTextWidth];        // 13,007
    uint8_t Reserved20657[3];                      // 20,657
    float Values[kListSlots];                      // 20,660

    CListTable();
    void Clear();

    // The list name is the logical file name of the list's file.
    void Load(const std::string& listName);
    void Save(const std::string& listName);
    void Add(const std::string& name, const std::string& text, float value, const std::string& listName);
    void Edit(const std::string& name, const std::string& text, uint8_t id, float value, const std::string& listName);
    void Delete(uint8_t id, const std::string& listName);
    uint8_t FindOrAdd(const std::string& name, const std::string& listName, bool& failed);

    uint8_t GetFreeID() const;
    bool Find(const std::string& name, uint8_t& id) const;
    uint8_t GetID(const std::string& name) const;
    uint8_t GetIndex(uint8_t id) const;
    std::string GetName(uint8_t id) const;
    float GetValue(uint8_t id) const;
    float GetValueByName(const std::string& name) const;
    void MaxValue(uint8_t id, float& value) const;
    void Sort();
    void Swap(int a, int b);
    // Sort, and this list's order, applied to the stored list inside one exclusive open, so
    // that entries another register added meanwhile stay (after the ordered ones); the list in
    // memory becomes the stored one.
    void SortStored(const std::string& listName);
    void SaveOrder(const std::string& listName);

    // Any combo box with the dialog framework's ResetContent and AddString.
    template <typename ComboBox>
    void FillCBox(ComboBox& box) const {
        std::lock_guard lock(ListTableMutex());
        box.ResetContent();
        for (int i = 0; i < InUse(); ++i) box.AddString(EntryName(i));
    }
    template <typename ComboBox>
    void FillCBoxWith(ComboBox& box, const std::string& first) const {
        std::lock_guard lock(ListTableMutex());
        box.ResetContent();
        box.AddString(first);
        for (int i = 0; i < InUse(); ++i) box.AddString(EntryName(i));
    }

    std::string EntryName(int position) const;
    std::string EntryText(int position) const;
    // Entries in use; a damaged count reads as at most 254.
    int InUse() const;

    // Worker threads (imports, the remote update) change lists too: one lock serves all lists.
    static std::recursive_mutex& ListTableMutex();
};
#pragma pack(pop)
static_assert(sizeof(CListTable) == 21680);
static_assert(offsetof(CListTable, IDs) == 2);
static_assert(offsetof(CListTable, Names) == 257);
static_assert(offsetof(CListTable, Texts) == 13007);
static_assert(offsetof(CListTable, Values) == 20660);

// Removes carriage returns, line feeds and double quotes, then blanks at both ends.
std::string CleanListName(std::string_view name);
// Names compare with A-Z equal to a-z.
bool ListNamesEqual(std::string_view a, std::string_view b);

extern CListTable DeptList;          // "Product Dept"
extern CListTable CatList;           // "Product Cat"
extern CListTable SubCatList;        // "Product Cat2"
extern CListTable LocationList;      // "Product Location"
extern CListTable ModLists[16];      // "Mod 1" .. "Mod 16"
extern CListTable CustTypeList;      // "CustType"
extern CListTable ShipByList;        // "ShipBy"
extern CListTable ClubList;          // "Club"
extern CListTable ExchangeRateList;  // "Exchange Rates"
extern CListTable VendorList;        // memory only: the suppliers' ids and names

// The logical file name of modifier group n (1-16).
std::string ModListName(int group);
// Every list file's logical name, in the order above.
extern const char* const kListFileNames[24];

// Rebuilds ClubList from CatList, entry for entry, each category keeping the text and value its
// id had in the club list (new ones empty and 0), and saves it.
void RefreshClubList();
