#pragma once
// The "Custom COM" window's template.
#include "platform/wintypes.h"

constexpr UINT IDD_CUSTOMCOM = 565;
constexpr int IDC_CUSTOMCOM_BYTE = 1600;
constexpr int IDC_CUSTOMCOM_PORT = 1601;
