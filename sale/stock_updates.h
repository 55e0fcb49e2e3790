#pragma once
// A sale's goods leave stock once: each line keeps in QtyTaken what has already left, so that
// finishing, shipping backorders, sending to the kitchen and later edits move only the
// difference. Taking stock breaks cases open for products sold from a case. Every routine below
// stores the sale with the stock it moves, as one change (store/sale_stock.h): a stop at any
// write leaves the stock agreeing with what the stored lines hold taken. The points a sale earns
// are counted here too.
#include <cstdint>

#include "sale/sale.h"
#include "store/sale_stock.h"  // OpenCases
#include "store/stock.h"       // TakeFromStockFigures, the one stock rule

// Points of one line: the whole part of points per unit times the quantity.
long long LinePoints(uint8_t points, float qty);

// Line quantity not yet taken from stock and not on backorder.
float UntakenQty(const CSaleItem& item);

// Takes every line's untaken quantity out of stock (returns with a reason of 16 and above
// stay out), records the sale's rental lines, and saves the sale with what was taken. False
// when the product files could not be held, a line's product could not be read or the sale not
// stored: the lines hold taken what the stored sale does, and the rest is taken at the next
// update.
[[nodiscard]] bool UpdateStock(CSale& sale);
// Told when the stock of a sale being finished or sent could not be taken.
constexpr const char* kStockNotTaken =
    "The stock of the sale could not be taken.\n\nThe sale stays open: check the data folder and try again.";
// The finish's update: the same, and the sale stored finished with it (kSaleWaiting cleared).
// NotTaken: the stock could not all be taken (what was is saved with the sale, still open);
// NotStored: the finished sale could not be stored (it is open again, and nothing was taken that
// its stored lines do not hold taken).
enum class CFinishStock { Stored, NotTaken, NotStored };
[[nodiscard]] CFinishStock StoreFinishedWithStock(CSale& sale);

// Told when a line's stock could not be moved or given back (the line stays as it was stored).
constexpr const char* kLineStockNotChanged =
    "The stock of the line could not be changed.\n\nCheck the data folder and try again.";
constexpr const char* kStockNotReturned =
    "The stock could not be given back.\n\nThe items stay in the sale: check the data folder and try again.";
// The same as UpdateStock for one line and the lines below it (returns that stay out of stock
// stay out); told when it fails.
void UpdateItemStock(CSale& sale, int slot);
// Takes a change of an already taken quantity out of stock for a line and its tree (negative
// puts back); told when it fails.
void AdjustItemStock(CSale& sale, float qty, int slot);
// Gives every line of a tree its taken quantity back to stock and leaves it holding none (a
// line being deleted); the sale is saved so. False, told, when it could not be done: the lines
// keep what they hold taken and must stay.
[[nodiscard]] bool ReturnTakenStock(CSale& sale, int slot);
// The same for every line of the sale.
[[nodiscard]] bool ReturnAllTakenStock(CSale& sale);
// Takes q units of a line's product out of stock and marks the line's quantity as taken; told
// when it fails.
void AdjustProductStock(CSale& sale, float qty, int slot);

// The customer points the sale earns: each line's whole points, summed; never below 0 and
// never above 65,535.
uint16_t PointsEarned(const CSale& sale);
