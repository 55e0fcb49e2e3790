/*
 * Names the templates, controls and pictures of the report menu window and its four chart windows.
 * Control ids matter only within one window, so some are shared by two charts and some numbers
 * return in other dialogs.
 */
#pragma once
// The Report Center and its charts: the weekly and monthly trends and the sales by hour.
#include "platform/wintypes.h"

constexpr UINT IDD_12MONTH = 149;
constexpr UINT IDD_SALES_MONTH = 163;
constexpr int IDC_TREND_NOTE = 3101;

constexpr UINT IDD_SALES_HOUR = 148;
constexpr UINT IDD_SALES_DAY = 162;
// Used in both the hour and the day chart, so the same code can read the range from either window.
constexpr int IDC_CHART_FIRST_DAY = 1378;
constexpr int IDC_CHART_LAST_DAY = 1379;
constexpr int IDC_CHART_LEGEND = 2480;

constexpr UINT IDD_REPORT_CENTER = 491;
constexpr int IDC_RCT_START_OF_DAY = 1380;
constexpr int IDC_RCT_END_OF_DAY = 1381;
// The button ids from 1897 to 1904 do not follow the order on screen: Best is 1903 but stands
// before Worst, 1901.
constexpr int IDC_RCT_WEEK = 1897;
constexpr int IDC_RCT_WEEK_LABEL = 3193;
constexpr int IDC_RCT_MONTH = 1898;
constexpr int IDC_RCT_MONTH_LABEL = 3192;
constexpr int IDC_RCT_HOUR = 1899;
constexpr int IDC_RCT_HOUR_OF_WEEK = 1900;
constexpr int IDC_RCT_BEST = 1903;
constexpr int IDC_RCT_BEST_LABEL = 3190;
constexpr int IDC_RCT_WORST = 1901;
constexpr int IDC_RCT_WORST_LABEL = 3191;
constexpr int IDC_RCT_TOP_CUSTOMER = 1902;
constexpr int IDC_RCT_TOP_CUSTOMER_LABEL = 3119;
constexpr int IDC_RCT_DEPT = 1904;
constexpr int IDC_RCT_DEPT_LABEL = 2551;
constexpr int IDC_RCT_FIRST_DAY = 1841;

// The pictures of the Report Center's buttons.
constexpr UINT IDI_RCT_MONTH = 490;
// The picture ids skip 491, the number of the window's own template.
constexpr UINT IDI_RCT_HOUR = 492;
constexpr UINT IDI_RCT_HOUR_OF_WEEK = 493;
constexpr UINT IDI_RCT_WEEK = 494;
constexpr UINT IDI_RCT_BEST = 495;
constexpr UINT IDI_RCT_WORST = 496;
constexpr UINT IDI_RCT_TOP_CUSTOMER = 497;
constexpr UINT IDI_RCT_DEPT = 498;
