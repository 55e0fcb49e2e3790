#include "sale/slot_printing.h"

#include "platform/printer.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "print/printerwindows.h"
#include "print/printjobs.h"
#include "print/rawprinter.h"
#include "restaurant/table_layout.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

constexpr int kReceiptSlots = 6;  // Printer 1 to Printer 6
constexpr uint16_t kSalesLabelSlot = 6;

bool CutsPaper() {
    std::lock_guard lock(HeadMutex);
    return Head.CutPaperAfterPrint != 0;
}

}  // namespace

// Every copy cuts its own paper on its own printer (the receipt does it while the slot is the
// default printer); nothing more is cut once the start-up printer is back.
void PrintOnAllPrinters() {
    LocalSet.SelectPrinter(0);
    for (int slot = 0; slot < kReceiptSlots; ++slot) {
        for (int copy = 0; copy < LocalSet.Copies[slot]; ++copy) {
            PrintOnPrinter(slot);
            if (slot == 0 && copy == 0) MarkTableOrdered(CurrentSale.TableNumber);
        }
    }
    for (int copy = 0; copy < LocalSet.Copies[kSalesLabelSlot]; ++copy) CurrentSale.PrintItemLabels();
    // A receipt on printer 1 has kicked the drawer already.
    if (LocalSet.Copies[0] == 0 && CurrentSale.PaymentCount > 0) LocalSet.OpenDrawerForPayType(CurrentSale.PayType);
    LocalSet.RestoreDefaultPrinter();
}

void PrintOnOtherPrinters() {
    LocalSet.SelectPrinter(0);
    for (int slot = 1; slot < kReceiptSlots; ++slot)
        for (int copy = 0; copy < LocalSet.Copies[slot]; ++copy) PrintOnPrinter(slot);
    LocalSet.RestoreDefaultPrinter();
}

void PrintCorrectionOnPrinters(int line, float change) {
    for (int slot = 1; slot < kReceiptSlots; ++slot) {
        if (LocalSet.Copies[slot] == 0) continue;
        LocalSet.SelectPrinter(static_cast<uint16_t>(slot));
        HDC dc = DefaultPrinterDC();
        if (!dc) {
            ShowPrinterNotSelected(slot);
            continue;
        }
        PrintContext.Dc.Attach(dc);
        CurrentSale.PrintCorrection(line, change);
        PrintContext.Dc.Detach();
        DeletePrinterDC(dc);
        if (CutsPaper()) CRawPrinter().CutPaper();
    }
    LocalSet.RestoreDefaultPrinter();
}
