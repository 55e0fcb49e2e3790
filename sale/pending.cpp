// Stand-ins for sale engine steps that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "print/printcontext.h"
#include "sale/change_window.h"
#include "sale/sale.h"
#include "sale/sales_export.h"

// The gift receipt window of the change window: not in the program yet.
void RunGiftReceipt(CWnd*) { AfxMessageBox(kNotAvailableYet); }
bool GiftReceiptAvailable() { return false; }
