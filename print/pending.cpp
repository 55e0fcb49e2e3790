// Stand-ins for the documents of printing that are not built yet; each prints nothing until
// it is built where it belongs.
#include "print/labels.h"
#include "print/product_labels.h"
#include "print/ship_status.h"
#include "print/printcontext.h"
#include "sale/sale.h"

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
void CSale::PrintShippingLabel() {}
// The e-mailed copy of a sale: no HTML is made yet.
std::string CSale::ReceiptHtml() const { return {}; }

// The drawer slip and the sales labels print nothing yet.
void CSale::PrintDrawerOpenSlip() {}
void CSale::PrintItemLabels() {}
// The pay-out slip prints nothing yet.
void CSale::PrintPayoutReceipt(const std::string&, float) {}

// The label windows: each ends as cancelled, changing no format.
CSalesLabelDef::CSalesLabelDef(CWnd* parent) : CDialog(0, parent) {}
intptr_t CSalesLabelDef::DoModal() { return IDCANCEL; }

CLabelLayout::CLabelLayout(CWnd* parent) : CDialog(0, parent) {}
intptr_t CLabelLayout::DoModal() { return IDCANCEL; }

// Product labels: nothing is printed.
void PrintListedProductLabels(const CListCtrl&, int) {}

// The shipping status window: answers Cancel.
bool RunShipStatus(int32_t&) { return false; }
