#include "tender/giftcards.h"

std::string MaskedCardNumber(const std::string& number) {
    return "#####" + (number.size() > 4 ? number.substr(number.size() - 4) : number);
}
