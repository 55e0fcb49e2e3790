#pragma once
// The report windows ("Summary" with its chart area, the large "Summary") and the "Date Range"
// prompt that period reports ask first.
#include "platform/wintypes.h"

// ---- "Summary" and the large "Summary" ----
constexpr UINT IDD_SUMMARY = 124;
constexpr UINT IDD_SUMMARY_LRG = 127;
constexpr int IDC_SUMMARY_CAPTION = 1600;
constexpr int IDC_SUMMARY_LIST = 2408;
constexpr int IDC_SUMMARY_CHART_TITLE = 2851;  // "Summary" only
constexpr int IDC_SUMMARY_LANDSCAPE = 1510;    // the large window only
constexpr int IDC_SUMMARY_SAVE = 2368;
constexpr int IDC_SUMMARY_EMAIL = 2366;
constexpr int IDC_SUMMARY_COPY = 2052;
constexpr int IDC_SUMMARY_PRINT = 2363;

// ---- "Date Range" ----
constexpr UINT IDD_SALES_RANGE = 105;
constexpr int IDC_SR_FIRST_DAY = 1378;
constexpr int IDC_SR_LAST_DAY = 1379;
constexpr int IDC_SR_START_OF_DAY = 1380;
constexpr int IDC_SR_END_OF_DAY = 1381;
constexpr int IDC_SR_ALL_DATES = 1702;  // 1702-1708: the presets 0-6
constexpr int IDC_SR_THIS_YEAR = 1708;
constexpr int IDC_SR_RANGE_TEXT = 2866;
