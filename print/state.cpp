/*
 * Resets the shared format and saved printer names by assigning default-constructed objects.
 */
#include "print/state.h"

#include "print/printerslots.h"
#include "print/upc_format.h"

void ResetPrintState() {
    UpcFormat = CUpcFormat();
    SavedDefaultPrinter = CPrinterNames();
}
