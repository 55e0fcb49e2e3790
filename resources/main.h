#pragma once
// The back-office main window "Main": picture buttons with a label beside each, and three
// buttons that start hidden.
#include "platform/wintypes.h"

constexpr UINT IDD_MAIN = 102;
constexpr int IDC_MAIN_SALES = 1000;
constexpr int IDC_MAIN_HELP = 1001;
constexpr int IDC_MAIN_MANAGER = 1002;
constexpr int IDC_MAIN_TIMECLOCK = 1003;
constexpr int IDC_MAIN_EXIT = 1004;
constexpr int IDC_MAIN_KITCHEN = 1005;
constexpr int IDC_MAIN_BAR = 1006;
constexpr int IDC_MAIN_CARD_TEST = 1007;
constexpr int IDC_MAIN_SALES_LABEL = 1010;
constexpr int IDC_MAIN_HELP_LABEL = 1011;
constexpr int IDC_MAIN_MANAGER_LABEL = 1012;
constexpr int IDC_MAIN_TIMECLOCK_LABEL = 1013;
constexpr int IDC_MAIN_EXIT_LABEL = 1014;
constexpr int IDC_MAIN_KITCHEN_LABEL = 1015;
constexpr int IDC_MAIN_BAR_LABEL = 1016;

// The pictures: the window's icon and those of the buttons (Exit shows the Cancel picture).
constexpr UINT IDI_MAIN = 102;
constexpr UINT IDI_MAIN_SALES = 340;
constexpr UINT IDI_MAIN_HELP = 480;
constexpr UINT IDI_MAIN_MANAGER = 624;
constexpr UINT IDI_MAIN_TIMECLOCK = 325;
constexpr UINT IDI_MAIN_EXIT = 376;
constexpr UINT IDI_MAIN_KITCHEN = 656;
constexpr UINT IDI_MAIN_BAR = 487;
