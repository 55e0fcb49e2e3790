/*
 * Numbers the quick add window and its controls; the arrays let the template and its handler go
 * through similar fields by index.
 */
#pragma once
// "Add New Product": the quick add window.
#include "platform/wintypes.h"

constexpr UINT IDD_QUICK_ADD = 118;
constexpr int IDC_QA_ITEM = 2258, IDC_QA_UPC = 1387, IDC_QA_DESC = 2261;
constexpr int IDC_QA_PRICE1 = 1335, IDC_QA_PRICE2 = 1337, IDC_QA_PRICE3 = 1338;
constexpr int IDC_QA_PRICE_HEAD1 = 1985;  // 1985-1987: the price level names
constexpr int IDC_QA_PRICE_LABEL = 2568;
constexpr int IDC_QA_STOCK = 2263, IDC_QA_COST = 2265, IDC_QA_SALE = 2307, IDC_QA_TAX = 2358;
constexpr int IDC_QA_SUPPLIER = 2330, IDC_QA_CATEGORY = 2324, IDC_QA_DEPT = 2332;
constexpr int IDC_QA_NEW_SUPPLIER = 1391, IDC_QA_NEW_CATEGORY = 1392, IDC_QA_NEW_DEPT = 1393;
// Entry m here, in kQaNewModifiers and in kQaModifierLabels belongs to one modifier: for m = 1
// these are list 2329, new-name edit 1395 and label 3081. Reorder all three together, with the
// captions in Build.
constexpr int kQaModifierBoxes[7] = {2327, 2329, 2328, 2331, 2333, 2334, 2335};
constexpr int kQaNewModifiers[7] = {1394, 1395, 1398, 1399, 1400, 1402, 1403};
constexpr int kQaModifierLabels[7] = {3080, 3081, 3084, 3085, 3086, 3087, 3088};
// Not a continuous range: 1386 and 1387 are the manufacture and UPC boxes, and the fifth entry is
// 1397. Go through the array instead of adding an index to 1382.
constexpr int kQaCustomTexts[8] = {1382, 1383, 1384, 1385, 1397, 1388, 1396, 1401};
constexpr int kQaCustomLabels[8] = {1690, 1691, 1692, 1693, 1695, 1696, 1698, 1699};
constexpr int IDC_QA_MANUFACTURE = 1386, IDC_QA_CUSTOM_INT = 1390, IDC_QA_CUSTOM_INT_LABEL = 3082;
constexpr int IDC_QA_PICTURE = 1997, IDC_QA_KEYBOARD = 2823;
// Labels of our own.
constexpr int IDC_QA_ITEM_LABEL = 3200, IDC_QA_UPC_LABEL = 3201, IDC_QA_DESC_LABEL = 3202, IDC_QA_STOCK_LABEL = 3203,
              IDC_QA_COST_LABEL = 3204, IDC_QA_SALE_LABEL = 3205, IDC_QA_TAX_LABEL = 3206,
              IDC_QA_SUPPLIER_LABEL = 3207, IDC_QA_CATEGORY_LABEL = 3208, IDC_QA_DEPT_LABEL = 3209,
              IDC_QA_MANUFACTURE_LABEL = 3210;
