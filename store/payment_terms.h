#pragma once
// "Terms" (Terms.tlr): a 16-bit count and a 16-bit next id, then one 44-byte payment term a
// record, in file order. A customer and a sale refer to a term by its id.
#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct CPaymentTerm {
    uint8_t Id;              // 0
    uint8_t Reserved1;       // 1
    uint16_t DiscountDays;   // 2
    uint16_t NetDays;        // 4
    uint8_t Reserved6[2];    // 6
    float DiscountPercent;   // 8
    char Text[30];           // 12
    uint8_t Reserved42[2];   // 42
};
#pragma pack(pop)
static_assert(sizeof(CPaymentTerm) == 44);
static_assert(offsetof(CPaymentTerm, NetDays) == 4);
static_assert(offsetof(CPaymentTerm, Text) == 12);

// The text of the term with that id; empty when no term has it or the file cannot be read.
std::string GetPaymentTermText(uint8_t id);
