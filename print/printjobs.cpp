#include "print/printjobs.h"

#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "sale/sale.h"
#include "store/localset.h"

void BringSaleUpToDate(CSale& sale) {
    if (!sale.IsOpen()) return;
    sale.SetTaxRates();
    sale.CalcTotals();
    sale.UpdateBalance();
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
    if (CurrentSale.HasItemsToPrint()) {
        BringSaleUpToDate(CurrentSale);
        if (HDC dc = DefaultPrinterDC()) {
            PrintContext.Dc.Attach(dc);
            // The receipt itself sends the paper cut when the store asks for it.
            CurrentSale.PrintReceipt();
            PrintContext.Dc.Detach();
            DeletePrinterDC(dc);
        } else {
            ShowPrinterNotSelected(slot);
        }
    }
    LocalSet.RestoreDefaultPrinter();
}
