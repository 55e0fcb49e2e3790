#pragma once
// "Add-On" (AddOn.tlr): named add-on lists, a product's add-on settings saved under a name so
// that another product can take them. A 6-byte header, then 96-byte records, record i at
// 6 + 96 x i. Lists are added or replaced, never deleted, and ids are never reused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kAddOnSlots = 32;
constexpr size_t kAddOnNameWidth = 24;

#pragma pack(push, 1)
struct CAddOnHeader {
    uint16_t Format;  // 0: 1, never compared
    uint16_t Count;   // 2
    uint16_t NextId;  // 4: 1 in a new file
};
static_assert(sizeof(CAddOnHeader) == 6);

class CAddOnGroup {
public:
    uint8_t MaxChoices;            // 0: 0 no limit
    uint8_t FreeChoices;           // 1
    uint16_t Id;                   // 2: 1 and up
    uint16_t AddOns[kAddOnSlots];  // 4: product numbers, filled slots first, 0 empty
    char Name[kAddOnNameWidth];    // 68: unique in the file without regard to case
    uint32_t DefaultChoices;       // 92: bit i, the add-on in slot i is chosen by default

    CAddOnGroup();

    // Stores the name cut to 23 characters.
    void SetName(std::string_view name);
    std::string GetName() const;

    // Adds the list, or replaces the stored list of the same name once the user agrees. True
    // when the file could be opened (also when the user kept the stored list).
    [[nodiscard]] bool Save();
    // Reads the stored list with this id into the record; false when there is none.
    [[nodiscard]] bool ReadById(uint16_t id);
};
#pragma pack(pop)
static_assert(sizeof(CAddOnGroup) == 96);
static_assert(offsetof(CAddOnGroup, Id) == 2);
static_assert(offsetof(CAddOnGroup, AddOns) == 4);
static_assert(offsetof(CAddOnGroup, Name) == 68);
static_assert(offsetof(CAddOnGroup, DefaultChoices) == 92);

// Every stored list in file order, for the list to load from; none when the file cannot be
// opened (it is not created here).
std::vector<CAddOnGroup> ReadAddOnGroups();
