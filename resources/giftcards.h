#pragma once
// The gift card windows: "Gift Cards" with its Tools menu, "Edit Gift Card", "Check Gift Card",
// "Input Card Number", and the "Payment Method" window that takes one payment.
#include "platform/wintypes.h"

// ---- "Payment Method" ----
constexpr UINT IDD_PAY_ADD = 164;
constexpr int IDC_PA_PAYTYPE = 1482;       // 1482-1493: the pay-type buttons
constexpr int kPayAddButtons = 12;
constexpr int IDC_PA_COMMENT = 1494;
constexpr int IDC_PA_SUMMARY = 1495;
constexpr int IDC_PA_COMMENT_LABEL = 1496;
constexpr int IDC_PA_PAYMENTS = 1497;

// ---- "Gift Cards" (232 is the security window's) ----
constexpr UINT IDD_GIFTCARDS = 237;
constexpr UINT IDR_GIFTCARD_MENU = 238;
constexpr int IDC_GC_LIST = 1750;
constexpr int IDC_GC_NUMBER_LABEL = 1751;
constexpr int IDC_GC_NUMBER = 1752;
constexpr int IDC_GC_BALANCE_LABEL = 1753;
constexpr int IDC_GC_BALANCE = 1754;
constexpr UINT ID_GC_IMPORT = 33400;
constexpr UINT ID_GC_EXPORT = 33401;
constexpr UINT ID_GC_PRINT_LIST = 33402;

// ---- "Edit Gift Card" ----
constexpr UINT IDD_GIFTCARD_EDIT = 233;
constexpr int IDC_GCE_DATE = 1760;
constexpr int IDC_GCE_PRICE = 1761;
constexpr int IDC_GCE_BALANCE = 1762;
constexpr int IDC_GCE_NUMBER = 1763;
constexpr int IDC_GCE_RECORD = 1764;
constexpr int IDC_GCE_CUSTOMER = 1765;
constexpr int IDC_GCE_CASHIER = 1766;
constexpr int IDC_GCE_PRICE_LABEL = 1767;
constexpr int IDC_GCE_BALANCE_LABEL = 1768;
constexpr int IDC_GCE_NUMBER_LABEL = 1769;
constexpr int IDC_GCE_RECORD_LABEL = 1770;
constexpr int IDC_GCE_CUSTOMER_LABEL = 1771;
constexpr int IDC_GCE_CASHIER_LABEL = 1772;

// ---- "Check Gift Card" ----
constexpr UINT IDD_GIFTCARD_CHECK = 234;
constexpr int IDC_GCC_NUMBER = 1780;
constexpr int IDC_GCC_BALANCE = 1781;

// ---- "Input Card Number" ----
constexpr UINT IDD_GIFTCARD_NUMBER = 235;
constexpr int IDC_GCN_NUMBER = 1790;
constexpr int IDC_GCN_VALUE = 1791;
constexpr int IDC_GCN_VALUE_LABEL = 1792;
constexpr int IDC_GCN_PICTURE = 1793;
