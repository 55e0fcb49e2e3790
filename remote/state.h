#pragma once
// What remote/ holds between calls: which of the transfer jobs is running.
void ResetRemoteState();
