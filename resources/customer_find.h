#pragma once
// "Select Customer": the search box, the matches, the name list of a small file, a new
// customer, and the driver's licence age.
#include "platform/wintypes.h"

constexpr UINT IDD_CUSTOMER_FIND = 236;
constexpr int IDC_CF_SEARCH = 1600;
constexpr int IDC_CF_LIST = 2393;
constexpr int IDC_CF_NAMES = 2074;
constexpr int IDC_CF_NEW = 2229;
constexpr int IDC_CF_NEW_LABEL = 2858;
constexpr int IDC_CF_FIELDS = 1726;
constexpr int IDC_CF_LICENCE = 2906;
constexpr int IDC_CF_AGE = 2825;
constexpr int IDC_CF_KEYBOARD = 2823;
