#pragma once
// The program's start as the application runs it, in the current program folder: the main
// window comes up, does its start-up work and is left by Exit. 0 when the main window came
// up, 1 when the start ended before it. Message boxes go to the caller's recorder.
int RunStartup();

// The global tables as a new process has them.
void FreshProcessState();

class CTestDriver;
// A new store opens the settings starter at the end of its start-up: closed with OK.
void CloseSettingsStarter(CTestDriver& driver);
