#pragma once
// Other programs' windows on an X11 desktop, through the window manager's client list.
#include <string>

// Asks the window manager to bring forward, without moving or sizing it, the client window whose
// title (UTF-8) is exactly title; false when there is no X11 display, no window manager's list
// or no such window.
bool RaiseX11ClientTitled(const std::string& title);
