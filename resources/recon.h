#pragma once
// The drawer count ("Daily Reconciliation" and "Z-Out") and the "Z-Out History" list.
#include "platform/wintypes.h"

constexpr UINT IDD_RECON = 130;
constexpr int IDC_RC_NAME1 = 1168;        // 1168-1180: the 13 denomination names
constexpr int IDC_RC_AMOUNT1 = 1190;      // 1190-1202: each row's amount
constexpr int IDC_RC_COUNT1 = 1203;       // 1203-1215: each row's typed count
constexpr int kReconRows = 13;
constexpr int kReconCoinRows = 6;         // rows 1-6 are coins, 7-13 notes
constexpr int IDC_RC_COINS = 2243;
constexpr int IDC_RC_NOTES = 2245;
constexpr int IDC_RC_LIST = 2408;
constexpr int IDC_RC_CARDS = 2255, IDC_RC_CHECKS = 2257, IDC_RC_FOOD = 2258;
constexpr int IDC_RC_CASH = 2254;
constexpr int IDC_RC_START = 2385;
constexpr int IDC_RC_ACTUAL = 2253;
constexpr int IDC_RC_REC_CARDS = 2249, IDC_RC_REC_CHECKS = 2251, IDC_RC_REC_FOOD = 2252;
constexpr int IDC_RC_REC_CASH = 2247, IDC_RC_REC_TOTAL = 2381;
constexpr int IDC_RC_ERROR = 2391, IDC_RC_ERROR_LABEL = 2770, IDC_RC_RECORDED_LABEL = 2772;
constexpr int IDC_RC_DEPOSIT = 1600;
constexpr int IDC_RC_DATE = 2387;
constexpr int IDC_RC_LAST_ZOUT = 2274;
constexpr int IDC_RC_DEPARTMENTS = 1510, IDC_RC_CATEGORIES = 1511, IDC_RC_PAYMENT_DETAILS = 1512;
constexpr int IDC_RC_TAX_DETAILS = 1513, IDC_RC_TIP_DETAILS = 1514;
constexpr int IDC_RC_DRAWER = 1899, IDC_RC_EMAIL = 2366, IDC_RC_CASH_DEPOSIT = 1898, IDC_RC_SAVE = 1897;

constexpr UINT IDD_ZOUT_LIST = 209;
constexpr int IDC_ZL_LIST = 2408;
constexpr int IDC_ZL_FROM = 2439, IDC_ZL_TO = 2441;

// The pictures of the drawer count's Email and Save buttons.
constexpr UINT IDI_RECON_EMAIL = 482;
constexpr UINT IDI_RECON_SAVE = 508;
