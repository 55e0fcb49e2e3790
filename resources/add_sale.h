#pragma once
// "Add Sale": two numbered choices with their texts.
#include "platform/wintypes.h"

constexpr UINT IDD_ADD_SALE = 577;
constexpr int IDC_AS_FIRST_TEXT = 1726;
constexpr int IDC_AS_SECOND_TEXT = 1727;
constexpr int IDC_AS_FIRST = 1735;
constexpr int IDC_AS_SECOND = 1736;
