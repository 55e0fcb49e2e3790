#pragma once
// The rental records of "Rentals" (Rent.tlr) begin with an 8-byte header; the rental periods of
// sale lines live in "Rent Items", one of the invoice side files.
#include <cstdint>

#pragma pack(push, 1)
struct CRentalHeader {
    int32_t Count;
    int32_t NextNumber;  // rental numbers start at 1
};
#pragma pack(pop)
static_assert(sizeof(CRentalHeader) == 8);

// Empties "Rentals" (when it exists) and "Rent Items"; neither file is shortened. False when
// either is there but could not be emptied.
bool RentalClearAll();
