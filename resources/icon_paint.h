#pragma once
// What the drawn pictures share.
#include <string>

#include "platform/dc.h"

// A bold Arial word of the given pixel height, centred in r.
void DrawIconText(CDC& dc, const std::string& text, RECT r, int height, COLORREF color);
