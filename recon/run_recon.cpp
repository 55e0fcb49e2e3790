#include "recon/run_recon.h"

#include <mutex>

#include "platform/text.h"
#include "print/pole.h"
#include "recon/recon.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

constexpr int kRightClosingReports = 36;

}  // namespace

// The idle lines show first, so a refused Z-out still leaves them on the pole display.
void RunReconciliation(Reconciliation kind) {
    CKeepSecurity keep;
    {
        std::lock_guard lock(HeadMutex);
        PoleDisplay(FieldText(Head.PoleLine1), FieldText(Head.PoleLine2));
    }
    Head.CheckClient();
    if (AccessRefused(kRightClosingReports)) return;
    if (kind == Reconciliation::History) {
        CZListDlg history;
        history.DoModal();
        return;
    }
    LocalSet.OpenDrawer();
    CRecon recon;
    recon.ZOutMode = kind == Reconciliation::ZOut;
    recon.DoModal();
}
