#pragma once
// Moving a window without a caption: a press on its surface is handed to the window manager as
// a press on a caption would be, and the window follows the mouse until the button is let go.
class CWnd;

// False when the window is not a top-level window or the window manager cannot move it so.
bool DragWindowWithMouse(CWnd* wnd);
