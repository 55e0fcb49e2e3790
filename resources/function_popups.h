#pragma once
// The register's function popups: "Options" (a pad of less frequent actions and the sale's tax
// exemptions and club discount), the employee and manager toolbars, and "Select", the modifier
// choice of up to 30 large buttons.
#include "platform/wintypes.h"

constexpr UINT IDD_FUNC_SELECT = 204;
constexpr int IDC_FS_PASSWORD = 2027;
constexpr int IDC_FS_TIMECLOCK = 2231;
constexpr int IDC_FS_RECIPE = 2225;
constexpr int IDC_FS_HIDE = 1897;
constexpr int IDC_FS_EXIT = 1898;
constexpr int IDC_FS_EXEMPT1 = 2620;
constexpr int IDC_FS_EXEMPT2 = 2622;
constexpr int IDC_FS_EXEMPT3 = 2624;
constexpr int IDC_FS_CLUB = 2580;
constexpr int IDC_FS_POINTS = 2543;
constexpr int IDC_FS_KEYBOARD = 2823;

constexpr UINT IDI_FS_PASSWORD = 655;
constexpr UINT IDI_FS_TIMECLOCK = 325;
constexpr UINT IDI_FS_RECIPE = 426;
constexpr UINT IDI_FS_HIDE = 364;
constexpr UINT IDI_FS_EXIT = 654;

constexpr UINT IDD_FUNCTION_BAR = 648;
constexpr int IDC_FB_BUTTON = 1217;  // 1217-1226
constexpr int kFunctionBarButtons = 10;

constexpr UINT IDD_MOD_SELECT = 303;
constexpr int IDC_MS_BUTTON = 1897;  // 1897-1926, along the rows
constexpr int kModSelectButtons = 30;
