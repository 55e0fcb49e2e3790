#pragma once
// "Redeem": the units a customer may take for points, the points left, OK and Cancel.
#include "platform/wintypes.h"

constexpr UINT IDD_REDEEM = 383;
constexpr int IDC_REDEEM_LIST = 1650;
constexpr int IDC_REDEEM_POINTS = 1651;
