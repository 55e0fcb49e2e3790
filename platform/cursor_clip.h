#pragma once
// Confining the mouse pointer to a rectangle of the screen while something is dragged. The
// pointer itself cannot be held on this platform: while a rectangle is set, the positions that
// windows get from the mouse are clamped into it instead.
#include "platform/wintypes.h"

// A rectangle in screen coordinates (right and bottom outside it); null frees the pointer.
BOOL ClipCursor(const RECT* rect);
// The rectangle in force: the whole virtual screen when the pointer is free.
BOOL GetClipCursor(RECT* rect);
// A screen position as the confinement lets windows see it.
CPoint ClampToCursorClip(CPoint screen);
