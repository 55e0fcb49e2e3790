#pragma once
// What sale/ holds between calls (the current sale, the rental dates and seat a line takes, the
// hour's claimed reports, the shell's services and the modifier choice), and what it gives
// the folders below it: totals after a folder change, the payments' tax share, the sale the
// activity log, the tender and the printers work on.

// Set by a finish that claimed this hour's e-mailed reports.
extern bool HourlyReportsClaimed;

void ResetSaleState();
void InstallSaleServices();
