#pragma once
// What store/ holds between calls, back to how a new process has it: the settings and tables
// read from the data folder, the product and customer indexes, the employee table, the server
// finder, the sharing retry, the progress maker and the services the shell gives (the cashier
// choice, the rights check, the activity log's sources).
void ResetStoreState();
// The employees are read again with a newly connected data folder.
void InstallStoreServices();
