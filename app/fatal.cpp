#include "app/fatal.h"

#include <cstdlib>

#include "platform/msgbox.h"

void FatalExit(const std::string& message) {
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    std::exit(EXIT_FAILURE);
}
