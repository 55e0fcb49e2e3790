// Stand-ins for tender services that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "tender/card_service.h"
#include "tender/card_setup.h"
#include "tender/delete_print.h"
#include "tender/tender_windows.h"

// The card processing setup window: until it is built the settings stay as they are.
void RunCardProcessingSetup(CWnd*, int) {}

// The windows of the tenders: each answers Cancel.
void CTenderWindows::PrintCardReceipt(const CPayment&, int) {}
void CTenderWindows::ShowBadChecks(uint16_t) {}

// The reprint-or-delete window of a payment: answers Cancel.
CDeletePrintChoice RunDeletePrint(const CPayment&) { return CDeletePrintChoice::Cancel; }
