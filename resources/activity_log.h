#pragma once
// "Activity Log": one day's entries of the activity log, or one sale's.
#include "platform/wintypes.h"

constexpr UINT IDD_ACTIVITY_LOG = 285;
constexpr int IDC_AL_DAY = 2880;
constexpr int IDC_AL_FILTER_LABEL = 2881;
constexpr int IDC_AL_FILTER = 2882;
constexpr int IDC_AL_RECORD_LABEL = 2883;
constexpr int IDC_AL_RECORD = 2884;
constexpr int IDC_AL_LIST = 2885;
constexpr int IDC_AL_PRINT = 2886;
