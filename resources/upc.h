/*
 * Names the dialog and its controls for both the template and the code that works with them; the
 * control ids run without a gap from 3960 to 3970.
 */
#pragma once
// The "UPC Embeded Format" window's template.
#include "platform/wintypes.h"

constexpr UINT IDD_UPC = 941;
constexpr int IDC_UPC_FORMAT = 3960;
constexpr int IDC_UPC_ITEMSIZE = 3961;
constexpr int IDC_UPC_VALUELABEL = 3962;
constexpr int IDC_UPC_VALUESIZE = 3963;
constexpr int IDC_UPC_PRICE = 3964;
constexpr int IDC_UPC_WEIGHT = 3965;
constexpr int IDC_UPC_OMITV = 3966;
constexpr int IDC_UPC_PRESET = 3967;
constexpr int IDC_UPC_EXAMPLE = 3968;
constexpr int IDC_UPC_CHECK = 3969;
constexpr int IDC_UPC_ANSWER = 3970;
