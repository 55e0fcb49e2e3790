#pragma once
// "Find Product Advanced": the search fields over the product list, the buttons above them
// and the window's Print menu.
#include "platform/wintypes.h"

constexpr UINT IDD_LIST_DB = 107;
constexpr UINT IDR_LIST_DB_MENU = 115;

// Buttons.
constexpr int IDC_LD_SEARCH = 2146, IDC_LD_QUICK_ADD = 2372, IDC_LD_LIST_ALL = 2273, IDC_LD_CLEAR = 2147;
constexpr int IDC_LD_SEE_MORE = 2275, IDC_LD_ALTERNATES = 2276;

// Search fields and their labels.
constexpr int IDC_LD_ITEM = 2258, IDC_LD_ITEM_LABEL = 2563;
constexpr int IDC_LD_DESC = 1246, IDC_LD_DESC_LABEL = 1672;
constexpr int IDC_LD_CUSTOM1 = 1382, IDC_LD_CUSTOM1_LABEL = 1690;
constexpr int IDC_LD_CUSTOM2 = 1383, IDC_LD_CUSTOM2_LABEL = 1691;
constexpr int IDC_LD_UPC = 1387, IDC_LD_UPC_LABEL = 1697;
constexpr int IDC_LD_PROMPT = 1389, IDC_LD_PROMPT_LABEL = 1699;
constexpr int IDC_LD_SUPPLIER = 2359, IDC_LD_SUPPLIER_LABEL = 1666;
constexpr int IDC_LD_CATEGORY = 2314, IDC_LD_CATEGORY_LABEL = 1688;
constexpr int IDC_LD_DEPT = 2321, IDC_LD_DEPT_LABEL = 2551;
constexpr int IDC_LD_SIZE = 2318, IDC_LD_SIZE_LABEL = 2541;
constexpr int IDC_LD_COLOR = 2320, IDC_LD_COLOR_LABEL = 2546;
constexpr int IDC_LD_STYLE = 1396, IDC_LD_STYLE_LABEL = 2549;
constexpr int IDC_LD_EXTRA = 1397, IDC_LD_EXTRA_LABEL = 1678;
constexpr int IDC_LD_STOCK = 2325;
constexpr int IDC_LD_HINT = 2264;
constexpr int IDC_LD_LIST = 2256;

// Print menu.
constexpr UINT ID_LD_PRINT_LIST = 32865, ID_LD_PRINT_LIST_NO_PRICE = 32866;
