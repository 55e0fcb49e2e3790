// Stand-ins for multi-store exchange steps that are not built yet; each is replaced where it
// is built.
#include "platform/msgbox.h"
#include "remote/jobs.h"
#include "remote/product_send.h"

// Without the exchange a transfer has nothing to do: it only says it has ended.
unsigned CheckProductUpdates(void*) {
    ProductUpdateBusy = 0;
    return 0;
}

// The exchange activity list's window is not built, so it is never open.
void AddRemoteLog(const std::string&, const std::string&, const std::string&, const std::string&) {}

// The product upload is not built: nothing is sent.
bool WriteCommandStatus() {
    AfxMessageBox("This is not available yet.");
    return false;
}
bool SendProductUpdate(CWnd*) {
    AfxMessageBox("This is not available yet.");
    return false;
}
