#pragma once
// The progress window's template: two full-width bars.
#include "platform/wintypes.h"

constexpr UINT IDD_PROGRESS = 293;
constexpr int IDC_PROGRESS_UPPER = 1000;
constexpr int IDC_PROGRESS_LOWER = 1001;
