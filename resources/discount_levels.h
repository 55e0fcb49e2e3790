#pragma once
// "Discount Levels": the six named levels, their discount percents and sale subtotals, and
// how the register applies them.
#include "platform/wintypes.h"

constexpr UINT IDD_DISCOUNT_LEVELS = 151;
constexpr int IDC_DL_PERCENT1 = 1100;   // 1100-1105
constexpr int IDC_DL_SUBTOTAL1 = 1116;  // 1116-1121
constexpr int IDC_DL_NAME1 = 1145;      // 1145-1150
constexpr int IDC_DL_MODE_NONE = 1702;
constexpr int IDC_DL_MODE_LEVEL = 1703;
constexpr int IDC_DL_MODE_SUBTOTAL = 1704;
