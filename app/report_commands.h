#pragma once
// The report menus' commands that land in the main window: the Report Center's menu bar, the
// register's Z-out and the Manager Control's accounts report.
#include <string>

#include "platform/datetime.h"
#include "platform/wintypes.h"

// Commands of the report menus.
constexpr UINT ID_SALES_TODAY = 33019;
constexpr UINT ID_SALES_THIS_WEEK = 33020;
constexpr UINT ID_SALES_THIS_MONTH = 33021;
constexpr UINT ID_SALES_THIS_QUARTER = 33022;
constexpr UINT ID_SALES_THIS_YEAR = 33023;
constexpr UINT ID_SALES_YESTERDAY = 33024;
constexpr UINT ID_SALES_LAST_WEEK = 33025;
constexpr UINT ID_SALES_LAST_MONTH = 33026;
constexpr UINT ID_SALES_LAST_QUARTER = 33027;
constexpr UINT ID_SALES_LAST_YEAR = 33028;
constexpr UINT ID_SALES_RANGE = 33029;
constexpr UINT ID_SALES_DETAIL = 33240;
constexpr UINT ID_ZOUT_HISTORY = 33067;
constexpr UINT ID_DAILY_RECONCILIATION = 32885;
constexpr UINT ID_TAXES_PAYMENTS = 33357;
constexpr UINT ID_PAYOUTS = 33358;
constexpr UINT ID_ACCOUNTS_REPORT = 33160;
constexpr UINT ID_CASHIER_SUMMARY = 32950;
constexpr UINT ID_CASHIER_DETAIL = 33233;
constexpr UINT ID_CASHIER_BY_PRODUCT = 32952;
constexpr UINT ID_CASHIER_BY_CATEGORY = 32953;
constexpr UINT ID_CASHIER_BY_SUPPLIER = 32954;
constexpr UINT ID_STAFF_DETAIL = 33047;
constexpr UINT ID_STAFF_SUMMARY = 32951;
constexpr UINT ID_STAFF_BY_PRODUCT = 32956;
constexpr UINT ID_STAFF_BY_CATEGORY = 32957;
constexpr UINT ID_STAFF_BY_SUPPLIER = 32958;
constexpr UINT ID_STAFF_BY_PAYTYPE = 33222;
constexpr UINT ID_CUSTOMER_SUMMARY = 32955;
constexpr UINT ID_CUSTOMER_DETAIL = 32892;
constexpr UINT ID_CUSTOMER_PRODUCT_DETAIL = 33359;
constexpr UINT ID_CUSTOMER_BY_PRODUCT = 32893;
constexpr UINT ID_CUSTOMER_BY_CATEGORY = 32894;
constexpr UINT ID_CUSTOMER_BY_SUPPLIER = 32895;
constexpr UINT ID_CUSTOMERS_PER_HOUR = 33360;
constexpr UINT ID_SUPPLIER_SUMMARY = 32879;
constexpr UINT ID_SUPPLIER_BY_PRODUCT = 32881;
constexpr UINT ID_SUPPLIER_VALUATION = 33076;
constexpr UINT ID_CATEGORY_SUMMARY = 32878;
constexpr UINT ID_CATEGORY_BY_PRODUCT = 32882;
constexpr UINT ID_PRODUCTS_SUMMARY = 32884;
constexpr UINT ID_PRODUCTS_DETAIL = 33048;
constexpr UINT ID_PRODUCTS_SERIAL = 33177;
constexpr UINT ID_PRODUCTS_GROUP_SALES = 33116;
constexpr UINT ID_PRODUCTS_RETURNED = 33361;
constexpr UINT ID_INVENTORY_VALUE = 33001;
constexpr UINT ID_INVENTORY_STOCK_STATUS = 33094;
constexpr UINT ID_INVENTORY_SHORTAGE = 33130;
constexpr UINT ID_INVENTORY_PRICE_LIST = 33159;
constexpr UINT ID_INVENTORY_BY_LOCATION = 33356;
constexpr UINT ID_TOOLS_ZOUT = 33000;
constexpr UINT ID_TOOLS_EMAIL_REPORTS = 33098;

constexpr int kRightGeneralReport = 35;
constexpr int kRightClosingReports = 36;
constexpr int kRightCustomerProductDetail = 37;

// The date, period kind and title of one of the ten Sales This and Sales Last entries at now;
// false for any other command.
struct CSalesPeriod {
    CDateTime Date;
    int Kind = 0;
    std::string Title;
};
bool SalesPeriodFor(UINT command, CDateTime now, CSalesPeriod& period);
// Weeks as 7-day blocks from 1 January: days 1-7 are week 1, days 365 and 366 week 53.
int WeekOfYear(CDateTime date);

// Inventory > Value: the stock's value at cost and at retail in a message.
void ShowInventoryValue();
