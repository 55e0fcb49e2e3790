#pragma once
// "Find a Bad Check" and "Add Bad Check": the bounced checks on file.
#include "platform/wintypes.h"

constexpr UINT IDD_BAD_CHECKS_ADD = 201;
constexpr UINT IDD_BAD_CHECKS_FIND = 202;
constexpr int IDC_BC_LIST = 2407;
constexpr int IDC_BC_CUSTOMER = 2229;
constexpr int IDC_BC_CUSTOMER_NAME = 2390;
constexpr int IDC_BC_LIST_ALL = 2273;
constexpr int IDC_BC_NEW = 1897;
constexpr int IDC_BC_CHECK_NUMBER = 2002;
constexpr int IDC_BC_AMOUNT = 2005;
constexpr int IDC_BC_DATE = 2387;
constexpr int IDC_BC_RECORD_NUMBER = 2162;
constexpr int IDC_BC_CASHIER = 2468;
constexpr int IDC_BC_STAFF = 2227;
constexpr int IDC_BC_SAVE = 2368;
constexpr int IDC_BC_DELETE = 2272;
constexpr int IDC_BC_PRINT = 2363;
