#pragma once
// The purchase-order windows: "Find Purchase Order" (its order list), the editor (products to
// pick from, the order estimator, fifteen rows of lines, the totals; its Tools menu) and
// "Receive Purchase Order" (the rows with their backorders; its Tools menu).
#include "platform/wintypes.h"

constexpr UINT IDD_PO_FIND = 217;
constexpr UINT IDD_PO_EDIT = 218;
constexpr UINT IDR_PO_EDIT_MENU = 219;
constexpr UINT IDD_PO_RECEIVE = 460;
constexpr UINT IDR_PO_RECEIVE_MENU = 462;

constexpr int IDC_PO_ORDER_LIST = 2407;

constexpr int IDC_PO_PRODUCT_LIST = 2431;
constexpr int IDC_PO_SUPPLIER = 2043;
constexpr int IDC_PO_CATEGORY = 2323;
constexpr int IDC_PO_SEARCH_TEXT = 1600;
constexpr int IDC_PO_SEARCH = 2453;
constexpr int IDC_PO_SUPPLIER_LABEL = 2450;
constexpr int IDC_PO_CATEGORY_LABEL = 2449;
constexpr int IDC_PO_DESCRIPTION_LABEL = 2447;
constexpr int IDC_PO_DESCRIPTION = 2435;
constexpr int IDC_PO_NUMBER_LABEL = 2448;
constexpr int IDC_PO_NUMBER = 2428;
constexpr int IDC_PO_CREATED = 2037;
constexpr int IDC_PO_MODIFIED = 2039;
constexpr int IDC_PO_ESTIMATOR = 2041;
constexpr int IDC_PO_FROM = 2451;
constexpr int IDC_PO_TO = 2452;
constexpr int IDC_PO_DAYS = 1365;
constexpr int IDC_PO_GO = 2437;
constexpr int IDC_PO_SCROLL = 2405;
constexpr int IDC_PO_SUBTOTAL = 2440;
constexpr int IDC_PO_DISCOUNT = 2441;
constexpr int IDC_PO_SHIPPING = 2442;
constexpr int IDC_PO_TOTAL = 2443;
constexpr int IDC_PO_BO_HEADING = 2445;
constexpr int IDC_PO_RECVD_HEADING = 2446;

// The fifteen rows: the first id of each column, row r adding r.
constexpr int IDC_PO_ROW_NUMBER = 1400;
constexpr int IDC_PO_ROW_ITEM = 1001;
constexpr int IDC_PO_ROW_ORDER = 1260;
constexpr int IDC_PO_ROW_DESCRIPTION = 1245;
constexpr int IDC_PO_ROW_BO = 1320;
constexpr int IDC_PO_ROW_RECVD = 1342;
constexpr int IDC_PO_ROW_COST = 1275;
constexpr int IDC_PO_ROW_DISCOUNT = 1101;
constexpr int IDC_PO_ROW_EXTEND = 1290;
constexpr int kPOWindowRows = 15;

// Tools menu commands.
constexpr UINT ID_PO_CLEAR_LINE = 34501;
constexpr UINT ID_PO_CLEAR_ALL = 34502;
constexpr UINT ID_PO_BUILD_REORDER = 34503;
constexpr UINT ID_PO_NEW_PRODUCT = 34504;
constexpr UINT ID_PO_PRINT = 34505;
