#pragma once
// "Inventory Adjust": the scan line (item, quantity, description, stock, "1 per Scan", Add,
// Find), the scan list, the functions applied to the whole list, Print and Done.
#include "platform/wintypes.h"

constexpr UINT IDD_INV_ADJ = 185;
constexpr int IDC_IA_ITEM = 1000;
constexpr int IDC_IA_QTY = 2553;
constexpr int IDC_IA_DESCRIPTION = 1029;
constexpr int IDC_IA_STOCK = 1016;
constexpr int IDC_IA_ONE_PER_SCAN = 1510;
constexpr int IDC_IA_ADD = 2151;
constexpr int IDC_IA_FIND = 2152;
constexpr int IDC_IA_LIST = 2160;
constexpr int IDC_IA_ADD_STOCK = 2153;
constexpr int IDC_IA_CORRECTION = 2154;
constexpr int IDC_IA_TRANSFER = 2155;
constexpr int IDC_IA_READ = 2156;
constexpr int IDC_IA_SHORTAGE = 2157;
constexpr int IDC_IA_PRINT = 2158;
