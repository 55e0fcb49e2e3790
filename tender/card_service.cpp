#include "tender/card_service.h"

#include "platform/msgbox.h"
#include "tender/giftcards.h"

namespace {

CCardService StandIn;
CCardService* Installed = nullptr;

}  // namespace

bool CCardService::ChargePayment(CWnd*, CPayment&) {
    AfxMessageBox(kCardsNotAvailable, MB_ICONEXCLAMATION);
    return false;
}

// A failed void is followed by a refund, which tells the user.
bool CCardService::VoidPayment(CWnd*, CPayment&) { return false; }

bool CCardService::SellGiftCards(CSaleRecord& sale) { return CGiftCard{}.Sell(sale) != 0; }

// The leading "::" picks the free function; without it the member would call itself endlessly.
void CCardService::SettleGiftCards(const CSaleRecord& sale, bool stored) { ::SettleGiftCards(sale, stored); }

GiftCardUnload CCardService::UnloadGiftCards(CSaleRecord& sale) { return ::UnloadGiftCards(sale); }

CCardService& CardService() { return Installed ? *Installed : StandIn; }

void SetCardService(CCardService* service) { Installed = service; }
