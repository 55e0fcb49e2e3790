// Stand-ins for sale engine steps that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "print/printcontext.h"
#include "sale/change_window.h"
#include "sale/sale.h"
#include "sale/sales_export.h"

// The accounting interchange export of the sales: not in the program yet.
bool (*ExportSalesIif)(const std::string&, const CDateTime&, const CDateTime&, bool) = nullptr;

// The printed documents of a sale that are not built yet: each prints nothing.
void CSale::PrintInvoiceHeader() {}
void CSale::PrintInvoiceAddresses() {}
void CSale::PrintInvoiceInfoBar() {}
// The item grids leave the last line they reached: here every line, so one page ends the loop.
void CSale::PrintInvoiceItems() { PrintContext.PageStartLine = kSaleItems - 1; }
void CSale::PrintInvoiceTerms() {}
void CSale::PrintPackingListHeader() {}
void CSale::PrintPackingListItems() { PrintContext.PageStartLine = kSaleItems - 1; }
void CSale::PrintShippingLabel() {}

// The styles whose parts above print nothing: the invoice and packing list pages and the
// shipping label. The roll receipt, roll list and roll quote are built.
bool PrintStyleStandsIn(uint8_t style) {
    return style == kStyleInvoiceReceipt || style == kStyleInvoiceList || style == kStyleInvoiceQuote ||
           style == kStyleShippingLabel;
}

// The sales labels are not printed yet.
void CSale::PrintItemLabels() { AfxMessageBox(kNotAvailableYet); }

// The gift receipt window of the change window: not in the program yet.
void RunGiftReceipt(CWnd*) { AfxMessageBox(kNotAvailableYet); }
bool GiftReceiptAvailable() { return false; }
