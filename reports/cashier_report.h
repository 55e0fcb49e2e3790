#pragma once
// The cashier's sales report: builds and shows one cashier's sales over a period. With cashier
// 0 it first asks for the cashier and the dates in its own prompt (Cancel ends it).
#include <cstdint>

#include "platform/datetime.h"

void CashierReport(uint8_t cashier, const CDateTime& start, const CDateTime& end);
