#pragma once
// "Export Customer Information": the four export choices of the customer list.
#include "platform/wintypes.h"

constexpr UINT IDD_CUSTOMER_EXPORT = 140;
// 1211-1214: the buttons of choices 0-3.
constexpr int IDC_CE_FIRST_CHOICE = 1211;
constexpr int kCustomerExportChoices = 4;
