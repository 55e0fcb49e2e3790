#pragma once
// "Change": the change due in large red type, the two reprint buttons and the gift receipt, the
// payment info line, "Don't show this window" and OK.
#include "platform/wintypes.h"

constexpr UINT IDD_CHANGE = 221;
constexpr int IDC_CHANGE_TEXT = 1560;
constexpr int IDC_CHANGE_PRINT_RECEIPT = 1561;
constexpr int IDC_CHANGE_PRINT_PACKING = 1562;
constexpr int IDC_CHANGE_GIFT_RECEIPT = 1563;
constexpr int IDC_CHANGE_INFO_LABEL = 1564;
constexpr int IDC_CHANGE_INFO = 1565;
constexpr int IDC_CHANGE_DONT_SHOW = 1566;
