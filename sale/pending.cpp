// Stand-ins for sale engine steps that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "print/printcontext.h"
#include "sale/change_window.h"
#include "sale/sale.h"
#include "sale/sales_export.h"

// The accounting interchange export of the sales: not in the program yet.
bool (*ExportSalesIif)(const std::string&, const CDateTime&, const CDateTime&, bool) = nullptr;

// The printed documents of a sale that are not built yet: each prints nothing.
void CSale::PrintRollList() {}
void CSale::PrintCorrectionSlip(int, float) {}
void CSale::PrintInvoiceHeader() {}
void CSale::PrintInvoiceAddresses() {}
void CSale::PrintInvoiceInfoBar() {}
// The item grids leave the last line they reached: here every line, so one page ends the loop.
void CSale::PrintInvoiceItems() { PrintContext.PageStartLine = kSaleItems - 1; }
void CSale::PrintInvoiceTerms() {}
void CSale::PrintPackingListHeader() {}
void CSale::PrintPackingListItems() { PrintContext.PageStartLine = kSaleItems - 1; }
// The e-mailed copy of a sale: no HTML is made yet, so no copy goes out.
std::string CSale::ReceiptHtml() const {
    AfxMessageBox(kNotAvailableYet);
    return {};
}

// The styles whose parts above print nothing: the roll list and the invoice and packing list
// pages. The roll receipt, roll quote and shipping label are built.
bool PrintStyleStandsIn(uint8_t style) {
    return style == kStyleRollList || style == kStyleInvoiceReceipt || style == kStyleInvoiceList ||
           style == kStyleInvoiceQuote;
}
bool CorrectionSlipStandsIn() { return true; }

// The drawer slip and the pay-out slip are not printed yet.
void CSale::PrintDrawerOpenSlip() { AfxMessageBox(kNotAvailableYet); }
void CSale::PrintPayoutReceipt(const std::string&, float) { AfxMessageBox(kNotAvailableYet); }

// The gift receipt window of the change window: not in the program yet.
void RunGiftReceipt(CWnd*) { AfxMessageBox(kNotAvailableYet); }
bool GiftReceiptAvailable() { return false; }
