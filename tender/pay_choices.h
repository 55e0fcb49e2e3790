#pragma once
// The tender's two choices of a pay type, each in its window.
#include <cstdint>

// "Paytype Select", shown with the cash back asked so far (0 or negative). True after OK with
// the pay type and, for quick pay (16), its amount.
bool SelectPayType(float cashBack, uint8_t& payType, float& quickPayAmount);
// "Credit Card Select": true after OK with the card's pay type.
bool SelectCardBrand(uint8_t& payType);
