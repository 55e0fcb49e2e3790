#pragma once
// "Inventory": every product of this store beside the stock each chosen store last reported.
#include "platform/wintypes.h"

constexpr UINT IDD_STORE_INVENTORY = 574;
constexpr int IDC_INV_LIST = 2409;
