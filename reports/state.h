#pragma once
// What reports/ holds between calls: the window step the reports show through and the
// reconciliation text the tax report takes.
void ResetReportsState();
