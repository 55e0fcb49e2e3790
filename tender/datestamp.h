#pragma once
// The 4-byte date of the account records.
#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct CDateStamp {
    uint8_t Day;     // 1-31
    uint8_t Month;   // 1-12
    uint16_t Year;

    // Today's local date.
    CDateStamp();
    CDateStamp(uint16_t year, uint8_t month, uint8_t day) : Day(day), Month(month), Year(year) {}
    // "yyyy/mm/dd"
    std::string Text() const;
};
#pragma pack(pop)
static_assert(sizeof(CDateStamp) == 4);
static_assert(offsetof(CDateStamp, Year) == 2);
