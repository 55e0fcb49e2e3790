// Stand-ins for reconciliation and dashboard steps that are not built yet; each is replaced
// where it is built.
#include "recon/track.h"

// The dashboard is not built: no tracking data is kept yet.
void UpdateTrack() {}
