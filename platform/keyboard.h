#pragma once
// The on-screen keyboard as every window opens it. The program shell gives its launcher
// (LaunchOnScreenKeyboard, input/launchers.h) when the program starts; until then the
// keyboard key does nothing.
void SetOnScreenKeyboard(void (*open)());
void OpenOnScreenKeyboard();
