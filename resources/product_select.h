#pragma once
// "Product Select": eight big two-line buttons one under the other, one per product that a
// typed or scanned code matched.
#include "platform/wintypes.h"

constexpr UINT IDD_PRODUCT_SELECT = 280;
constexpr int IDC_PSEL_PRODUCT0 = 1001;  // 1001-1008: positions 0 to 7
constexpr int kProductSelectButtons = 8;
