// Stand-ins for web steps that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "web/amazon.h"

// The online store search: nothing is chosen.
CAmazon::CAmazon(CWnd*) {}
int CAmazon::DoModal() {
    AfxMessageBox("This is not available yet.");
    return IDCANCEL;
}
