#pragma once
// Printing the current sale on one printer slot without a dialog: the main window's
// print-on-printer command and the "Print Receipt" window run this.
class CSale;

void PrintOnPrinter(int slot);
// An open sale's taxes, totals and payments worked out again before it prints.
void BringSaleUpToDate(CSale& sale);
// Says that the slot (0-7) has no printer that prints.
void ShowPrinterNotSelected(int slot);
