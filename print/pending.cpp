// Stand-ins for printing steps that are not built yet; each is replaced where it is built.
#include "print/default_printer.h"

// The printer slots stay as stored until the default printer can be asked for.
void LoadDefaultPrinter() {}
// Choosing a printer for a job never changes the default, so there is nothing to put back.
void RestoreDefaultPrinter() {}
