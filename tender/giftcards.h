#pragma once
// Gift cards: the "Gift Cards" file, an 8-byte header and 76-byte card records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/datetime.h"

#pragma pack(push, 1)
struct CGiftCard {
    uint8_t Cashier;        // 0
    uint8_t Unused1;        // 1
    uint16_t Customer;      // 2
    uint16_t Id;            // 4
    uint8_t Unused6[2];     // 6
    int32_t Invoice;        // 8
    float Price;            // 12
    float Balance;          // 16
    char Number[30];        // 20: spends the balance; shown masked
    uint8_t Unused50[2];    // 50
    CDateTime SoldDate;     // 52
    CDateTime LoadDate;     // 64

    // Read the first card with that id or number into the record; 0 when found.
    int FindById(uint16_t id, bool showMessages);
    [[nodiscard]] int FindByNumber(const std::string& number, bool showMessages);
};
#pragma pack(pop)
static_assert(sizeof(CGiftCard) == 76);
static_assert(offsetof(CGiftCard, Number) == 20);
static_assert(offsetof(CGiftCard, LoadDate) == 64);

// A card number as people may see it: "#####" and its last four characters.
std::string MaskedCardNumber(const std::string& number);
