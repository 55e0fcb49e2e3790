/*
 * Ties the product editor's controls to the code that works on them by number, and holds the fixed
 * texts of two of its boxes. Repeated controls are reached either as a base id plus an offset,
 * where the numbers run on, or through an array, where they may not. Arrays of one group share an
 * index, so entry n of each belongs to the same text or supplier. An id has to be unique only
 * inside its own window: 1897 is used here and again by the parts window.
 */
#pragma once
// The "Product Edit" window's template (with the product settings menu) and the
// "Select Duration" window's.
#include "platform/wintypes.h"

constexpr UINT IDD_PRODUCT_EDIT = 207;

// Always shown.
constexpr int IDC_PE_ITEM = 2258, IDC_PE_ITEM_LABEL = 2563;
constexpr int IDC_PE_UPC = 1387, IDC_PE_UPC_LABEL = 1697;
constexpr int IDC_PE_DESC = 2261, IDC_PE_DESC_LABEL = 1672;
constexpr int IDC_PE_LONG_DESC = 1246, IDC_PE_LONG_DESC_LABEL = 2638;
constexpr int IDC_PE_PICTURE_FILE = 2262, IDC_PE_PICTURE = 1997;
constexpr int IDC_PE_COST = 2265, IDC_PE_COST_LABEL = 1587;
constexpr int IDC_PE_SHIPPING = 2278, IDC_PE_SHIPPING_LABEL = 2554;
constexpr int IDC_PE_AVG_COST = 2266, IDC_PE_AVG_COST_LABEL = 2647;
// Level n is the base plus n - 1 in all three runs: level 3 is price 1338, name 1987 and markup
// 2761. Each run must stay consecutive.
constexpr int IDC_PE_PRICE1 = 1336;         // 1336-1341: levels 1-6
constexpr int IDC_PE_LEVEL_NAME1 = 1985;    // 1985-1990
constexpr int IDC_PE_MARKUP1 = 2759;        // 2759-2764
constexpr int IDC_PE_PRICE_LABEL = 2568, IDC_PE_MARKUP_LABEL = 2582;
constexpr int IDC_PE_STOCK = 2263, IDC_PE_STOCK_LABEL = 2540;
constexpr int IDC_PE_POINTS = 2264, IDC_PE_POINTS_LABEL = 2543;
constexpr int IDC_PE_REDEEM = 2844, IDC_PE_REDEEM_LABEL = 2545;
constexpr int IDC_PE_COMMISSION = 2267, IDC_PE_COMMISSION_LABEL = 2534;
constexpr int IDC_PE_CONSIGNMENT = 2269, IDC_PE_CONSIGNMENT_LABEL = 2536;
constexpr int IDC_PE_RENT_PRICE = 1373, IDC_PE_RENT_PRICE_LABEL = 2570;
constexpr int IDC_PE_RENT_GROUP = 1695;
// Length k, counted from 1, is 1718 + k, so the seventh is IDC_PE_RENT_LAST.
constexpr int IDC_PE_RENT_ASK = 1718;       // 1718-1725: Ask, then the seven lengths
constexpr int IDC_PE_RENT_LAST = 1725;
constexpr int IDC_PE_SELL_MODE = 1841;
constexpr int IDC_PE_PRODUCT_NUMBER = 2645;  // hidden
constexpr int IDC_PE_WEB_SEARCH = 1899;
constexpr int IDC_PE_TABS = 3118;

// Buttons.
constexpr int IDC_PE_SAVE = 2368, IDC_PE_CLEAR_ALL = 2147, IDC_PE_LEFT = 2816, IDC_PE_RIGHT = 2815;
constexpr int IDC_PE_PRINT = 1901;
// 2389 is also entry 14 of kPeOptionBoxes, so a loop over that array reaches this control too.
constexpr int IDC_PE_PRINT_SALES_LABEL = 2389;

