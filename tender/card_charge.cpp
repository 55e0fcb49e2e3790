/*
 * Fills the card transaction record from a payment and from a card that was typed, read as raw
 * tracks or swiped. For typed cards TakeCardEntry has to succeed before FillFromEntry, because it
 * settles the card number and builds the expiry. FillAmounts then adds the command, amounts and
 * taxes, while FillVoid prepares the cancelling of an earlier charge. TakeCardEntry and
 * FillAmounts return an empty text on success and the message to show otherwise.
 */
#include "tender/card_charge.h"

#include <cmath>

#include "platform/crypto.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "tender/card_trans.h"
#include "tender/payments.h"
#include "tender/pccharge.h"

namespace {

// "%0<width>.2f" in the C locale: two decimals, zeros in front up to the width.
std::string Amount(double value, size_t width = 4) {
    // With width 6, 3.5 becomes "003.50"; the default of 4 adds nothing to an amount such as
    // "5.00".
    std::string text = FormatFixed(value, 2);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

void SetTicket(CCardTrans& trans, int32_t ticket) { SetFieldText(trans.TicketNumber, std::to_string(ticket)); }

bool IsBlank(char c) { return c == ' '; }

}  // namespace

// Card data is wiped when the entry goes out of scope, so an early return needs no clean-up of its
// own.
CCardEntry::~CCardEntry() { Clear(); }

void CCardEntry::Clear() {
    for (std::string* text : {&CardNumber, &Expiry, &Verification, &Name, &PostalCode, &Street, &StoredNumber, &MaskedNumber})
        WipeText(*text);
    // "?" marks a month or year not yet chosen; TakeCardEntry refuses it.
    MonthText = YearText = "?";
    CardPresent = false;
}

std::string CleanCardNumber(const std::string& typed) {
    std::string number;
    // Room for the whole text is reserved first, so the string does not grow by reallocation and
    // leave partial card numbers in freed memory.
    number.reserve(typed.size());
    for (char c : typed)
        if (!IsBlank(c) && c != '.' && c != '-' && c != '/') number += c;
    return number;
}

std::string TakeCardEntry(CCardEntry& entry) {
    // If the field still shows the masked form of a stored card, the stored number is used; any
    // edit makes the typed text count instead. This has to be worked out before CardNumber is
    // wiped.
    std::string number = entry.CardNumber == entry.MaskedNumber && !entry.StoredNumber.empty()
                             ? entry.StoredNumber
                             : CleanCardNumber(entry.CardNumber);
    WipeText(entry.CardNumber);
    entry.CardNumber = std::move(number);
    if (entry.YearText.empty() || entry.YearText == "?") return kSelectYear;
    long long month = 0;
    if (!ParseInteger(entry.MonthText, month) || month < 1 || month > 12) return kSelectMonth;
    const std::string& year = entry.YearText;
    // The month text plus the last two characters of the year: "07" and "2027" give "0727".
    entry.Expiry = entry.MonthText + year.substr(year.size() < 2 ? 0 : year.size() - 2);
    if (!CardTypeFromNumber(entry.CardNumber)) return kInvalidCard;
    return {};
}

// Internet businesses use letters for this flag, all others digits.
const char* EntryPresentFlag(int businessType, bool present) {
    if (businessType == kBusinessInternet) return present ? "D" : "P";
    return present ? "1" : "0";
}

void FillFromEntry(CCardTrans& trans, const CCardEntry& entry, int32_t ticket, const char* presentFlag) {
    SetTicket(trans, ticket);
    SetFieldText(trans.AccountNumber, entry.CardNumber);
    SetFieldText(trans.Expiry, entry.Expiry);
    // "0" goes with typed cards and "1" with swiped ones, as in FillFromSwipe.
    SetFieldText(trans.ManualFlag, "0");
    SetFieldText(trans.CardCode, entry.Verification);
    SetFieldText(trans.Cardholder, entry.Name);
    SetFieldText(trans.PostalCode, entry.PostalCode);
    SetFieldText(trans.Street, entry.Street);
    SetFieldText(trans.PresentFlag, presentFlag);
}

// All checks come before the first write, so a refused read leaves trans unchanged.
bool FillFromRead(CCardTrans& trans, const std::string& read, int32_t ticket) {
    CCardRead card = ReadCardTracks(read);
    const size_t semicolon = read.find(';');
    // Track 2 runs from ";" to "?", so the end mark is searched for only after the start mark; one
    // that closes track 1 does not count.
    const size_t question = semicolon == std::string::npos ? semicolon : read.find('?', semicolon + 1);
    // An account as long as the field is refused because no room would be left for the closing
    // zero.
    if (card.Account.empty() || card.Account.size() >= sizeof trans.AccountNumber) return false;
    if (card.ExpiryYear.size() != 2 || card.ExpiryMonth.size() != 2) return false;
    if (question == std::string::npos || card.Track2Data.empty()) return false;
    // Track 1 gives the name; a read of track 2 alone goes without one.
    const bool trackOne = read.find('^') != std::string::npos;
    if (trackOne && card.Name.empty()) return false;
    SetTicket(trans, ticket);
    SetFieldText(trans.AccountNumber, card.Account);
    // The year and month are read separately and written month first: "12" and "27" give "1227".
    SetFieldText(trans.Expiry, card.ExpiryMonth + card.ExpiryYear);
    SetFieldText(trans.TrackData, card.Track2Data);
    SetFieldText(trans.Cardholder, card.Name);
    return true;
}

void FillFromSwipe(CCardTrans& trans, const CCardRead& card, int32_t ticket) {
    SetTicket(trans, ticket);
    SetFieldText(trans.AccountNumber, card.Account);
    SetFieldText(trans.Expiry, card.ExpiryMonth + card.ExpiryYear);
    SetFieldText(trans.ManualFlag, "1");
    SetFieldText(trans.TrackData, card.Track2Data);
    SetFieldText(trans.Cardholder, card.Name);
    SetFieldText(trans.PresentFlag, "1");
}

std::string FillAmounts(CCardTrans& trans, const CPayment& payment, int businessType, bool readerPath) {
    // The card program takes whole cash back amounts only; cents are refused, never dropped.
    std::string cashBack;
    if (readerPath && payment.CashBack != 0) {
        // Rounding to whole cents first keeps float noise out of the test: 20.00 gives 2000 and
        // passes, 5.50 gives 550 and is refused. The refusal comes before anything is written to
        // trans.
        const long long cents = std::llround(static_cast<double>(payment.CashBack) * 100);
        if (cents % 100 != 0) return kCashBackNotWhole;
        cashBack = FormatInteger(cents / 100);
        // Padded with a space to two characters: 5 becomes " 5".
        if (cashBack.size() < 2) cashBack.insert(0, 2 - cashBack.size(), ' ');
    }
    const double amount = payment.Amount;
    const bool debit = readerPath && payment.PayType == kPayDebit;
    SetFieldText(trans.Amount, Amount(amount));
    // A negative amount is a refund: the command carries the direction, so the amount is rewritten
    // without its sign.
    if (amount < 0) {
        SetFieldText(trans.Command, debit ? "42" : "2");
        SetFieldText(trans.Amount, Amount(std::fabs(amount)));
    } else if (businessType != kBusinessRestaurant) {
        SetFieldText(trans.Command, debit ? "41" : "1");
    } else if (payment.Tip != 0) {
        SetFieldText(trans.Command, "14");
        // Amount includes the tip, so the two are sent apart: 25.00 with a tip of 4.00 gives
        // "021.00" and "004.00".
        SetFieldText(trans.Amount, Amount(amount - payment.Tip, 6));
        SetFieldText(trans.Gratuity, Amount(payment.Tip, 6));
    } else {
        SetFieldText(trans.Command, debit ? "41" : "1");
        const double estimate = PCChargeSettings.GratuityPercent;
        // No tip is known yet, so an expected one is sent: 15 percent of 40.00 gives "6.00".
        if (estimate > 0) SetFieldText(trans.GratuityEstimate, Amount(amount * estimate / 100));
    }
    if (payment.Tax1 == 0 && payment.Tax2 == 0 && payment.Tax3 == 0) {
        SetFieldText(trans.TaxExempt, "1");
    } else {
        const double taxes = static_cast<double>(payment.Tax1) + payment.Tax2 + payment.Tax3;
        // Taxes on a refund can be negative; like the amount, they are sent without a sign.
        SetFieldText(trans.TaxAmount, FormatFixed(std::fabs(taxes), 2));
    }
    if (!cashBack.empty()) SetFieldText(trans.CashBack, cashBack);
    return {};
}

// The earlier charge is named by its transaction number, so no card data or amount is filled in.
void FillVoid(CCardTrans& trans, const CPayment& payment, int32_t ticket) {
    SetFieldText(trans.Troutd, std::to_string(payment.CardTransaction));
    SetTicket(trans, ticket);
    SetFieldText(trans.Command, payment.Flags != 0 ? "43" : "3");
}

std::string ChargedCardText(const CCardTrans& trans) {
    const std::string account = FieldText(trans.AccountNumber);
    // Shows at most the last four characters: "123456789" becomes "#####6789".
    return "#####" + (account.size() > 4 ? account.substr(account.size() - 4) : account);
}

uint8_t ChargedPayType(const CCardTrans& trans) {
    std::string account = FieldText(trans.AccountNumber);
    // A duplicate charged again carries the "F" mark in front of its number.
    if (!account.empty() && account[0] == 'F') account.erase(0, 1);
    const uint8_t brand = ResolveCardPayType(account);
    WipeText(account);
    // A number whose brand is not recognised is booked as a general credit card.
    return brand != 0 ? brand : kPayCreditCard;
}
