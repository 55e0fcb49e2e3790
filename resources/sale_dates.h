#pragma once
// "Discount Item Control": the store's sale-date and happy-hour price rule.
#include "platform/wintypes.h"

constexpr UINT IDD_SALE_DATES = 150;
constexpr int IDC_SD_MODE0 = 1702;  // 1702-1706: the five modes
constexpr int IDC_SD_FIRST_DAY = 2439, IDC_SD_LAST_DAY = 2441;
constexpr int IDC_SD_START1 = 2443, IDC_SD_END1 = 2445;
constexpr int IDC_SD_START2 = 2444, IDC_SD_END2 = 2446;
constexpr int IDC_SD_DAYS1 = 1510;  // 1510-1516: Sunday to Saturday of happy hour 1
constexpr int IDC_SD_DAYS2 = 1517;  // 1517-1523: of happy hour 2
