#pragma once
// What staff/ holds between calls: the activity log window's filter.
void ResetStaffState();
