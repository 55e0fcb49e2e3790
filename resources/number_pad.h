#pragma once
// The amount pad's template: the display, the typing box, the digit block, Exact, the sign key,
// OK and Cancel, two rows of quick-cash buttons and a row of currency buttons (or a currency
// list instead).
#include "platform/wintypes.h"

constexpr UINT IDD_NUMBERPAD = 901;
constexpr int IDC_NP_DISPLAY = 1001;
constexpr int IDC_NP_EDIT = 1002;
constexpr int IDC_NP_CURRENCY_LIST = 1003;
constexpr int IDC_NP_EXACT = 1004;
constexpr int IDC_NP_SIGN = 1005;
constexpr int IDC_NP_CLEAR = 1006;
constexpr int IDC_NP_DOUBLE_ZERO = 1007;
constexpr int IDC_NP_QUICK_GROUP = 1008;
constexpr int IDC_NP_DIGIT0 = 1010;    // 1010-1019: the digits 0 to 9
constexpr int IDC_NP_QUICK = 1020;     // 1020-1031: the quick-cash buttons, upper row then lower
constexpr int IDC_NP_CURRENCY = 1040;  // 1040-1045: the currency buttons
