#pragma once
// A sale's goods leave stock once: each line keeps in QtyTaken what has already left, so that
// finishing, shipping backorders, sending to the kitchen and later edits move only the
// difference. Taking stock breaks cases open for products sold from a case. The points a sale
// earns are counted here too.
#include <cstdint>

#include "sale/sale.h"
#include "store/stock.h"  // TakeFromStockFigures, the one stock rule

// Opens cases one at a time while the product has none left and a case is in stock; returns
// the cases opened. A case holding no units is never opened.
int OpenCases(float& productStock, float& caseStock, float unitsPerCase);
// Points of one line: the whole part of points per unit times the quantity.
long long LinePoints(uint8_t points, float qty);

// Line quantity not yet taken from stock and not on backorder.
float UntakenQty(const CSaleItem& item);

// Takes every line's untaken quantity out of stock (returns with a reason of 16 and above
// stay out), then records the sale's rental lines. False when the product files could not be
// held or a line's product could not be read or written: what was taken stays marked taken, the
// rest is taken at the next update.
[[nodiscard]] bool UpdateStock(CSale& sale);
// Told when the stock of a sale being finished or sent could not be taken.
constexpr const char* kStockNotTaken =
    "The stock of the sale could not be taken.\n\nThe sale stays open: check the data folder and try again.";
// The same for one line and the lines below it (returns that stay out of stock stay out).
void UpdateItemStock(CSale& sale, int slot);
// Takes a change of an already taken quantity out of stock for a line and its tree (negative
// puts back).
void AdjustItemStock(CSale& sale, float qty, int slot);
// Gives every line of a tree its own taken quantity back to stock (a line being deleted).
void ReturnTakenStock(CSale& sale, int slot);
// Takes q units of a line's product out of stock and marks the line's quantity as taken.
void AdjustProductStock(CSale& sale, float qty, int slot);

// The customer points the sale earns: each line's whole points, summed; never below 0 and
// never above 65,535.
uint16_t PointsEarned(const CSale& sale);
