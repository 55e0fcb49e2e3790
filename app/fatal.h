#pragma once
// The end of the program on a failure it cannot run past: the message, then the end through the
// window loop. The caller returns at once; the windows close on the way out.
#include <string>

void FatalExit(const std::string& message);
