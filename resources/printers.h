#pragma once
// The printer slot windows' templates: "Printer Setup", "Select Printers", "Print Receipt".
#include "platform/wintypes.h"

constexpr UINT IDD_PRINTER_SETUP = 227;
constexpr int IDC_SETUP_COPIES = 2452;
constexpr int IDC_SETUP_STYLE = 2605;
constexpr int IDC_SETUP_FILTER = 2613;

constexpr UINT IDD_PRINTER_SELECT = 228;
constexpr int IDC_SELECT_PRINTER1 = 1510;  // 1510-1515: printers 1-6

constexpr UINT IDD_PRINT_OPTION = 229;
constexpr int IDC_PRINT_RECEIPT = 1897;
