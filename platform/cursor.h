#pragma once
// The mouse pointer's shape over a window (holding it inside a rectangle: cursor_clip.h).
#include "platform/wintypes.h"

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

constexpr int IDC_ARROW = 32512;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_SIZEALL = 32646;

// The system's shapes by their number (the instance is always null); null for another number.
HCURSOR LoadCursor(void* instance, int id);
// Shows the shape over the window that had the last mouse message; gives the shape before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
