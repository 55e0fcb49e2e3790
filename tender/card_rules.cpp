/*
 * Tests card numbers by leading digit, length and check digit, and cuts a reader's text into its
 * fields. Keyed numbers and track 2 texts are first reduced to a bare account, then take the same
 * path through AcceptAccount and AcceptNumber, which may beep and looks up the offered brands
 * under HeadMutex. ResolveCardPayType uses the same shape tests but stays silent and ignores both
 * the offer and the check digit. ReadCardTracks only splits the text and judges nothing. Copies of
 * an account made on the way are wiped before the functions return.
 */
#include "tender/card_rules.h"

#include <string_view>

#include "platform/crypto.h"
#include "store/head.h"
#include "store/sounds.h"

std::string SwipedCardText;

void ClearSwipedCardText() { WipeText(SwipedCardText); }

bool SetSwipedCardText(const std::string& read) {
    // The old read goes before the length test, so a refused read leaves no earlier card behind to
    // be charged by mistake.
    ClearSwipedCardText();
    if (read.size() > kSwipedCardTextMax) return false;
    SwipedCardText = read;
    return true;
}

namespace {

void RefusalBeep() { SoundBeep(100, 200); }

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The number as typed, less its grouping: blanks, "-", "." and "/".
std::string Cleaned(std::string_view text) {
    std::string number;
    for (char c : Trimmed(text))
        if (c != ' ' && c != '-' && c != '.' && c != '/') number += c;
    return number;
}

bool Offered(uint8_t payType) {
    // Head is shared, so the lock is held for this one lookup and released before any beep.
    std::lock_guard lock(HeadMutex);
    return Head.PayTypeTable[kPayOffered][payType] != 0;
}

// Reads the first digits as a number and tests it against both bounds inclusively: "5412" with two
// digits gives 54, which lies within 51 to 55. A shorter text or a non-digit among them fails.
bool StartsWithin(const std::string& number, size_t digits, int low, int high) {
    if (number.size() < digits) return false;
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        if (number[i] < '0' || number[i] > '9') return false;
        value = value * 10 + (number[i] - '0');
    }
    return value >= low && value <= high;
}

// Tests the length alone; both callers have already matched the leading 4.
bool IsVisaShape(const std::string& n) { return n.size() == 13 || n.size() == 16; }
bool IsMasterCardShape(const std::string& n) { return n.size() == 16 && StartsWithin(n, 2, 51, 55); }
bool IsDiscoverShape(const std::string& n) {
    return n.size() == 16 && (StartsWithin(n, 4, 6011, 6011) || StartsWithin(n, 2, 65, 65));
}
bool IsAmexShape(const std::string& n) {
    return n.size() == 15 && (StartsWithin(n, 2, 34, 34) || StartsWithin(n, 2, 37, 37));
}

// The brand and check-digit steps shared by keyed numbers and reader texts.
bool AcceptNumber(const std::string& number) {
    struct Brand {
        char First;
        uint8_t PayType;
        bool (*Fits)(const std::string&);
    };
    static const Brand kBrands[] = {
        {'4', kPayVisa, IsVisaShape},
        {'5', kPayMasterCard, IsMasterCardShape},
        {'6', kPayDiscover, IsDiscoverShape},
        {'3', kPayAmex, IsAmexShape},
    };
    // The first digit picks one brand at most. A number whose first digit is not in the table
    // skips the offer and length tests and is judged by its check digit alone.
    for (const Brand& brand : kBrands) {
        if (number[0] != brand.First) continue;
        if (!Offered(brand.PayType)) return false;
        if (!brand.Fits(number)) {
            RefusalBeep();
            return false;
        }
        break;
    }
    if (LuhnCheck(number)) return true;
    RefusalBeep();
    return false;
}

// An empty account is refused with a beep; the copy is wiped either way.
bool AcceptAccount(std::string account) {
    const bool accepted = !account.empty() && AcceptNumber(account);
    if (account.empty()) RefusalBeep();
    // The parameter is this function's own string, and the callers pass temporaries, so this wipes
    // the text that was actually tested.
    WipeText(account);
    return accepted;
}

}  // namespace

