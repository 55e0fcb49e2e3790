#pragma once
// The password pad's template: heading, masked entry box, keyboard picture, digit keys, Clear,
// OK and Cancel.
#include "platform/wintypes.h"

constexpr UINT IDD_PAD = 373;
constexpr int IDC_PAD_PROMPT = 1001;
constexpr int IDC_PAD_ENTRY = 1002;
constexpr int IDC_PAD_KEYBOARD = 1003;
constexpr int IDC_PAD_CLEAR = 1004;
constexpr int IDC_PAD_DIGIT0 = 1010;  // 1010-1019: the digits 0 to 9
