#include "print/printjobs.h"

#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "store/localset.h"

namespace {

// Until the sale engine gives its sale there is nothing to print.
CCurrentReceipt Receipt{[] { return false; }, [] {}};

}  // namespace

void SetCurrentReceipt(CCurrentReceipt receipt) {
    if (receipt.Prepare && receipt.Print) Receipt = receipt;
}

void ShowPrinterNotSelected(int slot) {
    AfxMessageBox(StrFormatInt("Printer #%i has not be selected.\n\nEither use the File / Choose Printer, to select "
                               "the printer. Or, open Settings / Printer & Equipment and make sure all the Copies "
                               "fields are set to zero for printers not in use.",
                               slot + 1),
                  MB_OK);
}

void PrintOnPrinter(int slot) {
    LocalSet.SelectPrinter(static_cast<uint16_t>(slot));
    if (Receipt.Prepare()) {
        if (HDC dc = DefaultPrinterDC()) {
            PrintContext.Dc.Attach(dc);
            // The receipt itself sends the paper cut when the store asks for it.
            Receipt.Print();
            PrintContext.Dc.Detach();
            DeletePrinterDC(dc);
        } else {
            ShowPrinterNotSelected(slot);
        }
    }
    LocalSet.RestoreDefaultPrinter();
}
