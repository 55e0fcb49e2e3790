/*
 * Holds the numbers that tie the template to the code driving the window. A control number has to
 * be unique only within its own dialog; 1897 also serves buttons in other windows.
 */
#pragma once
// The "Optimize Numbers" window's template.
#include "platform/wintypes.h"

constexpr UINT IDD_OPTIMIZE = 438;
constexpr int IDC_OPTIMIZE_SALES_POINT = 1726;
constexpr int IDC_OPTIMIZE_PAY_POINT = 1727;
constexpr int IDC_OPTIMIZE_SALES_COUNT = 1728;
constexpr int IDC_OPTIMIZE_PAY_COUNT = 1729;
constexpr int IDC_OPTIMIZE_CUSTOMERS = 2717;
constexpr int IDC_OPTIMIZE_PRODUCTS = 2718;
constexpr int IDC_OPTIMIZE_RESET = 1897;
