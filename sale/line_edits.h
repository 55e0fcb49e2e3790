#pragma once
// What the register's line windows (Item Functions, Item Edit) do to a rung-up line of a sale:
// deleting it with what it took from stock, settling a changed quantity with its rights,
// correction slips and stock, the modifier price step and the stock warning. Nothing here
// saves the sale or recomputes its totals; the register does after the window closes.
#include <cstdint>
#include <functional>
#include <string>

#include "sale/sale.h"

constexpr int kRightItemEdit = 41;
constexpr int kRightSentItemEdit = 42;
constexpr int kRightPriceChanges = 43;
constexpr int kRightDescriptionChanges = 44;
constexpr int kRightDeleteSentItem = 45;
constexpr int kRightProductInfo = 52;
constexpr int kRightReturns = 87;
constexpr int kRightDeleteItem = 104;

constexpr int kModifierLists = 16;

// Prints a correction slip for a line and its quantity change (negative: taken back).
using CCorrectionPrinter = std::function<void(int line, float change)>;
// The main window's order printers (slots 1-5 that print copies).
CCorrectionPrinter OrderPrinters();

// Amount and percent coupons: their price, quantity and discount are not edited.
bool IsCouponLine(const CSaleItem& item);

// "Delete": right 104, or 45 when some of the line was sent; then a slip of minus the sent
// quantity, each line of the tree giving its own taken quantity back to stock, and the tree
// removed. False, with nothing changed, when the right is refused.
bool DeleteLineWithStock(CSale& sale, int slot, const CCorrectionPrinter& print);

// A line's quantity changed from its Qty to q after an edit. Falling below what was taken
// needs right 45 and prints the slip; falling otherwise needs right 104; both then change the
// tree by the difference and take its untaken quantity from stock. Rising only changes the
// tree. False, with the quantity kept, when the right is refused.
bool SettleQtyChange(CSale& sale, int slot, float q, const CCorrectionPrinter& print);

// True, with the product's description and stock, when the store warns about stock and the
// sale holds more of the line's product than is in stock (service products never warn).
bool StockWarningDue(const CSale& sale, int slot, std::string& description, float& stock);

// The modifier price step: each list whose chosen value differs from the one in force moves
// the price by the difference and takes the new value.
void ApplyModifierValues(float& price, float (&inForce)[kModifierLists], const float (&chosen)[kModifierLists]);

// The values of a line that Item Edit changes.
struct CLineEdit {
    uint8_t Kind = 0;
    uint8_t TaxCode = 0;
    float Qty = 0;
    float Price = 0;
    float Discount = 0;
    float AutoDiscount = 0;
    uint32_t ReturnReason = 0;
    std::string Description;
    std::string SecondDescription;
    std::string SerialNumber;
    uint8_t Modifiers[kModifierLists] = {};
};
CLineEdit LineEditOf(const CSale& sale, int slot);
// Writes everything but the quantity back into the line (texts cut to their fields).
void WriteLineEdit(CSale& sale, int slot, const CLineEdit& edit);

// Item Edit's quantity box: the locale's number text, so "2,50" reads 2.5 where the comma is
// the decimal point.
float ParseQuantityText(const std::string& text);
// A quantity below this asks for the returns right.
bool IsReturnQuantity(float qty);

// The four texts of Item Functions: description, price, quantity and amount, each indented.
struct CLineTexts {
    std::string Description, Price, Qty, Amount;
};
CLineTexts ItemFunctionLineTexts(const CSale& sale, int slot);
