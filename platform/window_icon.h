#pragma once
// The icon a top-level window shows in its title bar and in the task bar.
#include "platform/wintypes.h"

class CWnd;

// big: the large icon (the task bar), else the small one (the title bar); the layer shows one
// icon for both, so the last one set shows. The icon is copied.
void SetWindowIcon(CWnd* wnd, HICON icon, bool big);
