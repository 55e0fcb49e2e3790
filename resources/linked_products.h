#pragma once
// The templates of "Define Bulk Product", "Define a Case" and "Define Combo Kits".
#include "platform/wintypes.h"

constexpr UINT IDD_PRODUCT_CASE = 430;
constexpr UINT IDD_PRODUCT_BULK = 432;
constexpr UINT IDD_PRODUCT_KITS = 434;

// The first product's column (the kit's only one), then the second's.
constexpr int IDC_LP_ITEM1 = 2258, IDC_LP_ITEM1_LABEL = 2563;
constexpr int IDC_LP_UPC1 = 1387, IDC_LP_UPC1_LABEL = 1697;
constexpr int IDC_LP_DESC1 = 2261, IDC_LP_DESC1_LABEL = 1672;
constexpr int IDC_LP_PRICE1 = 1336, IDC_LP_PRICE1_LABEL = 2568;
constexpr int IDC_LP_COST = 2265, IDC_LP_COST_LABEL = 1587;
constexpr int IDC_LP_STOCK = 2263, IDC_LP_STOCK_LABEL = 2540;
constexpr int IDC_LP_ITEM2 = 2260, IDC_LP_ITEM2_LABEL = 2564;
constexpr int IDC_LP_UPC2 = 1388, IDC_LP_UPC2_LABEL = 1699;
constexpr int IDC_LP_DESC2 = 1246, IDC_LP_DESC2_LABEL = 2638;
constexpr int IDC_LP_PRICE2 = 1337, IDC_LP_PRICE2_LABEL = 1986;
constexpr int IDC_LP_UNITS = 1600;
constexpr int IDC_LP_DEPT = 2321, IDC_LP_CATEGORY = 2314, IDC_LP_SUPPLIER = 2317, IDC_LP_TAX = 2358;
constexpr int IDC_LP_SAVE = 2368;
constexpr int IDC_LP_CHOOSE_PARTS = 1898;

// Rows of the tax combo: row index = tax code.
constexpr const char* kLpTaxEntries[8] = {"0 - No Tax",    "1 - Tax 1",     "2 - Tax 2",     "3 - Tax 3",
                                          "4 - Tax 1 & 2", "5 - Tax 1 & 3", "6 - Tax 2 & 3", "7 - All Taxes"};
