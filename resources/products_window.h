/*
 * Numbers the windows, menus, controls and commands of the product list, so that a template and
 * the code handling it mean the same item. Control ids need to be unique only within one window:
 * 2258, 1387 and 2261 also serve the quick add window, and 1396, the style box here, is a custom
 * text there. Menu choices and button clicks both arrive as WM_COMMAND, so a command id must also
 * differ from the control ids of its window.
 */
#pragma once
// The "Products" window's template, its menu bar and row pop-up, and "Hide These Fields".
#include "platform/wintypes.h"

constexpr UINT IDD_PRODUCTS = 108;
constexpr UINT IDR_PRODUCTS_MENU = 116;
constexpr UINT IDR_PRODUCT_ROW_POPUP = 147;
constexpr UINT IDD_PRODUCT_COLUMNS = 184;

// Buttons.
constexpr int IDC_PW_SEARCH = 2146, IDC_PW_CLEAR = 2147, IDC_PW_LIST_ALL = 2273, IDC_PW_NEW = 2372;
constexpr int IDC_PW_EDIT = 2277, IDC_PW_DELETE = 2272, IDC_PW_SEE_MORE = 2275, IDC_PW_PRINT = 2363;

// Search fields and their labels.
constexpr int IDC_PW_ITEM = 2258, IDC_PW_ITEM_LABEL = 2563;
constexpr int IDC_PW_DESC = 2261, IDC_PW_DESC_LABEL = 1672;
constexpr int IDC_PW_UPC = 1387, IDC_PW_UPC_LABEL = 1697;
constexpr int IDC_PW_CUSTOM1 = 1382, IDC_PW_CUSTOM1_LABEL = 1690;
constexpr int IDC_PW_CUSTOM2 = 1383, IDC_PW_CUSTOM2_LABEL = 1691;
constexpr int IDC_PW_SUPPLIER = 2359, IDC_PW_SUPPLIER_LABEL = 1666;
constexpr int IDC_PW_CATEGORY = 2314, IDC_PW_CATEGORY_LABEL = 1688;
constexpr int IDC_PW_DEPT = 2321, IDC_PW_DEPT_LABEL = 2551;
constexpr int IDC_PW_SIZE = 2318, IDC_PW_SIZE_LABEL = 2541;
constexpr int IDC_PW_COLOR = 2320, IDC_PW_COLOR_LABEL = 2546;
constexpr int IDC_PW_STYLE = 1396, IDC_PW_STYLE_LABEL = 2549;
constexpr int IDC_PW_EXTRA = 1397, IDC_PW_EXTRA_LABEL = 1678;
constexpr int IDC_PW_LOCATION = 2316, IDC_PW_LOCATION_LABEL = 3062;
constexpr int IDC_PW_STOCK = 2325;
constexpr int IDC_PW_LOW_QTY = 2306;
constexpr int IDC_PW_CHANGE_ALL = 2304;
constexpr int IDC_PW_LIST = 2268;

// "Hide These Fields": one box per list column 0-30.
constexpr int IDC_PC_FIRST_BOX = 1510;
// Column n's box is IDC_PC_FIRST_BOX + n, so column 30 is 1540. Keep 1510 to 1540 free of other
// controls in that window.
constexpr int kPcBoxes = 31;

// Commands.
constexpr UINT ID_PW_EDIT_PRODUCT = 32932, ID_PW_DELETE_PRODUCT = 32933, ID_PW_HIDE_ROW = 32940;
constexpr UINT ID_PW_HIDE_PRODUCT = 33065, ID_PW_DUPLICATE = 33355;
constexpr UINT ID_PW_DELETE_ALL = 33017, ID_PW_DELETE_LISTED = 33066, ID_PW_SHOW_HIDE = 33009;
constexpr UINT ID_PW_NEW_MATRIX = 33207, ID_PW_LIST_MATRIX = 33208;
constexpr UINT ID_PW_PRINT_LABELS = 33273;
constexpr UINT ID_PW_PRINT_LIST = 32865, ID_PW_PRINT_LIST_NO_PRICE = 32866;
