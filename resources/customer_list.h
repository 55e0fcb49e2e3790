#pragma once
// "Customers": the customer list with its filters, search, buttons and menu bar, and "Edit
// Customer Labels", the captions of the customer fields.
#include "platform/wintypes.h"

constexpr UINT IDD_CUSTOMER_LIST = 139;
constexpr UINT IDR_CUSTOMER_LIST_MENU = 369;
constexpr UINT IDD_CUST_LABELS = 152;

constexpr int IDC_CL_LIST = 2393;
constexpr int IDC_CL_EDIT = 1897, IDC_CL_DELETE = 1898, IDC_CL_BALANCE = 1899, IDC_CL_PAYMENT = 1900;
constexpr int IDC_CL_BALANCE_LIST = 1901, IDC_CL_PRINT = 2363, IDC_CL_NEW = 2372;
constexpr int IDC_CL_LIST_ALL = 1151;  // 1151-1159: the list modes
constexpr int IDC_CL_LEVELS = 1152;    // 1152-1157: price levels 0-5
constexpr int IDC_CL_SEARCH_MODE = 1158, IDC_CL_MAILING_MODE = 1159;
constexpr int kClModes = 9;
constexpr int IDC_CL_SEARCH = 2447, IDC_CL_MAILING = 2142, IDC_CL_COUNT = 2854;
// The words below the Balance and Payment buttons, greyed with them.
constexpr int IDC_CL_BALANCE_LABEL = 2855, IDC_CL_PAYMENT_LABEL = 2856;

// Menu commands.
constexpr UINT ID_CL_EDIT = 33400, ID_CL_DELETE = 33401, ID_CL_DELETE_MARKED = 33402, ID_CL_DELETE_ALL = 33403;
constexpr UINT ID_CL_IMPORT = 33404, ID_CL_EXPORT = 33405, ID_CL_DEFINE_FIELDS = 33406;
constexpr UINT ID_CL_MAKE_PAYMENT = 33410, ID_CL_PAYMENTS_REPORT = 33411, ID_CL_BALANCE_REPORT = 33412;
constexpr UINT ID_CL_LIST_BALANCES = 33413, ID_CL_SALES_BALANCE = 33414, ID_CL_ALL_PAYMENTS = 33415;
constexpr UINT ID_CL_LISTED_REPORT = 33416, ID_CL_RESET_BALANCE = 33417, ID_CL_RESET_ALL = 33418;
constexpr UINT ID_CL_FIND_DATE = 33420, ID_CL_FIND_MONTH = 33421, ID_CL_FIND_YEAR = 33422;
constexpr UINT ID_CL_FIND_RANGE = 33423, ID_CL_FIND_AFTER = 33424;
constexpr UINT ID_CL_MARK = 33425, ID_CL_MARK_LISTED = 33426, ID_CL_UNMARK_ALL = 33427, ID_CL_LIST_MARKED = 33428;

// "Edit Customer Labels": box 1122 + i holds caption i.
constexpr int IDC_LB_FIRST = 1122;
