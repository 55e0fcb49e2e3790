#pragma once
// Ringing up: the modes of CSale::AddProduct and CSale::AddItem, the option bits that drive a
// new line's prompts, and the messages they show.
#include <cstdint>
#include <string>

#include "platform/datetime.h"

constexpr uint8_t kAddSale = 0;
constexpr uint8_t kAddTradeIn = 1;
constexpr uint8_t kAddReturn = 2;

// Product (and line) option bits.
constexpr uint8_t kOptionPricePrompt = 0x02;     // Options
constexpr uint8_t kOptionAskPriceLevel = 0x20;   // Options
constexpr uint8_t kOptionSerialPrompt = 0x40;    // Options
constexpr uint8_t kOption2OnePerLine = 0x01;     // Options2
constexpr uint8_t kOption2NotListed = 0x02;      // Options2: not printed in the list
constexpr uint8_t kOption2StockHold = 0x04;      // Options2: may not be sold beyond its stock
constexpr uint8_t kOption2Redeemed = 0x08;       // Options2: a free line taken for points
constexpr uint8_t kOption2TradeInOrReturn = 0x10;
constexpr uint8_t kOption2Rental = 0x20;
constexpr uint8_t kOption2QtyPrompt = 0x40;
constexpr uint8_t kOption3PartsNoPrice = 0x01;
constexpr uint8_t kOption3PartsHidden = 0x02;    // no price and not on the receipt
constexpr uint8_t kOption3CaseDefinition = 0x04;
constexpr uint8_t kOption3ReadScale = 0x08;
constexpr uint8_t kOption3PartsNotListed = 0x10;
constexpr uint8_t kOption3PartsQtyHidden = 0x20;
constexpr uint8_t kOption3QtyNotPrinted = 0x40;  // on a part line
constexpr uint8_t kOption3NoPrice = 0x80;        // on a part line
constexpr uint8_t kOption4TotalPrompt = 0x01;
constexpr uint8_t kOption4NamePrompt = 0x02;
constexpr uint8_t kOption4Password = 0x20;

constexpr int kRightPasswordProduct = 46;
constexpr int kMaxBuiltDepth = 9;
constexpr int kMaxIncluded = 9;

constexpr const char* kSaleClosed = "Can't change this sale.";
constexpr const char* kInvoiceFull = "Invoice is full.";
constexpr const char* kOutOfStockHold = "Out of Stock\n\nThis product can not be sold\n%s";
constexpr const char* kBuiltLoop = "Built product error!\n\nPossible problem is a Built Part calling it's parent.\n";
constexpr const char* kIncludeMissing = "Add-on item# pointed to nothing.";
constexpr const char* kUpsellMissing = "Upsell item# pointed to nothing.";
constexpr const char* kInsuranceMissing = "Insurance product not found";
constexpr const char* kInsuranceOffer = "Would you like purchase Insurance?\n\nPrice: %s\n";
constexpr const char* kUpsellOffer = "Would you like?\n\n   %s\n\n   %s\n\n   Price: %s\n";
constexpr const char* kPutOnScale = "Press OK when product is on the scale.";

class CSale;
struct CProduct;

// Whether any of the product's 32 add-ons is set.
bool HasAddOns(const CProduct& product);
// The add-on picker for the product under the parent slot: the slot of the last add-on added,
// or the parent when none was.
int16_t AddChosenAddOns(CSale& sale, const CProduct& product, uint8_t parent);

// The rental period window's dates, kept for the next rental of this run.
extern CDateTime LastRentFrom;
extern CDateTime LastRentTo;

// The seat that new lines are served to. The picture of the last product added goes to
// LastProductPicture (products/product_picture.h), for the register to show.
extern uint8_t CurrentSeat;

// Choosing a line's modifiers is a window of the register, which gives both steps when the
// program starts; without them nothing is chosen.
struct CModifierChoice {
    void (*Select)(CSale& sale, int16_t slot);  // for a line being added
    void (*Change)(CSale& sale, int16_t slot);  // the line's groups again, those chosen included
};
void SetModifierChoice(const CModifierChoice& choice);
void SelectLineModifiers(CSale& sale, int16_t slot);
void ChangeLineModifiers(CSale& sale, int16_t slot);
