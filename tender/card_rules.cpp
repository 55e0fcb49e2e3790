#include "tender/card_rules.h"

#include <string_view>

#include "app/common.h"
#include "platform/crypto.h"
#include "store/head.h"

std::string SwipedCardText;

void ClearSwipedCardText() { WipeText(SwipedCardText); }

bool SetSwipedCardText(const std::string& read) {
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
    std::lock_guard lock(HeadMutex);
    return Head.PayTypeTable[kPayOffered][payType] != 0;
}

bool StartsWithin(const std::string& number, size_t digits, int low, int high) {
    if (number.size() < digits) return false;
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        if (number[i] < '0' || number[i] > '9') return false;
        value = value * 10 + (number[i] - '0');
    }
    return value >= low && value <= high;
}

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
    WipeText(account);
    return accepted;
}

}  // namespace

bool LuhnCheck(const std::string& number) {
    int sum = 0;
    bool doubled = false;
    for (auto c = number.rbegin(); c != number.rend(); ++c) {
        int digit = (*c >= '0' && *c <= '9') ? *c - '0' : 0;
        if (doubled) {
            digit *= 2;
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
    const size_t start = semicolon == std::string::npos ? 0 : semicolon + 1;
    const size_t equals = read.find('=');
    if (equals == std::string::npos || equals < start) return false;
    return AcceptAccount(std::string(Trimmed(std::string_view(read).substr(start, equals - start))));
}

uint8_t ResolveCardPayType(const std::string& numberOrRead) {
    std::string number = Cleaned(numberOrRead);
    if (!number.empty() && number[0] == '%') {
        const size_t semicolon = numberOrRead.find(';');
        const size_t equals = numberOrRead.find('=');
        if (semicolon != std::string::npos && equals != std::string::npos && equals > semicolon + 1) {
            WipeText(number);
            number = numberOrRead.substr(semicolon + 1, equals - semicolon - 1);
        }
    }
    uint8_t payType = 0;
    if (!number.empty()) {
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
