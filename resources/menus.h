#pragma once
// Menu resource numbers.
#include "platform/wintypes.h"

constexpr UINT IDR_MANAGER_MENU = 194;
constexpr UINT IDR_PRODUCT_MENU = 225;
constexpr UINT IDR_REPORT_MENU = 489;
constexpr UINT IDR_REGISTER_MENU = 505;
