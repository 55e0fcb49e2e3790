#pragma once
// What staff/ holds between calls (the employee table, the access check, the activity log's
// sources), and what it gives store/: the employees are read again with a newly connected
// data folder.
void ResetStaffState();
void InstallStaffServices();
