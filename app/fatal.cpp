#include "app/fatal.h"

#include <cstdlib>

#include "platform/msgbox.h"
#include "platform/wnd.h"

void FatalExit(const std::string& message) {
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    // Not std::exit: the open windows would outlive what they use while the statics go.
    PostQuitMessage(EXIT_FAILURE);
}
