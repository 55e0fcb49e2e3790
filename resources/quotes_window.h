#pragma once
// "Quotes": the date range, the list of stored quotes, the hint and OK.
#include "platform/wintypes.h"

constexpr UINT IDD_FIND_QUOTE = 342;
constexpr int IDC_FQ_START = 1701;
constexpr int IDC_FQ_END = 1702;
constexpr int IDC_FQ_LIST = 1703;
constexpr int IDC_FQ_HINT = 1704;
constexpr UINT ID_FQ_EDIT = 1705;
constexpr UINT ID_FQ_DELETE = 1706;
