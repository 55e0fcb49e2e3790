#pragma once
// The templates of "Payment History" (the current sale's payments, modeless) and "Payment
// Activity" (the payments of a period).
#include "platform/wintypes.h"

constexpr UINT IDD_PAYMENT_HISTORY = 210;
constexpr int IDC_PH_TEXT = 2166;

constexpr UINT IDD_PAY_MADE = 173;
constexpr int IDC_PM_LIST = 2156;
constexpr int IDC_PM_FILTER = 2162;
constexpr int IDC_PM_DATE_RANGE = 1897;
constexpr int IDC_PM_DELETE = 1898;
constexpr int IDC_PM_GO = 1899;
