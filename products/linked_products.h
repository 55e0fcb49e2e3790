#pragma once
// Products defined in linked pairs or as kits: a bulk supply and its portion, a case and its
// single, a kit of parts. The windows "Define Bulk Product", "Define a Case" and "Define Combo
// Kits" hand their boxes' texts to these and show the message they give back.
//
//     CLinkedBoxes boxes = ...;                       // the window's texts
//     const std::string said = SaveLinkedPair(CLinkedKind::Bulk, boxes, Records);
//     AfxMessageBox(said);
#include <cstdint>
#include <string>

#include "store/products.h"

enum class CLinkedKind { Bulk, Case };

// The boxes of the first ([0]) and the second ([1]) product; the kit uses [0] only.
struct CLinkedBoxes {
    std::string Item[2], Upc[2], Description[2], Price[2];
    std::string Cost, Stock, Units;
};

constexpr const char* kLinkedSaved = "Products saved\n\nYou may define another or click Done";
constexpr const char* kLinkedUnits = "Please enter the number of units in a case";

// Leading blanks, a sign, digits with a point and an exponent; reading stops at the first other
// character; no number reads as 0. The user locale plays no part.
float PlainNumber(const std::string& text);
// The shortest text PlainNumber reads back to the same value: 4.99 shows "4.99" in every locale.
std::string PlainNumberText(float value);

// Checks the boxes, fills both records and writes them: the first, then the second linked to
// it. New item numbers are looked up inside the add's exclusive open. The message to show.
std::string SaveLinkedPair(CLinkedKind kind, const CLinkedBoxes& boxes, CProduct records[2]);
// The kit as one new product (its combos and tax already in kit); the message to show.
std::string SaveKit(const CLinkedBoxes& boxes, CProduct& kit);

// After the item number box of a record lost its focus: true when the text names a product
// that now fills the record; a text that names none makes the record a new product.
// Nothing happens (false) when the text equals the record's item number, case ignored.
bool LoadByItemNumber(const std::string& text, CProduct& record, bool& changed);

// True when leaving asks first: an item number is typed that no product has exactly.
bool LeavingUnsaved(const std::string& itemText);

// The parts as the parts window gives them back, packed into slots 1, 2, ...
void PackParts(CProduct& kit, const uint16_t numbers[8], const float quantities[8]);
// The sums of the parts' first prices and costs times their quantities; false (the kit
// unchanged) when the price total is not above 0.
bool PriceFromParts(CProduct& kit);
constexpr const char* kNoParts = "There seems to be no parts?\nPrice unchanged.";
