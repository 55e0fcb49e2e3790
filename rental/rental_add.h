#pragma once
// The rental record a finished sale with rental lines leaves in "Rentals": 40-byte records
// behind the file's 8-byte header (count, next rental number), record n at 8 + 40 x n.
#include <cstddef>
#include <cstdint>

#include "platform/datetime.h"

class CSaleRecord;

#pragma pack(push, 1)
struct CRentalRecord {
    uint8_t Open;            // 0: 1 while the rented items are out
    uint8_t Reserved1[3];    // 1
    int32_t Number;          // 4: rental number, from the header's next number
    int32_t InvoiceNumber;   // 8
    uint16_t Customer;       // 12
    uint16_t Reserved14;     // 14
    CDateTime From;          // 16: earliest start among the sale's rental lines
    CDateTime To;            // 28: latest end
};
#pragma pack(pop)
static_assert(sizeof(CRentalRecord) == 40);
static_assert(offsetof(CRentalRecord, From) == 16);
static_assert(offsetof(CRentalRecord, To) == 28);

// Sell modes that rent: flat, by hours, days and weeks, and the timed rental.
bool IsRentalMode(uint8_t sellMode);

// Appends the rental record of a saved sale that has rental lines and keeps its record number
// in the sale's RentalRecord. A sale that already has its record, or has no rental line, is
// left alone. False when "Rentals" could not be opened or written.
bool RentalAddFromSale(CSaleRecord& sale);

// True when a line of the sale is rented (a product line of a rental sell mode).
bool HasRentalLine(const CSaleRecord& sale);
// The rentals of a sale whose payments were returned are over: clears its record's open flag
// and dates and lets the sale's RentalRecord go. False when the record could not be written
// (the sale then keeps it).
bool RentalRemoveForSale(CSaleRecord& sale);
