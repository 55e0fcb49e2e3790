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

// ---- The time clock: no caption, skinned from the picture folder ----
constexpr UINT IDD_TIME_CLOCK = 410;
constexpr int IDC_TC_PASSWORD = 1600;
constexpr int IDC_TC_LIST = 2408;
constexpr int IDC_TC_CALENDAR = 2896;
constexpr int IDC_TC_LOGINOUT = 1897;
constexpr int IDC_TC_SHOWALL = 2299;
constexpr int IDC_TC_REPORTS = 2301;
constexpr int IDC_TC_CLOSE = 2305;
constexpr UINT IDI_TC_LOGINOUT = 701;
constexpr UINT IDI_TC_SHOWALL = 351;
constexpr UINT IDI_TC_REPORTS = 513;
constexpr UINT IDI_TC_CLOSE = 376;

// ---- "Employee Information": the employee list, three pages of the record, its jobs ----
constexpr UINT IDD_EMPLOYEE = 477;
constexpr int IDC_EM_LIST = 2600;
constexpr int IDC_EM_TAB = 2601;
constexpr int IDC_EM_PRINT = 2602;
constexpr int IDC_EM_NEW = 2603;
constexpr int IDC_EM_SAVE = 2604;
constexpr int IDC_EM_DELETE = 2605;
// General
constexpr int IDC_EM_NAME_LABEL = 2610, IDC_EM_NAME = 2611;
constexpr int IDC_EM_PASSWORD_LABEL = 2612, IDC_EM_PASSWORD = 2613;
constexpr int IDC_EM_LEVEL_LABEL = 2614, IDC_EM_LEVEL = 2615;
constexpr int IDC_EM_STATUS_LABEL = 2616, IDC_EM_STATUS = 2617;
constexpr int IDC_EM_INFO1_LABEL = 2618, IDC_EM_INFO1 = 2619;
constexpr int IDC_EM_INFO2_LABEL = 2620, IDC_EM_INFO2 = 2621;
constexpr int IDC_EM_REVIEW_LABEL = 2622, IDC_EM_REVIEW = 2623;
constexpr int IDC_EM_PICTURE = 2624;
constexpr int IDC_EM_NOTES = 2625;
// Contact
constexpr int IDC_EM_FIRST_LABEL = 2630, IDC_EM_FIRST = 2631, IDC_EM_MIDDLE = 2632;
constexpr int IDC_EM_LAST_LABEL = 2633, IDC_EM_LAST = 2634;
constexpr int IDC_EM_ADDRESS_LABEL = 2635, IDC_EM_ADDRESS1 = 2636, IDC_EM_ADDRESS2 = 2637;
constexpr int IDC_EM_CITY = 2638, IDC_EM_STATE = 2639, IDC_EM_POSTAL = 2640;
constexpr int IDC_EM_PHONE_LABEL = 2641, IDC_EM_PHONE1 = 2642;  // 2642-2645: the four numbers
constexpr int IDC_EM_EMAIL_LABEL = 2646, IDC_EM_EMAIL = 2647;
constexpr int IDC_EM_BIRTHDAY_LABEL = 2648, IDC_EM_BIRTHDAY = 2649;
// Payroll
constexpr int IDC_EM_NUMBER_LABEL = 2660, IDC_EM_NUMBER = 2661;
constexpr int IDC_EM_TAXID_LABEL = 2662, IDC_EM_TAXID = 2663;
constexpr int IDC_EM_PAYROLL_LABEL = 2664, IDC_EM_PAYROLL = 2665;
constexpr int IDC_EM_HIRE_LABEL = 2666, IDC_EM_HIRE = 2667;
constexpr int IDC_EM_RELEASE_LABEL = 2668, IDC_EM_RELEASE = 2669;
constexpr int IDC_EM_JOBS = 2670;
constexpr int IDC_EM_ADD_JOB = 2671;
// The pages' controls, in template order: each page is one column right of the tab control.
constexpr int kEmployeePages = 3;
