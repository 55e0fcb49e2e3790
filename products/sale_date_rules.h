#pragma once
// The store's sale-date and happy-hour rule as "Discount Item Control" shows and stores it.
#include <cstdint>

#include "platform/datetime.h"
#include "store/head.h"

// What the window shows: the mode, the six pickers and the two weekday sets (bit 0 Sunday).
struct CSaleDateValues {
    int32_t Mode = 0;
    CDateTime FirstDay, LastDay, Start1, End1, Start2, End2;
    uint8_t Days1 = 0, Days2 = 0;
};

// The stored values; all six pickers at now unless both days of the period are valid.
CSaleDateValues SaleDateValues(const CHead& head, const CDateTime& now);
// Into the settings: the period's days from 00:00:00 to 23:59:59, the happy hours as times of
// day on the day count 0 (30 December 1899) with seconds 0 and 59; bit 7 of each weekday set
// keeps its stored value.
void StoreSaleDateValues(const CSaleDateValues& values, CHead& head);
