/*
 * Gives the numbers that tie the templates to the code handling the windows. A control number has
 * to be unique only within its own window, and several are used twice: 1897 is IDC_SS_ALL in the
 * store choice and IDC_STR_SALES in the reports. A handler must therefore know which window it
 * serves before it acts on a number.
 */
#pragma once
// The multi-store exchange's windows: the store choice, the store name prompt, the store
// reports and the remote report settings.
#include "platform/wintypes.h"

constexpr UINT IDD_SETTINGS_MULTI = 568;
constexpr UINT IDD_STORE_SELECT = 569;
constexpr UINT IDD_GET_STORE_NAME = 570;
constexpr UINT IDD_STORE_REPORTS = 572;
// The same number as the dialog above is no clash, since Windows looks up menus and dialogs as
// separate resource types.
constexpr UINT IDR_STORE_REPORTS_MENU = 572;

constexpr int IDC_SS_LIST = 2268;
constexpr int IDC_SS_ALL = 1897;
constexpr int IDC_SS_GROUP1 = 1898;
constexpr int IDC_SS_GROUP2 = 1899;
constexpr int IDC_SS_GROUP3 = 1900;
// Skips 1901, so IDC_SS_GROUP1 + 3 doesn't give Group 4; the groups can't be reached by counting
// up.
constexpr int IDC_SS_GROUP4 = 1902;

constexpr int IDC_GSN_NUMBER = 1600;
constexpr int IDC_GSN_NAME = 1601;

constexpr int IDC_STR_LIST = 2268;
constexpr int IDC_STR_SALES = 1897;
constexpr int IDC_STR_SUMMARY = 1898;
constexpr int IDC_STR_STORES = 1899;
constexpr int IDC_STR_GET_SALES = 1900;
constexpr int IDC_STR_GET_DETAILED = 1901;
constexpr int IDC_STR_INVENTORY = 1902;
constexpr int IDC_STR_GET_INVENTORY = 1903;
constexpr UINT ID_STR_GET_SALES = 33492;
constexpr UINT ID_STR_GET_DETAILED = 33493;
constexpr UINT ID_STR_GET_INVENTORY = 33494;
constexpr UINT ID_STR_NEW_STORES = 33495;

constexpr int IDC_SM_SERVER = 3141;
constexpr int IDC_SM_USER = 3144;
constexpr int IDC_SM_PASSWORD = 2331;
constexpr int IDC_SM_BASE = 3145;
constexpr int IDC_SM_PORT = 3148;
constexpr int IDC_SM_PASSIVE = 1511;
constexpr int IDC_SM_STORE = 1601;
constexpr int IDC_SM_NAME = 1603;
constexpr int IDC_SM_UPDATES = 1510;
constexpr int IDC_SM_UPDATES_EVERY = 1600;
// The box numbers around here leave no gaps: days 1512-1518, this one 1521, reports 1522-1526.
// Neither run can grow without renumbering its neighbours.
constexpr int IDC_SM_INVENTORY = 1521;
constexpr int IDC_SM_INVENTORY_EVERY = 1604;
constexpr int IDC_SM_SALES = 1519;
constexpr int IDC_SM_SALES_EVERY = 1602;
constexpr int IDC_SM_FROM = 1998;
constexpr int IDC_SM_TO = 1999;
constexpr int IDC_SM_SUMMARY = 1520;
constexpr int IDC_SM_SUMMARY_AT = 2000;
constexpr int IDC_SM_EMAIL_REPORTS = 1527;
constexpr int IDC_SM_EMAIL_AT = 1380;
constexpr int IDC_SM_HOURLY = 1529;
constexpr int IDC_SM_SUNDAY = 1512;  // to 1518 Saturday
constexpr int IDC_SM_ADDRESS = 1605;
constexpr int IDC_SM_REPORT1 = 1522;  // to 1526
constexpr int IDC_SM_ATTACH = 1528;
constexpr int IDC_SM_UPDATES_PRESET = 1841;
constexpr int IDC_SM_SALES_PRESET = 1842;
constexpr int IDC_SM_INVENTORY_PRESET = 1843;
constexpr int IDC_SM_EMAIL = 1530;
constexpr int IDC_SM_REGISTER = 1531;
constexpr int IDC_SM_SEND_SETTINGS = 1532;
constexpr int IDC_SM_RESET_STORES = 1533;
