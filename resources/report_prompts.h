#pragma once
// The report prompts for one category, customer, staff member or supplier with their period,
// the two report column choosers and the sales totals window.
#include "platform/wintypes.h"

// ---- the party prompts: the "Date Range" controls (1378-1381, 1702-1708, 2866) and one party ----
constexpr UINT IDD_SALES_CAT = 128;
constexpr UINT IDD_REPORT_VENDOR = 129;
constexpr UINT IDD_SALES_CUSTOMER = 132;
constexpr UINT IDD_SALESPERSON_RANGE = 161;
constexpr UINT IDD_CASHIER_DETAIL = 160;
constexpr int IDC_CD_CASHIER = 2472;
constexpr int IDC_SC_CATEGORY = 2314;
constexpr int IDC_RV_SUPPLIER = 2359;
constexpr int IDC_CR_CUSTOMER_NAME = 2390;
constexpr int IDC_CR_CUSTOMER = 1897;
constexpr int IDC_SP_STAFF = 2475;
constexpr int IDC_SP_STAFF_CAPTION = 2017;

// ---- "Report Fields" and "Sales Detail Fields": ten field boxes, 1841-1850 ----
constexpr UINT IDD_REPORT_FIELDS = 524;
constexpr UINT IDD_SALES_DETAIL_FIELDS = 652;
constexpr int IDC_FIELD_FIRST = 1841;
constexpr int IDC_FIELD_LAST = 1850;

// ---- "Sales" ----
constexpr UINT IDD_SALES_CALC = 197;
constexpr int IDC_SCALC_TITLE = 2282;
constexpr int IDC_SCALC_TAXED = 2237;
constexpr int IDC_SCALC_UNTAXED = 2239;
constexpr int IDC_SCALC_TAX1 = 1596;
constexpr int IDC_SCALC_TAX2 = 1598;
constexpr int IDC_SCALC_TAX3 = 1599;
constexpr int IDC_SCALC_HANDLING = 2240;
constexpr int IDC_SCALC_TOTAL = 2241;
constexpr int IDC_SCALC_TAX1_LABEL = 1991;
constexpr int IDC_SCALC_TAX2_LABEL = 1992;
constexpr int IDC_SCALC_TAX3_LABEL = 1993;
constexpr int IDC_SCALC_HANDLING_LABEL = 2573;
constexpr int IDC_SCALC_TOTAL_LABEL = 2574;
constexpr int IDC_SCALC_TOTAL_COST = 2248;
constexpr int IDC_SCALC_GROSS_PROFIT = 2242;
constexpr int IDC_SCALC_COUNT = 2244;
constexpr int IDC_SCALC_SALE_AVERAGE = 2246;
constexpr int IDC_SCALC_PROFIT_AVERAGE = 2250;
constexpr int IDC_SCALC_GROSS_MARGIN = 2252;
constexpr int IDC_SCALC_PRINT = 2363;
