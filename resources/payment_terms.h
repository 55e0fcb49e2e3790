#pragma once
// "Terms": the payment terms with their discount and day counts.
#include "platform/wintypes.h"

constexpr UINT IDD_PAYMENT_TERMS = 176;
constexpr int IDC_PT_LIST = 2407;
constexpr int IDC_PT_DISCOUNT = 1099;
constexpr int IDC_PT_DISCOUNT_DAYS = 2160;
constexpr int IDC_PT_NET_DAYS = 2161;
constexpr int IDC_PT_SAVE = 2368;
constexpr int IDC_PT_DELETE = 2272;
