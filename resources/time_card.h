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

// "Time Log Edit": one closed punch's times and rates.
constexpr UINT IDD_TIME_LOG_EDIT = 413;
constexpr int IDC_TL_IN_DATE = 1378;
constexpr int IDC_TL_OUT_DATE = 1379;
constexpr int IDC_TL_IN_TIME = 2899;
constexpr int IDC_TL_OUT_TIME = 2900;
constexpr int IDC_TL_NAME = 2901;
constexpr int IDC_TL_PAY = 1601;
constexpr int IDC_TL_OT = 1602;
