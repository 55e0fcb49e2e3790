#include "tender/card_service.h"

#include "platform/msgbox.h"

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

bool CCardService::FindGiftCard(const std::string&, bool showMessages) {
    if (showMessages) AfxMessageBox(kGiftCardsNotAvailable, MB_ICONEXCLAMATION);
    return true;
}

double CCardService::RedeemGiftCard(const std::string&, double) { return 0; }

CCardService& CardService() { return Installed ? *Installed : StandIn; }

void SetCardService(CCardService* service) { Installed = service; }