bool LuhnCheck(const std::string& number) {
    int sum = 0;
    bool doubled = false;
    for (auto c = number.rbegin(); c != number.rend(); ++c) {
        // A letter counted as 0 would let "X" pass: a number holds digits only.
        if (*c < '0' || *c > '9') return false;
        int digit = *c - '0';
        if (doubled) {
            digit *= 2;
            // Taking 9 off equals adding the two digits of the product. For "59" the 9 counts as
            // it is, the 5 doubles to 10 and becomes 1, and the sum of 10 passes.
            if (digit > 9) digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

bool CardTypeFromNumber(const std::string& number) { return AcceptAccount(Cleaned(number)); }

bool CardTypeFromTrack2(const std::string& read) {
    const size_t semicolon = read.find(';');
    // A text without ";" is read from its start. An "=" that comes before the ";" cannot end the
    // account and is refused below.
    const size_t start = semicolon == std::string::npos ? 0 : semicolon + 1;
    const size_t equals = read.find('=');
    if (equals == std::string::npos || equals < start) return false;
    // Only the ends are trimmed here, unlike a keyed number: a blank or dash inside the account
    // stays and makes it fail.
    return AcceptAccount(std::string(Trimmed(std::string_view(read).substr(start, equals - start))));
}

uint8_t ResolveCardPayType(const std::string& numberOrRead) {
    std::string number = Cleaned(numberOrRead);
    // A reader's text, of track 1 and 2 or of track 2 alone, gives the account of its track 2.
    if (!number.empty() && (number[0] == '%' || number[0] == ';')) {
        const size_t semicolon = numberOrRead.find(';');
        const size_t equals = numberOrRead.find('=');
        // At least one character must lie between the two marks. Otherwise the text keeps its
        // leading "%" or ";", matches no case below and gives 0.
        if (semicolon != std::string::npos && equals != std::string::npos && equals > semicolon + 1) {
            WipeText(number);
            number = numberOrRead.substr(semicolon + 1, equals - semicolon - 1);
        }
    }
    uint8_t payType = 0;
    if (!number.empty()) {
        // A known first digit with the wrong length gives 0. Under 3, fifteen digits starting 34
        // or 37 are Amex, while fourteen starting 36 or 300 to 305 give kPaySpareCard.
        switch (number[0]) {
        case '4': payType = IsVisaShape(number) ? kPayVisa : 0; break;
        case '5': payType = IsMasterCardShape(number) ? kPayMasterCard : 0; break;
        case '6': payType = IsDiscoverShape(number) ? kPayDiscover : 0; break;
        case '3':
            if (IsAmexShape(number))
                payType = kPayAmex;
            else if (number.size() == 14 && (StartsWithin(number, 2, 36, 36) || StartsWithin(number, 3, 300, 305)))
                payType = kPaySpareCard;
            break;
        default: break;
        }
    }
    WipeText(number);
    return payType;
}

CCardRead::~CCardRead() { Clear(); }

void CCardRead::Clear() {
    // Pointers are listed so that the members themselves are wiped; a list of strings would wipe
    // copies.
    for (std::string* text : {&Account, &ExpiryYear, &ExpiryMonth, &Name, &Track2Data}) WipeText(*text);
}

CCardRead ReadCardTracks(const std::string& read) {
    CCardRead card;
    const std::string_view text(read);
    const size_t semicolon = text.find(';');
    const size_t equals = text.find('=');
    if (semicolon != std::string_view::npos && equals != std::string_view::npos && equals > semicolon)
        card.Account = std::string(text.substr(semicolon + 1, equals - semicolon - 1));
    // A short read has no expiry: nothing is taken from beyond its end.
    if (equals != std::string_view::npos && text.size() - equals > 4) {
        // The test needs the "=" and four characters after it. In ";4111=2512" the "=" is at 5 and
        // the size is 10, so the year is "25" and the month "12".
        card.ExpiryYear = std::string(text.substr(equals + 1, 2));
        card.ExpiryMonth = std::string(text.substr(equals + 3, 2));
    }
    // The name needs both carets. "^DOE/JOHN ^" gives "DOE JOHN"; with one caret or none it stays
    // empty.
    const size_t caret1 = text.find('^');
    const size_t caret2 = caret1 == std::string_view::npos ? caret1 : text.find('^', caret1 + 1);
    if (caret2 != std::string_view::npos) {
        // The whole field: the blank that pads a name is taken off by the trim, a last letter stays.
        card.Name = std::string(Trimmed(text.substr(caret1 + 1, caret2 - caret1 - 1)));
        for (char& c : card.Name)
            if (c == '/') c = ' ';
    }
    if (semicolon != std::string_view::npos) {
        // The search starts behind the ";" so that the "?" closing track 1 is not taken for the
        // end of track 2. Without a "?" the rest of the text is taken.
        const size_t question = text.find('?', semicolon + 1);
        const size_t end = question == std::string_view::npos ? text.size() : question;
        card.Track2Data = std::string(text.substr(semicolon + 1, end - semicolon - 1));
    }
    return card;
}
