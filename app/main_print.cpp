// The main window's File menu: connecting to a shared data folder, the drawer, the printer of
// each slot, and printing the current sale on the slots.
#include <algorithm>

#include "input/access.h"
#include "app/main_window.h"
#include "input/prompts.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/labels.h"
#include "print/pole.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "print/printerwindows.h"
#include "print/rawprinter.h"
#include "register/office_commands.h"
#include "register/touch.h"
#include "sale/sale.h"
#include "store/activitylog.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

constexpr int kRightPrintOpenSales = 100;
constexpr uint8_t kActivityPrintCopy = 3;
constexpr int kReceiptSlots = 6;      // Printer 1 to Printer 6
constexpr uint16_t kSalesLabelSlot = 6;
constexpr uint16_t kProductLabelSlot = 7;

bool CutsPaper() {
    std::lock_guard lock(HeadMutex);
    return Head.CutPaperAfterPrint != 0;
}

// The two label slots open their own format dialogs and return. The other slots edit copies, style
// and item filter on a copy of the settings, which reaches LocalSet only after OK.
void SetUpSlot(uint16_t slot) {
    if (slot == kSalesLabelSlot) {
        CSalesLabelDef format;
        format.DoModal();
        return;
    }
    if (slot == kProductLabelSlot) {
        int16_t format = 0;
        if (!AskLabelFormat(format)) return;
        CLabelLayout layout;
        layout.Format = format;
        layout.DoModal();
        return;
    }
    CPrinterSetup setup;
    setup.Copies = LocalSet.Copies[slot];
    setup.Style = LocalSet.PrinterStyle[slot];
    setup.ItemFilter = LocalSet.ItemSelection[slot];
    if (setup.DoModal() != IDOK) return;
    LocalSet.Copies[slot] = setup.Copies;
    // Clamped before the narrowing cast: 300 is stored as 255, where the cast alone would wrap it
    // to 44.
    LocalSet.PrinterStyle[slot] = static_cast<uint8_t>(std::clamp(setup.Style, 0, 255));
    LocalSet.ItemSelection[slot] = static_cast<uint8_t>(std::clamp(setup.ItemFilter, 0, 255));
    LocalSet.Save();
}

}  // namespace

void CMain::OnConnect() {
    LocalSet.ConnectToServer();
    // The buttons and captions were filled before the connection, so an open register has to be
    // filled again.
    if (!RegisterIsOpen) return;
    Register.FillCategoryButtons();
    Register.FillProductButtons();
    Register.SetFilterCaptions();
}

void CMain::OnOpenDrawer() { OpenDrawer(); }

void CMain::ChoosePrinter(uint16_t slot) {
    // The slot indexes the per-slot arrays of LocalSet below; being unsigned, it needs only the
    // upper bound.
    if (slot >= kPrinterSlots) return;
    // Selects the slot's printer for the time of the dialog. The default printer is restored at
    // the end, whether the dialog was confirmed or cancelled.
    LocalSet.SelectPrinter(slot);
    CPrintDialog dialog(FALSE, PD_ALLPAGES);
    dialog.m_pd.nCopies = LocalSet.Copies[slot];
    if (dialog.DoModal() == IDOK) {
        // The copies are stored with the names, so a cancelled set-up after it keeps them.
        LocalSet.Copies[slot] = static_cast<uint8_t>(std::clamp(dialog.GetCopies(), 0, 255));
        LocalSet.SetPrinter(dialog.GetDeviceName(), dialog.GetDriverName(), dialog.GetPortName(), slot);
        SetUpSlot(slot);
    }
    LocalSet.RestoreDefaultPrinter();
}

void CMain::PrintSaleOnPrinter(int slot) {
    // Only slots 0 to 5 print receipts; the label slots 6 and 7 are turned away here.
    if (slot < 0 || slot >= kReceiptSlots) return;
    // Taken before the security check, so that Restore at the end puts back what was in force
    // before it.
    const CSavedSecurity saved;
    // The right is asked for only while the sale is open; a closed sale prints without it.
    if (CurrentSale.IsOpen() && CheckSecurity(kRightPrintOpenSales)) return;
    LocalSet.SelectPrinter(static_cast<uint16_t>(slot));
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    if (dialog.DoModal() == IDOK) {
        BringSaleUpToDate(CurrentSale);
        // The device context taken from the dialog has to be deleted here. It is attached to the
        // shared PrintContext for the receipt and detached before the deletion, so that
        // PrintContext does not keep a deleted handle.
        HDC dc = dialog.TakePrinterDC();
        PrintContext.Dc.Attach(dc);
        // The receipt sends its own paper cut.
        CurrentSale.PrintReceipt();
        PrintContext.Dc.Detach();
        DeletePrinterDC(dc);
        LogActivity(CurrentSale.Cashier, kActivityPrintCopy, 1);
    } else if (CutsPaper()) {
        // Reached when the print dialog was cancelled: no receipt is printed, but the paper is
        // still cut if the setting asks for it.
        CRawPrinter().CutPaper();
    }
    LocalSet.RestoreDefaultPrinter();
    saved.Restore();
}

void CMain::OnPrintSalesLabels() { CurrentSale.PrintItemLabels(); }

// The position of the command in its table is the slot number: the third id in
// kChoosePrinterCommands sets up slot 2, and the third in kPrintSaleCommands prints on slot 2. The
// order of both tables must therefore follow the slots. False means that the id is in neither
// table and nothing was done.
bool CMain::RunPrintCommand(UINT id) {
    const auto choose = std::find(std::begin(kChoosePrinterCommands), std::end(kChoosePrinterCommands), id);
    if (choose != std::end(kChoosePrinterCommands)) {
        ChoosePrinter(static_cast<uint16_t>(choose - std::begin(kChoosePrinterCommands)));
        return true;
    }
    const auto print = std::find(std::begin(kPrintSaleCommands), std::end(kPrintSaleCommands), id);
    if (print != std::end(kPrintSaleCommands)) {
        PrintSaleOnPrinter(static_cast<int>(print - std::begin(kPrintSaleCommands)));
        return true;
    }
    return false;
}
