#pragma once
// The group sales window's template ("Custom"): the period, three filters, the four attributes
// to separate by, the table and its buttons.
#include "platform/wintypes.h"

// The card setup window holds number 246, which this window has too in the program it follows.
constexpr UINT IDD_REPORT_CUSTOM1 = 946;
constexpr int IDC_GS_DATES = 2079;
constexpr int IDC_GS_PERIOD = 2089;
constexpr int IDC_GS_DEPT_LABEL = 2082;
constexpr int IDC_GS_DEPT = 2080;
constexpr int IDC_GS_CAT_LABEL = 2081;
constexpr int IDC_GS_CAT = 2323;
constexpr int IDC_GS_SUPPLIER_LABEL = 1666;
constexpr int IDC_GS_SUPPLIER = 2043;
constexpr int IDC_GS_CLEAR = 1898;
constexpr int IDC_GS_SIZE = 2084;  // 2084-2087: size, color, binding, edition
constexpr int IDC_GS_GO = 2088;
constexpr int IDC_GS_SEND_TO = 2363;
constexpr int IDC_GS_PROGRESS = 2078;
constexpr int IDC_GS_LIST = 2408;
