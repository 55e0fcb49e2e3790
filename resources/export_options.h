#pragma once
// "Export": the twelve export choices in one group, OK and Cancel.
#include "platform/wintypes.h"

constexpr UINT IDD_EXPORT_OPTIONS = 347;
constexpr int IDC_EX_FIRST_CHOICE = 5101;  // choice n is IDC_EX_FIRST_CHOICE + n, 0-11
constexpr int kExportChoices = 12;
