#pragma once
// The "ESC/POS Commands" window's template: four rows of 11 byte edits.
#include "platform/wintypes.h"

constexpr UINT IDD_ESCPOS = 571;
constexpr int IDC_ESCPOS_BODY = 1404;    // 1404-1414
constexpr int IDC_ESCPOS_HEADER = 1415;  // 1415-1425
constexpr int IDC_ESCPOS_FOOTER = 1426;  // 1426-1436
constexpr int IDC_ESCPOS_DRAWER = 1437;  // 1437-1447
constexpr int kEscPosEdits = 11;
