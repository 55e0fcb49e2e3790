#pragma once
// Outside programs started by name with an argument vector, never through a shell, without
// waiting for them to end.
#include <string>
#include <vector>

// The shell's open results that the launchers tell apart; a start gives a value above 32.
constexpr int kStartNotFound = 2;
constexpr int kStartAccessDenied = 5;
constexpr int kStartOutOfMemory = 8;
constexpr int kStartBadExe = 11;
constexpr int kStartFailed = 0;
constexpr int kStartDone = 33;

// The first name found as a file on the program search path (a name with a '/' is taken as
// it is); empty when none is there.
std::string FindProgram(const std::vector<std::string>& names);
// Starts argv[0] (a path, or a name looked up on the search path) with the rest as its
// arguments. kStartDone, or the cause: not found, access denied, out of memory, not an
// executable file, or kStartFailed for any other.
int StartProgram(const std::vector<std::string>& argv);
// Tests look in folders of their own: a ':'-separated list in place of PATH; empty for PATH.
void SetProgramSearchPath(const std::string& path);
