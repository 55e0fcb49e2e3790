// The print entries of a sale: the receipt by the selected slot's style, the receipt on a
// printer chosen in the print dialog, the kitchen correction slip and the gift receipt.
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/drawer.h"
#include "print/printcontext.h"
#include "print/rawprinter.h"
#include "sale/lines.h"
#include "sale/sale.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"

namespace {
// Roll printing begins at the page's top left corner with no margin. XScale and YScale are left as
// they are.
void StartRollPage() {
    CPrintContext& p = PrintContext;
    p.Dc.StartPage();
    p.Dc.GetClipBox(&p.ClipBox);
    p.XOffset = p.YOffset = 0;
    p.X = p.Y = 0;
}

// Sets the scale from a logical page of 992 x 1300 units to the printer's area. With a clip box
// 1984 wide XScale is 2, so a PrintOffset of 10 becomes 20 device units. The page must be started
// and its clip box read before the scales are worked out.
void StartFullPage() {
    CPrintContext& p = PrintContext;
    p.Dc.StartPage();
    p.Dc.GetClipBox(&p.ClipBox);
    p.XScale = p.ClipBox.right / 992.0;
    p.YScale = p.ClipBox.bottom / 1300.0;
    // The invoice layout's margin, in units of the logical page.
    p.XOffset = static_cast<int32_t>(GlobalSettings.PageLayout.PrintOffset * p.XScale);
    p.YOffset = static_cast<int32_t>(GlobalSettings.PageLayout.PrintOffsetY * p.YScale);
}

// kStyleGiftReceipt isn't among these, although PrintReceipt prints it on a roll page.
bool IsRollStyle(uint8_t style) { return style == kStyleRollReceipt || style == kStyleRollList || style == kStyleRollQuote; }

int StartDocument(const char* name) {
    DOCINFO info;
    info.lpszDocName = name;
    return PrintContext.Dc.StartDoc(&info);
}
}  // namespace

// A sale that is no longer open keeps its stored figures. For an open one the order counts: the
// totals need the tax rates, and the balance needs the totals.
void BringSaleUpToDate(CSale& sale) {
    if (!sale.IsOpen()) return;
    sale.SetTaxRates();
    sale.CalcTotals();
    sale.UpdateBalance();
}

// A shipping label returns early and so never reaches the drawer, the sorting or the paper cut.
void CSale::PrintReceipt() {
    CPrintContext& p = PrintContext;
    const bool standsIn = PrintStyleStandsIn(p.Style);
    if (p.Style == kStyleShippingLabel) {
        if (standsIn) AfxMessageBox(kNotAvailableYet);
        else PrintShippingLabel();
        return;
    }
    OpenDrawerForFinishedSale(*this);
    if (standsIn) {
        AfxMessageBox(kNotAvailableYet);
        return;
    }
    // Sorts the sale itself, not a copy, so slot numbers taken before this call may point to other
    // lines afterwards.
    if (Head.GroupReceiptItems) SortItems(*this);
    // The sale is stored whatever the printer does: a receipt it refuses is told, not lost unseen.
    bool printed = false;
    if (StartDocument("Receipt") > 0) {
        switch (p.Style) {
        case kStyleRollReceipt:
        case kStyleRollQuote:
        case kStyleRollList:
        case kStyleGiftReceipt:  // kept from a gift receipt until the next slot selection
            StartRollPage();
            if (p.Style == kStyleRollList || p.Style == kStyleGiftReceipt) PrintRollList();
            else PrintRollReceipt();
            p.Dc.EndPage();
            break;
        case kStyleInvoiceReceipt:
        case kStyleInvoiceQuote:
        case kStyleInvoiceList:
            p.PageStartLine = 0;
            // One page per round, until no used line is left at or after PageStartLine. A sale
            // without lines prints no page.
            while (HasItemsFrom(p.PageStartLine)) {
                StartFullPage();
                if (p.Style == kStyleInvoiceList) {
                    PrintPackingListHeader();
                    PrintPackingListItems();
                } else {
                    PrintInvoiceHeader();
                    PrintInvoiceAddresses();
                    PrintInvoiceInfoBar();
                    PrintInvoiceItems();
                    PrintInvoiceTerms();
                }
                // Moves the start of the next page past the line at which this page left
                // PageStartLine.
                ++p.PageStartLine;
                p.Dc.EndPage();
            }
            break;
        default: break;
        }
        // Success is known only here: a job that started but can't be ended is reported like one
        // that never started.
        printed = p.Dc.EndDoc() > 0;
    }
    if (!printed)
        AfxMessageBox(StrFormatStr("The receipt could not be printed on \"%s\".", PrinterDeviceOf(p.Dc.GetSafeHdc())),
                      MB_ICONEXCLAMATION);
    if (Head.CutPaperAfterPrint) CRawPrinter().CutPaper();
}

// The printer chosen in the dialog only lends its device context; the style stays that of slot 0,
// selected first. The default printer is restored after a cancelled dialog too.
void CSale::PrintReceiptDialog() {
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    LocalSet.SelectPrinter(0);
    if (dialog.DoModal() == IDOK) {
        HDC dc = dialog.TakePrinterDC();
        PrintContext.Dc.Attach(dc);
        PrintReceipt();
        // The context has to be detached before it is deleted, or PrintContext would be left
        // holding a dead handle.
        PrintContext.Dc.Detach();
        DeletePrinterDC(dc);
    }
    LocalSet.RestoreDefaultPrinter();
}

// Prints one slip as a document of its own, on a roll or a full page to suit the current style.
void CSale::PrintCorrection(int line, float change) {
    CPrintContext& p = PrintContext;
    if (StartDocument("Correction") < 0) return;
    if (IsRollStyle(p.Style)) StartRollPage();
    else StartFullPage();
    // StartFullPage sets only the margins, so the print position is reset here for both page
    // kinds.
    p.X = p.Y = 0;
    PrintCorrectionSlip(line, change);
    p.Dc.EndPage();
    p.Dc.EndDoc();
}

// Returns the negative result of a failed start, otherwise that of ending the document.
int CSale::PrintGiftReceipt() {
    CPrintContext& p = PrintContext;
    const int started = StartDocument("Gift Receipt");
    if (started < 0) return started;
    if (!IsRollStyle(p.Style)) {
        StartFullPage();
        p.PageStartLine = 0;
        PrintPackingListItems();
    } else {
        StartRollPage();
        // Changed only after IsRollStyle has made its choice; the style stays changed after the
        // return.
        p.Style = kStyleGiftReceipt;
        PrintRollList();
    }
    p.Dc.EndPage();
    return p.Dc.EndDoc();
}
