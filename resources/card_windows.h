/*
 * Numbers that tie two dialog templates and their controls to the code that runs the windows. The
 * controls of the first window count up from 2700 and those of the second from 2730, so the two
 * sets share no number.
 */
#pragma once
// The card processing windows: "Setup Credit Card Processing" and the terminal test "DIBS".
#include "platform/wintypes.h"

// ---- "Setup Credit Card Processing" ----
constexpr UINT IDD_PCCHARGE_SETUP = 246;
constexpr int IDC_PCS_PROCESSOR_LABEL = 2700;
constexpr int IDC_PCS_PROCESSOR = 2701;
constexpr int IDC_PCS_MERCHANT_LABEL = 2702;
constexpr int IDC_PCS_MERCHANT = 2703;
constexpr int IDC_PCS_USER = 2704;
constexpr int IDC_PCS_FOLDER = 2705;
constexpr int IDC_PCS_LOCATION = 2706;
constexpr int IDC_PCS_TIMEOUT = 2707;
constexpr int IDC_PCS_GRATUITY = 2708;
constexpr int IDC_PCS_COPIES = 2709;
constexpr int IDC_PCS_RETAIL = 2710;  // 2710-2713: Retail, Restaurant, Mail Order, Internet
// Restaurant and Mail Order, 2711 and 2712, have no constants of their own and are reached as
// IDC_PCS_RETAIL + n, so the four numbers must stay consecutive.
constexpr int IDC_PCS_INTERNET = 2713;
constexpr int IDC_PCS_POS_PRINTS = 2714;
constexpr int IDC_PCS_PROCESSOR_PRINTS = 2715;
constexpr int IDC_PCS_PROCESS_CARDS = 2716;
constexpr int IDC_PCS_PAUSE_PRINT = 2717;
constexpr int IDC_PCS_AMEX = 2718;
constexpr int IDC_PCS_TEST = 2719;

// ---- "DIBS" ----
constexpr UINT IDD_DIBS = 247;
constexpr int IDC_DIBS_AMOUNT = 2730;
constexpr int IDC_DIBS_CURRENCY = 2731;
constexpr int IDC_DIBS_ORDER = 2732;
constexpr int IDC_DIBS_HEADER = 2733;
constexpr int IDC_DIBS_MESSAGE = 2734;
constexpr int IDC_DIBS_ADDRESS = 2735;
constexpr int IDC_DIBS_CHARGE = 2736;
