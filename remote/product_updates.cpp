// The product update's two transfers: the main store's upload and a remote store's check.
#include <string>

#include "platform/datetime.h"
#include "platform/ftp.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/ui_thread.h"
#include "platform/wnd.h"
#include "remote/apply_update.h"
#include "remote/jobs.h"
#include "remote/paths.h"
#include "remote/product_send.h"
#include "remote/transfers.h"
#include "remote/updates.h"

namespace {

constexpr const char* kJob = "Product Update";
constexpr int kGiveUpAfter = 3;

void JobRow(const std::string& outcome) {
    CDateTime::Parts parts;
    std::string time;
    if (!CDateTime::Now().GetParts(parts) || !FormatLocaleTime(parts, true, time)) time.clear();
    AddRemoteLog("", time, kJob, outcome);
}

}  // namespace

bool SendProductUpdate(CWnd* statusWindow) {
    auto caption = [statusWindow](const char* text) {
        if (statusWindow && statusWindow->m_hWnd) statusWindow->SetWindowText(text);
    };
    caption("Begin Connection");
    CFtpConnection ftp;
    std::string failure;
    if (!OpenExchangeConnection(ftp, failure)) {
        AfxMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
        caption("Connection Failed");
        return false;
    }
    caption("Connection Successfully");
    const uint8_t number = GetUpdateNumber();
    // The status file never announces an update file that is not on the server.
    const bool sent = ftp.PutFile(UpdateFileLocal(number), UpdateFileRemote(number)) &&
                      ftp.PutFile(StatusFileLocal(), StatusFileRemote());
    ftp.Close();
    if (!sent || !AddPublishedUpdate(number)) {
        caption("Failed to Uploaded Products");
        return false;
    }
    caption("Uploaded Products");
    return true;
}

unsigned CheckProductUpdates(void*) {
    struct CBusyClear {
        ~CBusyClear() { ProductUpdateBusy = 0; }
    } clear;
    CFtpConnection ftp;
    std::string failure;
    if (!OpenExchangeConnection(ftp, failure)) {
        JobRow(failure);
        return 1;
    }
    if (!ftp.GetFile(StatusFileRemote(), StatusFileLocal())) {
        JobRow("Failed Status Load");
        ftp.Close();
        return 0;
    }
    int attempts = 0;
    uint8_t number = 0;
    // A number comes back until applied or given up; the bound only stops a ring that cannot be saved.
    while (attempts < 256 && GetNextUpdate(number)) {
        ++attempts;
        if (ftp.GetFile(UpdateFileRemote(number), UpdateFileLocal(number))) {
            ApplyUpdateFile(number);
            if (!AddAppliedUpdate(number)) break;  // the ring could not be saved: it would only repeat
            JobRow("Completed download #" + std::to_string(number));
            continue;
        }
        JobRow("Failed to download #" + std::to_string(number));
        // Only an update the server does not have is given up, so that one the main store never
        // made does not hold back the ones after it. A line that dropped or a server that did not
        // answer is tried again at the next run, and the later numbers wait behind it.
        if (!ftp.FileWasMissing()) break;
        if (AddUpdateFailure() >= kGiveUpAfter && !AddAppliedUpdate(number)) break;
    }
    if (attempts == 0) JobRow("None");
    ftp.Close();
    return 0;
}
