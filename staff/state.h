#pragma once
// What staff/ holds between calls: the activity log window, not in the program yet.
void ResetStaffState();
