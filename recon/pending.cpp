// Stand-ins for reconciliation and dashboard steps that are not built yet; each is replaced
// where it is built.
#include "platform/msgbox.h"
#include "recon/recon.h"
#include "recon/settings_control.h"
#include "recon/track.h"
#include "store/localset.h"

// The dashboard is not built: no tracking data is kept yet.
void UpdateTrack() {}

// The reconciliation windows are not built: they say so, and nothing is counted or closed.
CRecon::CRecon(CWnd* parent) : CDialog(0, parent), Drawer(LocalSet.RegisterNumber) {}
intptr_t CRecon::DoModal() {
    AfxMessageBox("This report is not available yet.");
    return IDCANCEL;
}
std::string CRecon::BuildReport(CDateTime, CDateTime) { return ""; }

CZListDlg::CZListDlg() : From(CDateTime::Now().DateOnly()), To(CDateTime::Now()) {}
intptr_t CZListDlg::DoModal() {
    AfxMessageBox("This report is not available yet.");
    return IDCANCEL;
}

// The dashboard is not built: it says so and ends.
CSettingsControl::CSettingsControl(CWnd*) {}
intptr_t CSettingsControl::DoModal() {
    AfxMessageBox("This is not available yet.");
    return IDCANCEL;
}
