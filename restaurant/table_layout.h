#pragma once
// Table.tlr: the restaurant's table layout, one 13,920-byte record that is the whole file. The
// touch windows read the twelve section (area) names; the rest of the record is the tables'
// own layout, kept as it is stored.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kTableSections = 12;
constexpr size_t kSectionNameWidth = 12;

#pragma pack(push, 1)
class CTableLayout {
public:
    char SectionNames[kTableSections][kSectionNameWidth];  // 0: zero-padded, in section order
    uint8_t Tables[13776];                                 // 144: the table slots

    // Section names "1" to "12" and empty table slots.
    CTableLayout();
    // Reads the whole "Table" file; a missing file is made from this record as it is. The
    // open or read cause: 0 when the layout was read or made.
    [[nodiscard]] int Load();
    // Section n (0-11) as a text.
    std::string SectionName(int section) const;
    // The 8-character name of a placed table.
    std::string TableName(uint8_t table) const;
    // The section a placed table is in; 0 for a table that is not placed.
    int TableSection(uint8_t table) const;
};
#pragma pack(pop)
static_assert(sizeof(CTableLayout) == 13920);
static_assert(offsetof(CTableLayout, Tables) == 144);

// Loads the table layout, sets the ordered flag of that table's slot and saves the layout.
void MarkTableOrdered(uint8_t table);

// The display name of a table number: the order types 0 and 252-255 by their terms, any other
// number the layout's name of that table.
std::string GetTableName(uint8_t table);
// The layout section of a table number: 0 when the table is not placed.
int GetTableSection(uint8_t table);
