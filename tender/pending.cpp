// Stand-ins for tender services that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "tender/card_service.h"
#include "tender/card_setup.h"
#include "tender/delete_print.h"
#include "tender/giftcards.h"
#include "tender/tender_windows.h"

// The gift card store: until it is built no card is found.
int CGiftCard::FindById(uint16_t, bool) { return 1; }
int CGiftCard::FindByNumber(const std::string&, bool) { return 1; }

// Selling gift cards and taking a load back: no card can be loaded.
bool CCardService::SellGiftCards(CSale&) {
    AfxMessageBox(kGiftCardsNotAvailable, MB_ICONEXCLAMATION);
    return true;
}
bool CCardService::UnloadGiftCard(uint16_t, double) {
    AfxMessageBox(kGiftCardsNotAvailable, MB_ICONEXCLAMATION);
    return false;
}

// The card processing setup window: until it is built the settings stay as they are.
void RunCardProcessingSetup(CWnd*, int) {}

// The windows of the tenders and the customers: each answers Cancel.
bool CTenderWindows::AddPartPayment(CPartPayment&) { return false; }
bool CTenderWindows::AskGiftCardNumber(const std::string&, float, std::string&) { return false; }
void CTenderWindows::PrintCardReceipt(const CPayment&, int) {}
bool CTenderWindows::FindCustomer(const std::string&, uint16_t&) { return false; }
void CTenderWindows::ShowBadChecks(uint16_t) {}

// The reprint-or-delete window of a payment: answers Cancel.
CDeletePrintChoice RunDeletePrint(const CPayment&) { return CDeletePrintChoice::Cancel; }
