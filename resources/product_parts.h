#pragma once
// The product editor's side windows on a product's parts, alternates and discounts.
#include "platform/wintypes.h"

// The parts window (no caption): eight rows of part, description and quantity.
constexpr UINT IDD_BUILT = 287;
constexpr int IDC_BU_PART1 = 2629;   // 2629-2636: Part# of rows 1-8
constexpr int IDC_BU_DESC1 = 2637;   // 2637-2644: descriptions
constexpr int IDC_BU_QTY1 = 1260;    // 1260-1267: quantities
constexpr int IDC_BU_CALC_PRICE = 1511;
constexpr int IDC_BU_NO_PRICE = 1512;
constexpr int IDC_BU_NO_PRICE_NO_PRINT = 1513;
constexpr int IDC_BU_NOT_IN_LIST = 1514;
constexpr int IDC_BU_NO_QTY = 1515;
constexpr int IDC_BU_CASE = 1702;    // radio pair: "Case Definition", then "Parts List or Bulk Definition"
constexpr int IDC_BU_PARTS_LIST = 1703;
constexpr int IDC_BU_ADD = 1897, IDC_BU_CLEAR = 1898;

// "Alternate Products": eight rows of item number and description.
constexpr UINT IDD_PRODUCT_ALT = 312;
constexpr int IDC_PA_ITEM1 = 2629;   // 2629-2636
constexpr int IDC_PA_DESC1 = 2637;   // 2637-2644
constexpr int IDC_PA_ADD = 1897;

// "Discounts": the sale percent, "Buy 1 Get 1 Free" and three quantity tiers.
constexpr UINT IDD_PRODUCT_DISCOUNT = 297;
constexpr int IDC_PD_SALE_LABEL = 2550;
constexpr int IDC_PD_SALE = 2307;
constexpr int IDC_PD_QTY1 = 2308;      // 2308-2310: "Buy"
constexpr int IDC_PD_PERCENT1 = 2311;  // 2311-2313: "Get Off %"
constexpr int IDC_PD_BUY1_GET1 = 1510;
constexpr int IDC_PD_CONTROL = 1897;
