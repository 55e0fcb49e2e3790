#pragma once
// What the payments and the sale need of card processing and gift cards: charging, refunding
// and voiding a card payment, and the gift cards a sale sells or takes back. The payment
// routines and the finish reach them only through CardService(): the shell installs the
// register's, which charges and voids in the card processing window (sale/card_payments.h);
// without it the stand-in below refuses every card.
#include <cstdint>
#include <string>

#include "tender/giftcards.h"

class CSaleRecord;
class CWnd;
struct CPayment;

class CCardService {
public:
    virtual ~CCardService() = default;

    // Charges the payment through the card processor, or refunds it when its amount is
    // negative. True when charged: the payment then holds the transaction number, "#####" and
    // the last four card digits in its comment, and a card brand in place of pay type 20.
    virtual bool ChargePayment(CWnd* window, CPayment& payment);
    // Voids the payment's transaction; true when voided.
    virtual bool VoidPayment(CWnd* window, CPayment& payment);
    // Asks the number of every gift card the sale sells and marks each card with the sale
    // (made when new); the lines keep the cards' ids and are marked loaded. True when the
    // cashier cancelled or the cards could not be marked: no card is marked then.
    virtual bool SellGiftCards(CSaleRecord& sale);
    // Settles the marks of the sale's cards once it is stored as given (stored) or not.
    virtual void SettleGiftCards(const CSaleRecord& sale, bool stored);
    // Takes the loads of the sale's loaded lines off their cards, marked with the sale, and
    // unloads the lines; once Unloaded, the sale is stored and settled.
    virtual GiftCardUnload UnloadGiftCards(CSaleRecord& sale);
};

constexpr const char* kCardsNotAvailable = "Card processing is not available.";

// The service in use: the installed one, or the stand-in.
CCardService& CardService();
// Installs a service (not owned); nullptr puts the stand-in back.
void SetCardService(CCardService* service);
