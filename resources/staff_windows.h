#pragma once
// The job windows ("Job Templates", "Employee Jobs", "Select Job") and the "Out of Stock List"
// the time clock shows at clock-in.
#include "platform/wintypes.h"

// ---- "Job Templates" ----
constexpr UINT IDD_JOB_TEMPLATES = 631;
constexpr int IDC_JT_LIST = 2500;
constexpr int IDC_JT_NAME = 2501;
constexpr int IDC_JT_PAY = 2502;
constexpr int IDC_JT_OT = 2503;
constexpr int IDC_JT_STATUS = 2504;
constexpr int IDC_JT_WEEKLY = 2505;
constexpr int IDC_JT_ID = 2506;
constexpr int IDC_JT_SAVE = 2507;
constexpr int IDC_JT_DELETE = 2508;
constexpr int IDC_JT_PAY_LABEL = 2509;
constexpr int IDC_JT_OT_LABEL = 2510;

// ---- "Employee Jobs" ----
constexpr UINT IDD_EMPLOYEE_JOBS = 625;
constexpr int IDC_EJ_TEMPLATES = 2520;
constexpr int IDC_EJ_JOBS = 2521;
constexpr int IDC_EJ_NAME = 2522;
constexpr int IDC_EJ_PAY = 2523;
constexpr int IDC_EJ_OT = 2524;
constexpr int IDC_EJ_STATUS = 2525;
constexpr int IDC_EJ_WEEKLY = 2526;
constexpr int IDC_EJ_ID = 2527;
constexpr int IDC_EJ_SAVE = 2528;
constexpr int IDC_EJ_DELETE = 2529;
constexpr int IDC_EJ_EDIT_TEMPLATES = 2530;
constexpr int IDC_EJ_PAY_LABEL = 2531;
constexpr int IDC_EJ_OT_LABEL = 2532;

// ---- "Select Job" ----
constexpr UINT IDD_SELECT_JOB = 627;
constexpr int IDC_SJ_JOB1 = 2540;  // 2540-2543: "Job 1" to "Job 4"

// ---- "Out of Stock List" ----
constexpr UINT IDD_INVENTORY_OUT = 559;
constexpr int IDC_OS_LIST = 2408;
constexpr int IDC_OS_SEARCH = 1600;
constexpr int IDC_OS_FIND = 2550;
constexpr int IDC_OS_PRINT = 2551;
constexpr int IDC_OS_LOW = 2552;
constexpr int IDC_OS_OUT = 2553;
constexpr int IDC_OS_KEYBOARD = 2554;
constexpr int IDC_OS_FIND_LABEL = 2555;
constexpr int IDC_OS_PRINT_LABEL = 2556;
constexpr int IDC_OS_LOW_LABEL = 2557;
constexpr int IDC_OS_OUT_LABEL = 2558;
constexpr int IDC_OS_OK_LABEL = 2559;
constexpr UINT IDI_OS_FIND = 322;
constexpr UINT IDI_OS_PRINT = 326;
constexpr UINT IDI_OS_LOW = 561;
constexpr UINT IDI_OS_OUT = 558;
constexpr UINT IDI_OS_OK = 379;
