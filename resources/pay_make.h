/*
 * Names the window's controls for the template and the code behind it. The values follow no
 * sequence, so controls must be addressed by name and not by counting up from a neighbour. Some
 * recur in other dialogs, as 2156 does for their lists.
 */
#pragma once
// The template of the "Advanced Payment Window".
#include "platform/wintypes.h"

constexpr UINT IDD_PAY_MAKE = 175;
constexpr int IDC_PMK_NAME = 2065;
constexpr int IDC_PMK_DEBT_CAPTION = 2066;
constexpr int IDC_PMK_DEBT = 2158;
constexpr int IDC_PMK_INVOICES = 2156;
constexpr int IDC_PMK_UNUSED = 2157;
constexpr int IDC_PMK_SELECTED_PAYMENTS = 1448;
constexpr int IDC_PMK_SELECTED_TOTAL = 2612;
constexpr int IDC_PMK_SELECTED_BALANCE = 2610;
constexpr int IDC_PMK_SHOW_ALL = 1510;
constexpr int IDC_PMK_NEW_PAYMENT = 2151;
constexpr int IDC_PMK_PRINT = 2363;
constexpr int IDC_PMK_APPLY = 1897;
constexpr int IDC_PMK_DELETE = 1899;
constexpr int IDC_PMK_CUSTOMER = 1900;
constexpr int IDC_PMK_PRINT_INVOICE = 2364;
