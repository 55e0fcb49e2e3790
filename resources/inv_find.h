#pragma once
// "Inventory Find": the search box and its list, the alternates list, the details pane with
// the picture frame, and Advanced, Add and Done.
#include "platform/wintypes.h"

constexpr UINT IDD_INV_FIND = 205;

constexpr int IDC_IF_TEXT = 1000, IDC_IF_TEXT_LABEL = 2563;
constexpr int IDC_IF_SEARCH_LIST = 2409, IDC_IF_ALTERNATES = 2407;
constexpr int IDC_IF_ADVANCED = 2411, IDC_IF_HINT = 2412;
constexpr int IDC_IF_PICTURE = 1997;

// The details pane: fields and their labels.
constexpr int IDC_IF_ITEM = 1002, IDC_IF_ITEM_LABEL = 2564;
constexpr int IDC_IF_DESC = 1029, IDC_IF_DESC_LABEL = 1672;
constexpr int IDC_IF_LONG_DESC = 1031;
constexpr int IDC_IF_STOCK = 1016, IDC_IF_STOCK_LABEL = 2566;
constexpr int IDC_IF_PRICE = 1074, IDC_IF_PRICE_LABEL = 2568;
constexpr int IDC_IF_DEPT = 2332, IDC_IF_DEPT_LABEL = 2082;
constexpr int IDC_IF_CATEGORY = 2324, IDC_IF_CATEGORY_LABEL = 2081;
constexpr int IDC_IF_SUPPLIER = 2330, IDC_IF_SUPPLIER_LABEL = 1666;
constexpr int IDC_IF_SIZE = 2757, IDC_IF_SIZE_LABEL = 2541;
constexpr int IDC_IF_COLOR = 2767, IDC_IF_COLOR_LABEL = 2546;
constexpr int IDC_IF_STYLE = 2758, IDC_IF_STYLE_LABEL = 2549;
constexpr int IDC_IF_SEASON = 2768, IDC_IF_SEASON_LABEL = 2756;
constexpr int IDC_IF_CUSTOM1 = 2765, IDC_IF_CUSTOM1_LABEL = 1690;
constexpr int IDC_IF_CUSTOM2 = 2766, IDC_IF_CUSTOM2_LABEL = 1691;
