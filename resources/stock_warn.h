#pragma once
// "Stock Warning": the red banner, the two-line message, "Do not show this window" and OK.
#include "platform/wintypes.h"

constexpr UINT IDD_STOCK_WARN = 360;
constexpr int IDC_SW_DONT_SHOW = 1510;
constexpr int IDC_SW_MESSAGE = 2566;
constexpr int IDC_SW_BANNER = 2829;
