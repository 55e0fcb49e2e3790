#pragma once
// What the parts, alternates and discounts windows decide without a window: a row after its
// code was looked up, the first empty row, the kind of a built product, and the discount boxes
// as text and back.
//
//     bool beep = false;
//     rows[n] = RowAfterLookup(rows[n], found.ProductNumber, beep);
//     if (beep) SoundBeep(kRowBeepHertz, kRowBeepMilliseconds);
#include <cstdint>
#include <string>

#include "store/products.h"

constexpr int kPartRows = 8;

// Options3 bits of a built product. Read Scale (0x08) and 0x40, 0x80 belong to others.
constexpr uint8_t kPartsNoPrice = 0x01;
constexpr uint8_t kPartsNoPriceNoPrint = 0x02;
constexpr uint8_t kPartsCaseDefinition = kProductCase;
constexpr uint8_t kPartsNotInList = 0x10;
constexpr uint8_t kPartsNoQty = 0x20;

// A code that finds nothing in a row that held a product.
constexpr int32_t kRowBeepHertz = 250, kRowBeepMilliseconds = 400;

// The row's product after its text was looked up (found 0: nothing found); beep is set when a
// row that held a product is emptied by a code that finds nothing.
uint16_t RowAfterLookup(uint16_t row, uint16_t found, bool& beep);
// Puts number into the first row whose number is 0; false (rows unchanged) when all are taken.
bool AddToFirstEmptyRow(uint16_t rows[kPartRows], uint16_t number);

// The options after the kind was chosen: the bits of the part lines' prices and quantities are
// cleared on every change, the case bit follows the choice.
uint8_t OptionsForKind(uint8_t options, bool caseDefinition);
// A case definition's one part is the case itself: its price is never the sum of its parts.
bool PricedFromParts(const CProduct& product, bool calcPriceFromParts);

constexpr const char* kFirstMarkupNotZero = "The first Markup% must be zero.";

// A part's quantity as the parts window shows it: three decimals with a point in every locale.
std::string PartQuantityText(float quantity);

// The discounts window's boxes: sale percent, the tiers' quantities and percents.
struct CDiscountBoxes {
    std::string Sale;
    std::string Qty[3];
    std::string Percent[3];
};
CDiscountBoxes DiscountBoxes(const CProduct& product);
// Reads the boxes into the product; a tier quantity outside 0-255 refuses the whole reading
// (product unchanged) and gives the message to show, else "".
std::string ReadDiscountBoxes(const CDiscountBoxes& boxes, CProduct& product);

// A row's text looked up as a part or alternate code (by item number or UPC, the user choosing
// among several; no quick add): the row's product afterwards. An empty text empties the row.
uint16_t LookUpRowCode(const std::string& text, uint16_t row, bool& beep);
