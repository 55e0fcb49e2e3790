#pragma once
// The bookkeeping windows' templates: the list of accounts, an account's details, the bills
// list, a ledger and the five entry windows (bill, bills in series, payment, deposit, charge).
#include "platform/wintypes.h"

constexpr UINT IDD_AC_LIST = 389;
constexpr UINT IDD_ACC_PAYMENT = 391;
constexpr UINT IDD_AC_NEW = 392;
constexpr UINT IDD_LEDGER_LIST = 393;
constexpr UINT IDD_ACCOUNT_BILL = 394;
constexpr UINT IDD_CC_CHARGE = 395;
constexpr UINT IDD_AC_DEPOSIT = 396;
constexpr UINT IDD_AC_BILL_NEW2 = 397;
constexpr UINT IDD_AC_BILL_LIST = 398;

// Shared by the lists.
constexpr int IDC_ACC_LIST = 2407;
constexpr int IDC_ACC_NEW = 1897;      // the list of accounts' "New"
constexpr int IDC_ACC_EDIT = 1899;
constexpr int IDC_ACC_OPEN = 1900;
constexpr int IDC_ACC_PAY = 1897;      // the bills list's "Payment", the ledger's second entry button
constexpr int IDC_ACC_PRINT = 1898;    // the bills list's "Print"
constexpr int IDC_ACC_BILL = 1898;     // the ledger's first entry button
constexpr int IDC_ACC_DELETE = 1900;   // the ledger's "Delete"
constexpr int IDC_ACC_START = 2855;
constexpr int IDC_ACC_BALANCE = 2066;

// An account's details.
constexpr int IDC_ACC_NAME = 1600;
constexpr int IDC_ACC_TYPE = 2871;
constexpr int IDC_ACC_PARENT = 2873;
constexpr int IDC_ACC_START_BALANCE = 1601;

// The entry windows.
constexpr int IDC_ACC_DATE = 2439;
constexpr int IDC_ACC_NUMBER = 1600;
constexpr int IDC_ACC_MEMO = 1604;
constexpr int IDC_ACC_TAX = 1602;
constexpr int IDC_ACC_AMOUNT = 1601;     // "Total" of a bill, "Amount" of the others
constexpr int IDC_ACC_SAVE = 1897;       // "Save" of the bills in series
constexpr int IDC_ACC_NAME_SHOWN = 2875;  // the bill's account
constexpr int IDC_ACC_CARD_SHOWN = 2876;  // the charge's card account
constexpr int IDC_ACC_THIS_LABEL = 2875;
constexpr int IDC_ACC_THIS = 2872;       // the payment's account; the deposit's other account
constexpr int IDC_ACC_OTHER_LABEL = 2874;
constexpr int IDC_ACC_OTHER = 2870;      // the payment's other account
constexpr int IDC_ACC_SERIES_LABEL = 2879;
constexpr int IDC_ACC_SERIES = 2880;     // the bills in series' expense account
constexpr int IDC_ACC_PAID_LABEL = 2877;
constexpr int IDC_ACC_PAID = 2878;       // the charge's account paid
