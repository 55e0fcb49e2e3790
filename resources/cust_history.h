#pragma once
// "Customer History": the customer's sales, the lines of one of them, and the customer's
// balance and purchase figures.
#include "platform/wintypes.h"

constexpr UINT IDD_CUST_HISTORY = 211;
constexpr int IDC_CH_SALES = 2409;
constexpr int IDC_CH_LINES = 2407;
constexpr int IDC_CH_BALANCE = 1726;
constexpr int IDC_CH_COUNT = 1727;
constexpr int IDC_CH_TOTAL = 1728;
constexpr int IDC_CH_AVERAGE = 1729;
constexpr int IDC_CH_COPY = 1897;
constexpr int IDC_CH_NEW = 1898;
constexpr int IDC_CH_UP = 1899;
constexpr int IDC_CH_DOWN = 1900;
