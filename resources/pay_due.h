#pragma once
// The templates of "Unpaid Invoices" and "Overdue Invoices".
#include "platform/wintypes.h"

constexpr UINT IDD_PAY_DUE = 167;
constexpr UINT IDD_PAY_OVERDUE = 177;
constexpr int IDC_PD_LIST = 2156;
constexpr int IDC_PD_TOTAL = 2159;
constexpr int IDC_PD_PRINT = 2363;
