// Stand-ins for product windows that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "products/linked_windows.h"

// The parts window: not built yet.
bool ChooseKitParts(CWnd*, uint8_t&, uint16_t*, float*) {
    AfxMessageBox("This is not available yet.");
    return false;
}
