#pragma once
// "Shipping Status" (the stored sales by ship date, with their print buttons) and "Gift Receipt"
// (a finished sale's lines to print without prices).
#include "platform/wintypes.h"

constexpr UINT IDD_SHIP_STATUS = 447;
constexpr int IDC_SS_LIST = 2408;
constexpr int IDC_SS_CALENDAR = 2896;
constexpr int IDC_SS_FROM_LABEL = 2897;
constexpr int IDC_SS_WITH_ADDRESS = 1510;
constexpr int IDC_SS_OPEN_SALES = 1511;
constexpr int IDC_SS_OPEN = 1897;
constexpr int IDC_SS_PRINT_RECEIPT = 1898;
constexpr int IDC_SS_PRINT_LABEL = 1899;
constexpr int IDC_SS_PRINT_PACKING = 1900;

constexpr UINT IDD_GIFT_RECEIPT = 646;
constexpr int IDC_GR_LIST = 2408;
constexpr int IDC_GR_PRINT_ALL = 1897;
