#pragma once
// What recon/ holds between calls: when the tracking figures were last brought up to date.
void ResetReconState();
