#pragma once
// The backdrop's template: no caption and no controls; it is shown maximised.
#include "platform/wintypes.h"

constexpr UINT IDD_HIDE = 900;
