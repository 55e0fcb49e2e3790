#pragma once
// Printing the current sale on one printer slot without a dialog: the main window's
// print-on-printer command and the "Print Receipt" window run this.
void PrintOnPrinter(int slot);
