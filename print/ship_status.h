#pragma once
// "Shipping Status": the shipped and unshipped sales. True after OK with the chosen invoice.
#include <cstdint>

bool RunShipStatus(int32_t& invoice);
