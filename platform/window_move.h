#pragma once
// Moving a window without a caption: after a press on its surface the window follows the mouse
// until the button is let go, as after a press on a caption.
class CWnd;

// False when the window is not a top-level window.
bool DragWindowWithMouse(CWnd* wnd);
