/*
 * Clears the last track update stamp and passes null to three recon setters.
 */
#include "recon/state.h"

#include "recon/clock.h"
#include "recon/recon.h"
#include "recon/settings_control.h"
#include "recon/track.h"

void ResetReconState() {
    LastTrackUpdate = CDateTime();
    SetReconClock(nullptr);
    SetZOutDepositor(nullptr);
    SetManagerMenuGreying(nullptr);
}
