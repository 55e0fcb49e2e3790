#pragma once
// The current sale on the printer slots without a dialog: a finished sale on every slot, the
// order on the kitchen printers, and a line's correction slip. Each slot's printer is the
// default printer only for its job; the start-up one is put back after it.

// A finished sale on every slot with copies to print, its labels, and the drawer when
// printer 1 prints nothing.
void PrintOnAllPrinters();
// The same on printers 2-6 only, without labels or drawer.
void PrintOnOtherPrinters();
// A kitchen correction slip of the line's quantity change on printers 2-6 that have copies.
void PrintCorrectionOnPrinters(int line, float change);
