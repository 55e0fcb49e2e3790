#pragma once
// The windows that arrange the register: "Arrange Functions", the favourites and "Arrange
// Product Buttons".
#include "platform/wintypes.h"

constexpr UINT IDD_TOUCH_BUTTONS = 400;
constexpr int IDC_TB_CATALOGUE = 2408;
constexpr int IDC_TB_SLOT = 1791;  // 1791-1824: positions 1-14, employee toolbar, manager toolbar
constexpr int kTouchButtonSlots = 34;
constexpr UINT IDI_TB_DONE = 379;

constexpr UINT IDD_TOUCH_FAVORITES = 510;
constexpr int IDC_FAV_SLOT = 1791;  // 1791-1798
constexpr int IDC_FAV_SET1 = 1702;
constexpr int IDC_FAV_SET2 = 1703;
constexpr UINT IDI_FAV_CANCEL = 376;

constexpr UINT IDD_TOUCH_SORT = 292;
constexpr int IDC_TS_PANEL = 1791;       // 1791-1820, down each column
constexpr int IDC_TS_DEPARTMENT = 1897;  // 1897-1916, two rows of ten
constexpr int IDC_TS_CANCEL_MOVE = 1917;
constexpr int IDC_TS_MOVING = 1996;
constexpr int IDC_TS_FRAME = 2091;
constexpr int IDC_TS_PREV = 2216;
constexpr int IDC_TS_NEXT = 2226;
constexpr int IDC_TS_PROMPT = 2648;
constexpr int kTouchSortDepartmentTabs = 20;
