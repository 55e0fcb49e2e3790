#pragma once
// "Low Inventory Check": the reorder rules and the products they find.
#include "platform/wintypes.h"

constexpr UINT IDD_LOW_QTY = 216;
constexpr int IDC_LQ_BELOW_QTY = 2019;
constexpr int IDC_LQ_QTY = 2033;
constexpr int IDC_LQ_BELOW_POINT = 2026;
constexpr int IDC_LQ_BELOW_DAYS = 2029;
constexpr int IDC_LQ_DAYS = 1365;
constexpr int IDC_LQ_SEARCH = 2030;
constexpr int IDC_LQ_PRINT = 2031;
constexpr int IDC_LQ_LIST = 2408;
