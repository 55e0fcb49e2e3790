#pragma once
// Card numbers as a card reader types them or a cashier keys them: the brand rules by leading
// digits and length, the mod-10 check, and the text of the last accepted card read.
//
// A reader types the stripe as characters and ends with Enter or Tab (some after each track):
//   track 1  "%" format letter, account, "^", name, "^", year, month, further data, "?"
//   track 2  ";" account, "=", year, month, further data, "?"
// The account number is what lies between the first ";" and the first "=".
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/payments.h"

// Pay types of the card brands besides kPayVisa.
constexpr uint8_t kPayMasterCard = 7;
constexpr uint8_t kPayDiscover = 8;
constexpr uint8_t kPayAmex = 9;
constexpr uint8_t kPaySpareCard = 11;

// The raw text of the last accepted card read, handed from the entry box or the tender window
// to the tender and the charge. It holds card tracks: it is never logged or shown, and it is
// emptied through ClearSwipedCardText, which wipes it.
extern std::string SwipedCardText;
constexpr size_t kSwipedCardTextMax = 1011;
// Wipes and empties SwipedCardText.
void ClearSwipedCardText();
// Puts an accepted read into SwipedCardText; false (and the text left empty) when the read is
// longer than it may hold.
bool SetSwipedCardText(const std::string& read);

// The mod-10 check digit is right; a text with anything but digits fails, the empty text passes.
bool LuhnCheck(const std::string& number);
// The card number is accepted for a charge: its brand is offered, its length fits the brand
// and its check digit is right. Blanks, "-", "." and "/" are ignored. Most refusals beep; a
// brand that is not offered is refused without one.
bool CardTypeFromNumber(const std::string& number);
// The same for the account number in a card reader's text.
bool CardTypeFromTrack2(const std::string& read);
// The card brand's pay type (6, 7, 8, 9 or 11) of a number or a reader's text, 0 when no rule
// fits; whether the brand is offered and the check digit do not matter here.
uint8_t ResolveCardPayType(const std::string& numberOrRead);

// The parts of a card reader's text that the tender and the charge use. It holds card data:
// it is wiped when it goes.
struct CCardRead {
    CCardRead() = default;
    CCardRead(CCardRead&&) = default;
    CCardRead& operator=(CCardRead&&) = default;
    ~CCardRead();
    void Clear();

    std::string Account;      // between the first ";" and the first "="; empty without both
    std::string ExpiryYear;   // the two characters after the first "="
    std::string ExpiryMonth;  // the two after them; both empty when fewer than four follow
    std::string Name;         // between the first two "^", trimmed, "/" read as a blank
    std::string Track2Data;   // after the first ";" up to the "?" that ends track 2
};
CCardRead ReadCardTracks(const std::string& read);
