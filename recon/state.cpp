#include "recon/state.h"

#include "recon/track.h"

void ResetReconState() { LastTrackUpdate = CDateTime(); }
