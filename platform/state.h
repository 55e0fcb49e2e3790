#pragma once
// What platform/ holds between calls, back to how a new process has it.

// The handlers and settings the program or a test gives (message box, shell, sound, main
// window, serial faults, locale, start-up printer, program folder and search path).
void ResetPlatformState();
