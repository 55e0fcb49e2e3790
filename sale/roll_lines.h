#pragma once
// Pieces that the roll documents of a sale print alike.
#include <cstdint>
#include <string>

#include "sale/sale.h"

// A line's modifiers: "  <list>: <entry>" each, or, with compact modifiers, the entry names
// joined by ", " in lines of at most CharsPerLine characters.
void PrintModifierLines(const CSaleItem& item);
// The store's logo ("Logo.jpg", else "Logo.gif", in the picture folder) at its natural size,
// centred when the company lines are; nothing when neither loads.
void PrintRollLogo();
// The invoice number's last two digits, the kitchen's order number.
std::string OrderNumberText(int32_t invoice);
