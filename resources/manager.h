#pragma once
// "Manager Control" (the manager's dashboard, with the manager menu) and "Monitor Today's
// Sales".
#include "platform/wintypes.h"

constexpr UINT IDD_MANAGER = 623;
constexpr int IDC_MC_REPORTS = 1898, IDC_MC_REPORTS_LABEL = 1728;
constexpr int IDC_MC_MONITOR = 1902, IDC_MC_MONITOR_LABEL = 1729;
constexpr int IDC_MC_GRAPH = 3202;
constexpr int IDC_MC_SALES_DIAL = 3203, IDC_MC_LABOR_DIAL = 3205, IDC_MC_CUSTOMER_DIAL = 3208;
constexpr int IDC_MC_LEGEND = 1726;
constexpr int IDC_MC_SALES_TEXT = 3206, IDC_MC_LABOR_TEXT = 3207, IDC_MC_CUSTOMER_TEXT = 2065;
constexpr int IDC_MC_PAYROLL_FRAME = 1727, IDC_MC_PAYROLL = 2408;
constexpr int IDC_MC_STOCK_FRAME = 1730, IDC_MC_STOCK = 2409;
constexpr int IDC_MC_WARNING = 1897;

// The pictures of the Reports and Monitor buttons, and the dials' face.
constexpr UINT IDI_MC_REPORTS = 488;
constexpr UINT IDI_MC_MONITOR = 485;
constexpr UINT IDB_MC_DIAL = 633;

constexpr UINT IDD_SALES_MONITOR = 290;
