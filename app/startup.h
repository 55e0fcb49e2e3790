#pragma once
// The start-up work of the back office, step by step; returns the program's exit code.
int RunStartup();
