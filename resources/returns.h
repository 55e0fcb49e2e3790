#pragma once
// "Return with Receipt" (the invoice number, its lines and totals in a list, OK and No Receipt)
// and "Return Reason" (one button per reason in two groups; Escape closes it).
#include "platform/wintypes.h"

constexpr UINT IDD_RETURNS = 670;
constexpr int IDC_RET_INVOICE = 1401;
constexpr int IDC_RET_LIST = 1402;
constexpr int IDC_RET_NO_RECEIPT = 1403;

constexpr UINT IDD_RETURN_REASON = 671;
constexpr int IDC_RR_DOES_NOT_WANT = 1411;       // 1
constexpr int IDC_RR_WRONG_PRODUCT = 1412;       // 2
constexpr int IDC_RR_OVER_RING = 1413;           // 4
constexpr int IDC_RR_NOT_WANTED_NO_STOCK = 1414; // 16
constexpr int IDC_RR_DEFECTIVE = 1415;           // 32
