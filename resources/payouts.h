#pragma once
// "Payouts" (the cash paid out in a period, with its total) and the details window of one
// payment, with its print, delete and cancel pictures.
#include "platform/wintypes.h"

constexpr UINT IDD_PAYOUTS = 556;
constexpr int IDC_PO_LIST = 2408;
constexpr int IDC_PO_RANGE = 2409;
constexpr int IDC_PO_DATE_RANGE = 2410;

constexpr UINT IDD_DELETE_PRINT = 469;
constexpr int IDC_DP_LIST = 2408;
constexpr int IDC_DP_PRINT = 2411;
constexpr int IDC_DP_DELETE = 2412;
