#pragma once
// The register screen's template: the department strip and tabs, the category page buttons, the
// 30 panel buttons, the line buttons, the entry box and total display, the sale lines list, the
// navigation area and the 14 function positions.
#include "platform/wintypes.h"

constexpr UINT IDD_TOUCH = 141;

constexpr int IDC_TOUCH_FUNCTION = 1217;      // 1217-1230: function positions 1-14
constexpr int IDC_TOUCH_NAV_STAFF = 1511;
constexpr int IDC_TOUCH_NAV_CASHIER = 1510;
constexpr int IDC_TOUCH_NAV_OPEN = 1512;
constexpr int IDC_TOUCH_MAGNIFIED = 1790;
constexpr int IDC_TOUCH_PANEL = 1791;         // 1791-1820: the panel buttons, down each column
constexpr int IDC_TOUCH_DEPARTMENT = 1897;    // 1897-1916: department tabs, two rows of ten
constexpr int IDC_TOUCH_STRIP = 2091;
constexpr int IDC_TOUCH_TOTAL = 2190;
constexpr int IDC_TOUCH_PREV = 2216;
constexpr int IDC_TOUCH_FINISH = 2221;
constexpr int IDC_TOUCH_NEXT = 2226;
constexpr int IDC_TOUCH_CATEGORY_FRAME = 2324;
constexpr int IDC_TOUCH_UP = 2397;
constexpr int IDC_TOUCH_DOWN = 2398;
constexpr int IDC_TOUCH_NAV_LIST = 2403;
constexpr int IDC_TOUCH_QTY = 2406;
constexpr int IDC_TOUCH_SALE_LINES = 2408;
constexpr int IDC_TOUCH_EDIT = 2427;
constexpr int IDC_TOUCH_ITEM_TOOLS = 2429;
constexpr int IDC_TOUCH_ENTRY = 2458;
constexpr int IDC_TOUCH_ENTRY2 = 2460;
constexpr int IDC_TOUCH_NAV_FRAME = 2561;
constexpr int IDC_TOUCH_ENTRY_LABEL = 2594;
constexpr int IDC_TOUCH_NAV_HIDE = 2821;

constexpr int kTouchPanelButtons = 30;
constexpr int kTouchDepartmentTabs = 20;
constexpr int kTouchFunctionPositions = 14;

// The icons of the register's fixed buttons.
constexpr UINT IDI_TOUCH_EDIT = 671;
constexpr UINT IDI_TOUCH_DUPLICATE = 471;
constexpr UINT IDI_TOUCH_QTY = 332;
constexpr UINT IDI_TOUCH_ITEM_TOOLS = 670;
constexpr UINT IDI_TOUCH_UP = 323;
constexpr UINT IDI_TOUCH_DOWN = 324;
constexpr UINT IDI_TOUCH_FINISH = 340;
constexpr UINT IDB_TOUCH_NAV_HIDE = 470;
