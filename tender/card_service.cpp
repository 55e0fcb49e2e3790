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

bool CCardService::FindGiftCard(const std::string& number, bool showMessages) {
    CGiftCard card{};
    return card.FindByNumber(number, showMessages) != 0;
}

double CCardService::RedeemGiftCard(const std::string& number, double amount) {
    CGiftCard card{};
    if (card.FindByNumber(number, false) != 0) return 0;
    return card.Redeem(amount);
}

bool CCardService::SellGiftCards(CSaleRecord& sale) { return CGiftCard{}.Sell(sale) != 0; }

bool CCardService::UnloadGiftCard(uint16_t cardId, double amount) {
    CGiftCard card{};
    card.Id = cardId;
    return card.Unload(amount) == 0;
}

CCardService& CardService() { return Installed ? *Installed : StandIn; }

void SetCardService(CCardService* service) { Installed = service; }
