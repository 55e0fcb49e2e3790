#pragma once
// "Phone Orders": the caller's recent orders, the calling log and the order buttons.
#include "platform/wintypes.h"

constexpr UINT IDD_WHOZZ = 579;
constexpr int IDC_WZ_ORDERS = 2408;
constexpr int IDC_WZ_LOG = 2409;
constexpr int IDC_WZ_ORDER1 = 1899;  // 1899-1901: the customer's first, second, third recent order
constexpr int IDC_WZ_ORDER3 = 1901;
constexpr int IDC_WZ_NEW_ORDER = 1898;
constexpr int IDC_WZ_LISTEN = 1897;
