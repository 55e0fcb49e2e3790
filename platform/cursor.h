#pragma once
// The mouse pointer: its shape over a window, and holding it inside a rectangle while a window
// drags something.
//
// The pointer itself cannot be confined here: while a clip is set, the positions that the
// windows get with their mouse messages are held inside it (screen coordinates, edges
// included), until a mouse button is released, which lets go of the clip.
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

// Null, or a rectangle holding the whole screen, lets go.
BOOL ClipCursor(const RECT* rect);
// The clip in force, or the whole screen when there is none.
BOOL GetClipCursor(RECT* rect);
// For the window layer: the point held inside the clip (as it is without one).
POINT ClipCursorPoint(POINT screen);
