#pragma once
// The employee choosers' templates: "Select Cashier" (five rows of five name buttons) and
// "Select Staff" (seven rows of four), each with its message line, Add, TimeClock and Cancel.
#include "platform/wintypes.h"

constexpr UINT IDD_CASHIER_SELECT = 183;
constexpr UINT IDD_STAFF_SELECT = 186;

constexpr int IDC_CHOOSER_MESSAGE = 1180;
constexpr int IDC_CHOOSER_ADD = 1181;
constexpr int IDC_CHOOSER_TIMECLOCK = 1182;
constexpr int IDC_CHOOSER_NAME1 = 1190;  // the name buttons, row by row

constexpr int kCashierButtons = 25;
constexpr int kCashierColumns = 5;
constexpr int kStaffButtons = 28;
constexpr int kStaffColumns = 4;
