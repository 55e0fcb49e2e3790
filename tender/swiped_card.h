#pragma once
// The card read at the register for the next card payment, and the brand of a card number.
#include <cstdint>
#include <string>

// Track text of the card swiped at the register; every way out of a tender empties it.
extern std::string SwipedCardText;

// The pay type of a card number or swiped track text: 6 Visa, 7 MasterCard, 8 Discover,
// 9 American Express, 11 other; 0 when the brand is not recognised.
uint8_t ResolveCardPayType(const std::string& card);
