#pragma once
// What the charge window sends for one payment and what the payment keeps afterwards: the card
// data from a card read, a keyed card or a card on file, the amounts by business type, and the
// void of an earlier charge. The windows gather the data; these rules fill the transaction.
#include <cstdint>
#include <string>

#include "tender/card_rules.h"

class CCardTrans;
struct CPayment;

// The settings' business types.
constexpr int kBusinessRetail = 0;
constexpr int kBusinessRestaurant = 1;
constexpr int kBusinessMailOrder = 2;
constexpr int kBusinessInternet = 3;

// Activity log codes of a charge and a void.
constexpr uint8_t kActivityCardCharge = 73;
constexpr uint8_t kActivityCardVoid = 75;

// A card as the "Enter Card" window holds it. It holds card data: it is wiped when it goes.
struct CCardEntry {
    CCardEntry() = default;
    CCardEntry(const CCardEntry&) = delete;
    CCardEntry& operator=(const CCardEntry&) = delete;
    ~CCardEntry();
    void Clear();

    std::string CardNumber;    // as typed in "Card#"
    std::string MonthText = "?";
    std::string YearText = "?";
    std::string Expiry;        // MMYY, made by TakeCardEntry
    std::string Verification;
    std::string Name, PostalCode, Street;
    bool CardPresent = false;
    // A card on file: the box shows its masked number, and the stored number is charged
    // unless another is typed.
    std::string StoredNumber;
    std::string MaskedNumber;
};

// "Card#" without blanks at its ends and without any blank, ".", "-" or "/".
std::string CleanCardNumber(const std::string& typed);
// OK of "Enter Card": the message that keeps the window open, or empty with the card number
// cleaned (the stored one for an untouched masked number) and the expiry made. The number
// test may beep.
std::string TakeCardEntry(CCardEntry& entry);
constexpr const char* kSelectYear = "Please select the Year on the card.";
constexpr const char* kSelectMonth = "Please select the Month on the card.";
constexpr const char* kInvalidCard = "Card is invalid card#";

// The card fields of a keyed or stored card; present flag as the charge sends it.
void FillFromEntry(CCardTrans& trans, const CCardEntry& entry, int32_t ticket, const char* presentFlag);
// The present flag of a keyed card: Internet says "D"/"P", the others "1"/"0".
const char* EntryPresentFlag(int businessType, bool present);
// The card fields of a card read left by the entry box or the tender window. A read of track 2
// alone is charged without a cardholder. False when the read holds no usable card.
bool FillFromRead(CCardTrans& trans, const std::string& read, int32_t ticket);
constexpr const char* kUnusableRead = "The card read could not be used.";
// The card fields of a "Swipe Card" read.
void FillFromSwipe(CCardTrans& trans, const CCardRead& card, int32_t ticket);
// The command and amounts of a charge; the card-reader path adds the debit commands and the
// cash back. The message that refuses the payment, empty when filled.
std::string FillAmounts(CCardTrans& trans, const CPayment& payment, int businessType, bool readerPath);
constexpr const char* kCashBackNotWhole = "Cash back must be a whole amount.";
// The command and numbers of the void of the payment's transaction.
void FillVoid(CCardTrans& trans, const CPayment& payment, int32_t ticket);

// What the payment keeps of the card: "#####" and the last four characters of the account.
std::string ChargedCardText(const CCardTrans& trans);
// The brand of the charged account, or kPayCreditCard when no brand fits it.
uint8_t ChargedPayType(const CCardTrans& trans);
