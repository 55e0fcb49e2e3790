#pragma once
// The dashboard's tracking data (the "Track" and "TodaysTrack" files): worked out from the
// sales and stored, as the Manager Control dashboard does when it closes.
void UpdateTrack();
