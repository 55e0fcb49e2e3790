#pragma once
// What store/ holds between calls, back to how a new process has it: the settings and tables
// read from the data folder, the product and customer indexes, the server finder, the sharing
// retry and the progress maker.
void ResetStoreState();
