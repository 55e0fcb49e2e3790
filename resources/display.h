#pragma once
// The on-screen customer display's template.
#include "platform/wintypes.h"

constexpr UINT IDD_DISPLAY = 707;
constexpr int IDC_DISPLAY_LINE1 = 1726;
constexpr int IDC_DISPLAY_LINE2 = 1727;
constexpr int IDC_DISPLAY_PICTURE = 3227;
