#pragma once
// "Select Price": six big buttons one under the other, one per price level.
#include "platform/wintypes.h"

constexpr UINT IDD_PRICE_SELECT = 281;
constexpr int IDC_PS_PRICE0 = 1001;  // 1001-1006: price levels 1 to 6
constexpr int kPriceSelectButtons = 6;
