#pragma once
// The "Auto Task" window's template: in the group "Z-Out Auto Deposit", eight rows of a pay
// type's label and its list of accounts.
#include "platform/wintypes.h"

constexpr UINT IDD_AUTO_TASK = 399;
constexpr int kAutoTaskRows = 8;
// Top to bottom.
constexpr int kAutoTaskLabelIds[kAutoTaskRows] = {1727, 1732, 1733, 1734, 1735, 1736, 1737, 1730};
constexpr int kAutoTaskListIds[kAutoTaskRows] = {2881, 2883, 2884, 2885, 2886, 2887, 2888, 2882};
