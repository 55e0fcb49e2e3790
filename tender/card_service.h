#pragma once
// What the payment file needs of card processing and gift cards: charging, refunding and
// voiding a card payment, and finding and redeeming a gift card. The payment routines reach
// them only through CardService(): the shell installs the register's, which charges and voids
// in the card processing window (sale/card_payments.h); without it the stand-in below refuses
// every card.
#include <cstdint>
#include <string>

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
    // True when NO gift card has the number; with messages on, the look-up says why.
    virtual bool FindGiftCard(const std::string& number, bool showMessages);
    // Takes the smaller of the amount and the card's balance off the card (a negative amount
    // adds to it) and returns the amount taken.
    virtual double RedeemGiftCard(const std::string& number, double amount);
    // Asks the number of every gift card the sale sells, then loads each line's amount onto
    // its card (made when new), keeps the card's id in the line and marks the line loaded.
    // True when the cashier cancelled or the cards could not be loaded: no card is loaded then.
    virtual bool SellGiftCards(CSaleRecord& sale);
    // Takes a load back: the card's credit and balance go down by the amount. True when done.
    virtual bool UnloadGiftCard(uint16_t cardId, double amount);
};

constexpr const char* kCardsNotAvailable = "Card processing is not available.";

// The service in use: the installed one, or the stand-in.
CCardService& CardService();
// Installs a service (not owned); nullptr puts the stand-in back.
void SetCardService(CCardService* service);
