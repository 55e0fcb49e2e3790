#pragma once
// Statics: texts, frames and pictures.
#include "platform/dc.h"
#include "platform/wnd.h"

class CStatic : public CWnd {
public:
    HICON SetIcon(HICON icon);
    HBITMAP SetBitmap(HBITMAP bitmap);  // shown at its size, or centred with SS_CENTERIMAGE
};
