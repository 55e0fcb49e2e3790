#pragma once
// "TimeClock Report": the time-card log of a range for one employee or for all.
#include "platform/wintypes.h"

constexpr UINT IDD_TIME_CLOCK_REPORT = 411;
constexpr int IDC_TR_FIRST = 1378;
constexpr int IDC_TR_LAST = 1379;
constexpr int IDC_TR_EMPLOYEE = 1841;
constexpr int IDC_TR_LIST = 2408;
constexpr int IDC_TR_TOTAL = 2574;
constexpr int IDC_TR_HINT = 2898;
constexpr int IDC_TR_PRINT = 1897;
constexpr int IDC_TR_SUMMARY = 1898;
constexpr int IDC_TR_PAYROLL = 1899;
