#pragma once
// The desktop's "open": a program file is started with no arguments, any other file or address
// goes to the desktop's handler for its kind. Results as the launchers know them: above 32 for
// success, 2 not found, 5 access denied, 31 nothing on the desktop opens it.
#include <functional>
#include <string>

constexpr int kShellNoAssociation = 31;

int ShellOpen(const std::string& target);
// Tests see what would be opened instead of starting the desktop's programs; empty restores it.
void SetShellOpenHandler(std::function<int(const std::string&)> handler);
// Brings forward, without moving or sizing it, a top-level window whose title is exactly title:
// one of this program's, else another program's on an X11 desktop; false when there is none.
bool RaiseWindowTitled(const std::string& title);
