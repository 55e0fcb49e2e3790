#pragma once
// The dashboard's tracking data (the "Track" and "TodaysTrack" files): worked out from the
// sales and stored, as the Manager Control dashboard does when it closes.
#include "platform/datetime.h"

void UpdateTrack();
// When the tracking data was last worked out; valid 0.0 until then. User-interface thread only.
extern CDateTime LastTrackUpdate;
