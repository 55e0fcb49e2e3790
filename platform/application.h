#pragma once
// The application object underneath every window: made once, before any window or locale use.
void PlatformInit(int& argc, char** argv);
// True once PlatformInit has made the application object.
bool PlatformReady();
