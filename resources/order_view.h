#pragma once
// The kitchen and bar ticket monitor.
#include "platform/wintypes.h"

constexpr UINT IDD_ORDER_VIEW = 930;

constexpr int IDC_OV_STATION = 1030;
constexpr int IDC_OV_TICKETS = 1031;
