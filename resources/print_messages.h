#pragma once
// The "Receipt Messages" window's template.
#include "platform/wintypes.h"

constexpr UINT IDD_PRINT_MESSAGES = 109;
constexpr int IDC_PM_RECEIPT_HEADER = 2284;
constexpr int IDC_PM_QUOTE_HEADER = 2286;
constexpr int IDC_PM_RECEIPT_FOOTER = 2289;
constexpr int IDC_PM_QUOTE_TERMS = 2290;
constexpr int IDC_PM_DEPOSIT_TERMS = 2291;
constexpr int IDC_PM_INSURANCE_TERMS = 2292;
constexpr int IDC_PM_POLE_LINE1 = 1700;
constexpr int IDC_PM_POLE_LINE2 = 1701;
// The six store information lines, in print order, and the check box beside each.
constexpr int IDC_PM_INFO_LINE1 = 2293;
constexpr int IDC_PM_INFO_LINE2 = 1664;
constexpr int IDC_PM_INFO_LINE3 = 1665;
constexpr int IDC_PM_INFO_LINE4 = 2356;
constexpr int IDC_PM_INFO_LINE5 = 2357;
constexpr int IDC_PM_INFO_LINE6 = 2362;
constexpr int IDC_PM_INCLUDE1 = 1510;  // 1510-1515: line 1-6
