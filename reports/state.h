#pragma once
// What reports/ holds between calls: the reconciliation text the tax report takes.
void ResetReportsState();
