#pragma once
// The "QuickBooks Account Names" window's template: five labelled names above OK and Cancel.
#include "platform/wintypes.h"

constexpr UINT IDD_QB_HEADERS = 277;
constexpr int kQBHeaderFields = 5;
// Deposit account, income account, tax account, class, category.
constexpr int kQBHeaderEditIds[kQBHeaderFields] = {2095, 2351, 2352, 2354, 2315};
