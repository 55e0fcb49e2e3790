// Stand-ins for reconciliation and dashboard steps that are not built yet; each is replaced
// where it is built.
#include "platform/msgbox.h"
#include "recon/settings_control.h"
#include "recon/track.h"

// The dashboard is not built: no tracking data is kept yet.
void UpdateTrack() {}

// The dashboard is not built: it says so and ends.
CSettingsControl::CSettingsControl(CWnd*) {}
intptr_t CSettingsControl::DoModal() {
    AfxMessageBox("This is not available yet.");
    return IDCANCEL;
}
