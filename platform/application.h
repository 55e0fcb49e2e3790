#pragma once
// The application object underneath every window: made once, before any window or locale use.
void PlatformInit(int& argc, char** argv);
// True once PlatformInit has made the application object.
bool PlatformReady();
// The program itself sets this: its dialogs wait for their user even where no screen shows
// them (QT_QPA_PLATFORM=offscreen), instead of being cancelled as in a run with nobody there.
void SetDialogsWaitForTheirUser(bool wait);
bool DialogsWaitForTheirUser();
