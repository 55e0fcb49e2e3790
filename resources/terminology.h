#pragma once
// The "Terminolgy" window: the drawer denominations and the term editor.
#include "platform/wintypes.h"

constexpr UINT IDD_TERMINOLOGY = 181;
constexpr int IDC_DENOMINATION_NAME = 1168;   // 1168-1180: denominations 1-13
constexpr int IDC_DENOMINATION_VALUE = 1190;  // 1190-1202
constexpr int IDC_TERM_TEXT = 2143;
constexpr int IDC_TERM_CHANGE = 2368;
constexpr int IDC_TERM_LIST = 2555;
constexpr int IDC_COUNTRY = 2853;
