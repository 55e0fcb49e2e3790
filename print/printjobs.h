#pragma once
// Printing the current sale on one printer slot without a dialog: the main window's
// print-on-printer command and the "Print Receipt" window run this.

// The current sale as the printing sees it, given by the sale engine when the program starts:
// Prepare brings a sale with lines to print up to date and says whether it has any; Print
// prints its receipt on the device context PrintContext holds.
struct CCurrentReceipt {
    bool (*Prepare)() = nullptr;
    void (*Print)() = nullptr;
};
void SetCurrentReceipt(CCurrentReceipt receipt);

void PrintOnPrinter(int slot);
// Says that the slot (0-7) has no printer that prints.
void ShowPrinterNotSelected(int slot);
