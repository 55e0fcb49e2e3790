#pragma once
// The end of the program on a failure it cannot run past: the message, then the exit.
#include <string>

[[noreturn]] void FatalExit(const std::string& message);
