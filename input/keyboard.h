#pragma once
// The on-screen keyboard as the input windows open it. The program shell gives its launcher
// (CMain::OpenOnScreenKeyboard, app/launchers.cpp) when the program starts; until then the
// keyboard key does nothing.
void SetOnScreenKeyboard(void (*open)());
void OpenOnScreenKeyboard();
