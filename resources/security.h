#pragma once
// The "Security Control" window's template: the manager password boxes, the security switch,
// twenty rows of a right's caption and its level, their scroll bar and two options.
#include "platform/wintypes.h"

constexpr UINT IDD_SECURITY = 232;
constexpr int IDC_SECURITY_NEW = 1100;
constexpr int IDC_SECURITY_CONFIRM = 1101;
constexpr int IDC_SECURITY_CHANGE = 1102;
constexpr int IDC_SECURITY_OFF = 1103;
constexpr int IDC_SECURITY_ON = 1104;
constexpr int IDC_SECURITY_REQUIRE_PASSWORD = 1105;
constexpr int IDC_SECURITY_NO_TIMECLOCK_LOGIN = 1106;
constexpr int IDC_SECURITY_SCROLL = 1107;
constexpr int IDC_SECURITY_CAPTION0 = 1120;  // 1120-1139: the rows' captions
constexpr int IDC_SECURITY_LEVEL0 = 1140;    // 1140-1159: the rows' level lists
