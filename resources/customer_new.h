#pragma once
// "Customer": the address boxes on the left, the Settings, Levels, Metrics and History pages on
// the right (laid out beside the tab control and slid into it when the window opens).
#include "platform/wintypes.h"

constexpr UINT IDD_CUSTOMER_NEW = 375;
constexpr int IDC_CN_FIELD1 = 1122;    // to 1139, the eighteen address boxes
constexpr int IDC_CN_CAPTION1 = 1726;  // to 1741, captions 0-15
constexpr int IDC_CN_NOTES = 1140;
constexpr int IDC_CN_BILLING = 1142;
constexpr int IDC_CN_BILLING_LABEL = 2866;
constexpr int IDC_CN_TABS = 3118;
constexpr int IDC_CN_MAP = 1897;
constexpr int IDC_CN_PRINT = 1898;
constexpr int IDC_CN_PAYMENT = 1900;
// Settings
constexpr int IDC_CN_CLUB = 2580;
constexpr int IDC_CN_TAX1 = 2620;
constexpr int IDC_CN_TAX2 = 2622;
constexpr int IDC_CN_TAX3 = 2624;
constexpr int IDC_CN_DEBT_LABEL = 2059;
constexpr int IDC_CN_DEBT_LIMIT = 1143;
constexpr int IDC_CN_ORDER_LABEL = 2061;
constexpr int IDC_CN_ORDER_LIMIT = 1141;
constexpr int IDC_CN_QUICK_TERMS = 1510;
constexpr int IDC_CN_TERMS_LABEL = 2062;
constexpr int IDC_CN_TERMS = 2538;
constexpr int IDC_CN_MAILING_LABEL = 2865;
constexpr int IDC_CN_MAILING = 2141;
constexpr int IDC_CN_TYPE_LABEL = 2063;
constexpr int IDC_CN_TYPE = 2539;
constexpr int IDC_CN_BIRTHDAY_LABEL = 1743;
constexpr int IDC_CN_BIRTHDAY = 1998;
constexpr int IDC_CN_MAILED_LABEL = 1744;
constexpr int IDC_CN_MAILED = 2001;
// Levels
constexpr int IDC_CN_LEVEL1 = 1160;  // to 1167
// Metrics
constexpr int IDC_CN_COUNT_LABEL = 2854;
constexpr int IDC_CN_COUNT = 3127;
constexpr int IDC_CN_TOTAL_LABEL = 2574;
constexpr int IDC_CN_TOTAL = 2190;
constexpr int IDC_CN_AVERAGE_LABEL = 3128;
constexpr int IDC_CN_AVERAGE = 2191;
constexpr int IDC_CN_FIRST_LABEL = 1745;
constexpr int IDC_CN_FIRST = 2746;
constexpr int IDC_CN_LAST_LABEL = 1746;
constexpr int IDC_CN_LAST = 2747;
constexpr int IDC_CN_POINTS_LABEL = 2543;
constexpr int IDC_CN_POINTS = 2264;
constexpr int IDC_CN_BALANCE_LABEL = 2057;
constexpr int IDC_CN_BALANCE = 1144;
// History
constexpr int IDC_CN_HISTORY = 2408;
constexpr int IDC_CN_HISTORY_NOTE = 2068;