// Data tab.
constexpr int IDC_PE_DEPT = 2321, IDC_PE_DEPT_LABEL = 2551;
constexpr int IDC_PE_CATEGORY = 2314, IDC_PE_CATEGORY_LABEL = 1688;
constexpr int IDC_PE_SUBCATEGORY = 2315, IDC_PE_SUBCATEGORY_LABEL = 1689;
constexpr int IDC_PE_LOCATION = 2316, IDC_PE_LOCATION_LABEL = 3062;
constexpr int IDC_PE_TAX = 2358, IDC_PE_TAX_LABEL = 2539;
constexpr int IDC_PE_PRINTERS = 1910, IDC_PE_PRINTERS_LABEL = 2520;
constexpr int IDC_PE_DATE = 2387, IDC_PE_DATE_LABEL = 2552;
constexpr int IDC_PE_PROMPT = 1389, IDC_PE_PROMPT_LABEL = 1698;
constexpr int IDC_PE_MANUFACTURE = 1392, IDC_PE_MANUFACTURE_LABEL = 1700;
// The eight custom texts in field order, and their labels.
constexpr int kPeCustomBoxes[8] = {3112, 3113, 3114, 3115, 1386, 1390, 1391, 1388};
// Paired with kPeCustomBoxes by index: the last box, 1388, goes with label 1699.
constexpr int kPeCustomLabels[8] = {2830, 2831, 3110, 3111, 3109, 3116, 3117, 1699};

// Functions tab.
constexpr int IDC_PE_MODIFIERS = 1903, IDC_PE_ADDONS = 1900, IDC_PE_BUILD = 1898, IDC_PE_INCLUDE = 1897;
constexpr int IDC_PE_DISCOUNTS = 1902, IDC_PE_UPSELL = 1904, IDC_PE_INSURANCE = 1905, IDC_PE_ALTERNATE = 1906;
constexpr int IDC_PE_BIGGER = 1907, IDC_PE_SMALLER = 1908, IDC_PE_CUSTOM_COM = 1909;

// Options tab: the twenty check boxes, in the order they are shown.
constexpr int kPeOptionBoxes[20] = {2578, 2587, 2581, 2383, 2382, 2588, 2590, 2586, 2376, 1510,
                                    1511, 2378, 2384, 2380, 2389, 2379, 2386, 2390, 2391, 2388};
// These are also entries 0, 5 and 16 of kPeOptionBoxes; a number changed here must be changed
// there as well.
constexpr int IDC_PE_SERVICE = 2578, IDC_PE_SERIAL_PROMPT = 2588, IDC_PE_NO_SEAT = 2386;

// Ordering tab.
constexpr int IDC_PE_ORDER_POINT = 2306, IDC_PE_ORDER_POINT_LABEL = 2511;
constexpr int IDC_PE_ORDER_QTY = 2271, IDC_PE_ORDER_QTY_LABEL = 2548;
constexpr int kPeSupplierBoxes[4] = {3125, 2360, 2362, 2363};
constexpr int kPeSupplierLabels[4] = {3126, 2771, 2772, 2773};
constexpr int kPeSupplierCosts[4] = {3121, 3122, 3123, 3124};
constexpr int kPeSupplierCostLabels[4] = {1589, 1590, 1591, 1592};
// Base plus offset would go wrong here: 2269 and 2271 fall between these numbers but belong to the
// consignment and order quantity controls.
constexpr int kPeSupplierItems[4] = {2268, 2270, 2272, 2273};
constexpr int kPeSupplierItemLabels[4] = {2565, 2566, 2567, 2569};

// The fixed entries of the tax and sell-mode boxes, index 0 first.
constexpr const char* kPeTaxEntries[8] = {"0 - No Tax",    "1 - Tax 1",     "2 - Tax 2",     "3 - Tax 3",
                                          "4 - Tax 1 & 2", "5 - Tax 1 & 3", "6 - Tax 2 & 3", "7 - All Taxes"};
// The rental modes are not one run: they are 1 to 4 and then 10, so a range test on 1 to 4 misses
// "Rent Auto".
constexpr const char* kPeSellModeEntries[11] = {"Sell",   "Rent flat rate", "Rent by hour", "Rent by day",
                                                "Rent by Week", "Coupon", "Coupon%",   "Link",
                                                "Consignment",  "Gift Card", "Rent Auto"};

// "Select Duration".
constexpr UINT IDD_RENT_LENGTH = 190;
// Length k, counted from 1, is 1729 + k; the number after the seventh is already the return time.
constexpr int IDC_RENT_LENGTH1 = 1730;  // 1730-1736: the seven lengths
constexpr int IDC_RENT_RETURN_TIME = 1737;
