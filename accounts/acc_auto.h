#pragma once
// AccAuto.tlr: the accounts that the Z-out deposits each pay type's total into, one 1,552-byte
// record beside the accounts file, read and written whole.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

constexpr int kAccAutoPayTypes = 24;

// How a load went: the record was read, the file was missing and is now made of the record as
// it was, or it could not be read (cannot be opened, or shorter than a record).
enum class CAccAutoLoad : uint8_t { Read, Made, NotRead };

#pragma pack(push, 1)
class CAccAuto {
public:
    uint16_t Reserved0;                                // 0
    uint8_t Reserved2[100];                            // 2
    uint8_t ReservedDates[200][4];                     // 102: two tables of 100 day stamps, the day it was built
    uint8_t Reserved902[602];                          // 902
    uint16_t AccountsByPayType[kAccAutoPayTypes];      // 1504: account number per pay type; 0 none

    // No accounts; the day stamps today.
    CAccAuto();

    CAccAutoLoad LoadState();
    // 0 when the record was read, 1 when not (the record keeps what it held; a missing file is
    // made of it, a short one is left alone).
    uint8_t Load() { return LoadState() == CAccAutoLoad::Read ? 0 : 1; }
    // Writes the record in place (the file made when missing): 0, or 1 when it cannot be written.
    uint8_t Save();
    // Sets the accounts of the given pay types in the stored record, read again while the file
    // is held alone, so that what another register stored for the other types stays; this
    // record gets what was written. 0, or 1 when it cannot be written.
    uint8_t SaveAccounts(const std::vector<std::pair<uint8_t, uint16_t>>& accountsByPayType);
};
#pragma pack(pop)
static_assert(sizeof(CAccAuto) == 1552);
static_assert(offsetof(CAccAuto, ReservedDates) == 102);
static_assert(offsetof(CAccAuto, AccountsByPayType) == 1504);
