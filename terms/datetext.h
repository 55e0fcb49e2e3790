#pragma once
#include <string>

#include "platform/datetime.h"

// Date and time text of the user locale: 1 date and time, 2 long date, 3 time, 4 date and time
// with seconds, any other kind the short date.
std::string FormatDateTime(CDateTime value, int kind);
