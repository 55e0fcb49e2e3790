#pragma once
// The sale finders: "Find Open Sales", "Select Sale" and "Find Item in Sale".
#include "platform/wintypes.h"

constexpr UINT IDD_FIND_OPEN_SALES = 349;
constexpr int IDC_FO_LIST = 5140;
constexpr int IDC_FO_CASHIER = 5141, IDC_FO_STAFF = 5142, IDC_FO_TYPE = 5143, IDC_FO_RECORD = 5144;
constexpr int IDC_FO_STAFF_LABEL = 5145;
constexpr int IDC_FO_SEARCH = 5146, IDC_FO_TODAY = 5147, IDC_FO_CLEAR = 5148;

constexpr UINT IDD_SELECT_SALE = 350;
constexpr int IDC_SM_LIST = 5150;

constexpr UINT IDD_FIND_ITEM_IN_SALE = 351;
constexpr int IDC_FI_LABEL = 5160, IDC_FI_LIST = 5161, IDC_FI_HINT = 5162;
