// Stand-ins for reconciliation and dashboard steps that are not built yet; each is replaced
// where it is built.
#include "recon/recon.h"
#include "recon/track.h"
#include "store/localset.h"

// The dashboard is not built: no tracking data is kept yet.
void UpdateTrack() {}

// The reconciliation window is not built: it ends as cancelled, so no Z-out period closes.
CRecon::CRecon(CWnd* parent) : CDialog(0, parent), Drawer(LocalSet.RegisterNumber) {}

intptr_t CRecon::DoModal() { return IDCANCEL; }
