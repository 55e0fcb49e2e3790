/*
 * Numbers two dialogs and their controls, so that templates and code can name them alike. A
 * control id has to be unique just within its own dialog, so values here may turn up again in
 * other windows.
 */
#pragma once
// "List Builder": customers collected for a mailing by their sales, their fields and their dates.
#include "platform/wintypes.h"

constexpr UINT IDD_LIST_BUILDER = 518;
constexpr int IDC_LB_LIST = 2408;
constexpr int IDC_LB_MAILING = 1603;
constexpr int IDC_LB_LEVEL = 1841;
constexpr int IDC_LB_TYPE = 1842;
constexpr int IDC_LB_BALANCE = 1510;
constexpr int IDC_LB_POINTS = 2259;
constexpr int IDC_LB_POSTAL = 1604;
constexpr int IDC_LB_AVERAGE = 1600;
// The template's loops add 0 to 3 here and 0 to 2 to the next two, which gives 1702-1705,
// 1709-1711 and 1706-1708. The blocks touch, so a fifth date button or a fourth address button
// would take the next block's first id.
constexpr int IDC_LB_DATE_KIND = 1702;  // four buttons
constexpr int IDC_LB_CLUB = 1709;       // three buttons
constexpr int IDC_LB_ADDRESS = 1706;    // three buttons
constexpr int IDC_LB_DAYS = 1602;
constexpr int IDC_LB_TOTAL = 1601;
constexpr int IDC_LB_ITEM = 2258;
constexpr int IDC_LB_DEPT = 2321;
constexpr int IDC_LB_CATEGORY = 2314;
constexpr int IDC_LB_CLEAR_LIST = 1903;
constexpr int IDC_LB_PRINT_LABELS = 1900;
constexpr int IDC_LB_EXPORT = 1902;
constexpr int IDC_LB_EMAIL = 1914;
constexpr int IDC_LB_SET_MAILING = 1917;
constexpr int IDC_LB_LABEL_DEF = 1901;
constexpr int IDC_LB_BY_MONTH = 1897;
constexpr int IDC_LB_BY_YEAR = 1899;
constexpr int IDC_LB_BEFORE = 1911;
constexpr int IDC_LB_AFTER = 1904;
constexpr int IDC_LB_THIS_DATE = 1905;
constexpr int IDC_LB_RANGE = 1898;
constexpr int IDC_LB_SEARCH_ALL = 1913;
constexpr int IDC_LB_FIND = 1915;
constexpr int IDC_LB_CLEAR_SEARCH = 1916;
constexpr int IDC_LB_MARK = 1906;
constexpr int IDC_LB_MARK_LISTED = 1908;
constexpr int IDC_LB_UNMARK_LISTED = 1909;
constexpr int IDC_LB_UNMARK_ALL = 1910;
constexpr int IDC_LB_LIST_MARKED = 1912;

constexpr UINT IDD_EMAIL_MESSAGE = 519;
constexpr int IDC_EM_SUBJECT = 1001;
constexpr int IDC_EM_MESSAGE = 1002;
