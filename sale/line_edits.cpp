/*
 * Carries out edits on one line of a sale held in memory, with the rights, slips and stock changes
 * that belong to them. Deleting and quantity changes ask for the right before they touch anything,
 * then act on the line's whole tree. Other values travel through a CLineEdit: LineEditOf copies
 * them out and WriteLineEdit puts them back.
 */
#include "sale/line_edits.h"

#include <memory>

#include "platform/format.h"
#include "platform/text.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "sale/slot_printing.h"
#include "sale/stock_updates.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/products.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermQty = 21;
constexpr int kTermPrice = 26;
constexpr int kTermExtend = 27;
constexpr size_t kDescriptionKept = 49;
constexpr size_t kSecondDescriptionKept = 119;
constexpr size_t kSerialKept = 29;

bool InRange(int slot) { return slot >= 0 && slot < kSaleItems; }

// Granted when the access check lets the act go on.
bool Granted(int right) { return !AccessRefused(right); }

}  // namespace

CCorrectionPrinter OrderPrinters() {
    return PrintCorrectionOnPrinters;
}

bool IsCouponLine(const CSaleItem& item) { return item.Kind == kKindAmountCoupon || item.Kind == kKindPercentCoupon; }

bool DeleteLineWithStock(CSale& sale, int slot, const CCorrectionPrinter& print) {
    if (!InRange(slot)) return false;
    // Kept from before the stock goes back, since both the choice of right and the slip need the
    // sent quantity.
    const float taken = sale.Items[slot].QtyTaken;
    if (!Granted(taken > 0 ? kRightDeleteSentItem : kRightDeleteItem)) return false;
    // A line goes only once its stock is back; the kitchen hears of it then.
    if (!ReturnTakenStock(sale, slot)) return false;
    if (taken > 0 && print) print(slot, -taken);
    DeleteItem(sale, slot);
    return true;
}

// With 5 rung up and 3 taken, q = 4 asks right 104 and prints nothing; q = 2 asks right 45 and
// prints 2 - 3 = -1, the sent part only; q = 7 just adds 2. Children move by the same difference,
// so a child of 4 then becomes 6.
bool SettleQtyChange(CSale& sale, int slot, float q, const CCorrectionPrinter& print) {
    if (!InRange(slot)) return false;
    const float p = sale.Items[slot].Qty;
    const float t = sale.Items[slot].QtyTaken;
    if (q == p) return true;
    if (q < t) {
        // The quantity can rise and still be below what was taken, as from 1 to 2 with 3 taken;
        // that needs no right.
        if (q < p && !Granted(kRightDeleteSentItem)) return false;
        if (print) print(slot, q - t);
    } else if (q < p) {
        if (!Granted(kRightDeleteItem)) return false;
    } else {
        // Stock is taken later, when the sale takes it.
        AddItemQty(sale, slot, q - p);
        return true;
    }
    AddItemQty(sale, slot, q - p);
    UpdateItemStock(sale, slot);
    return true;
}

bool StockWarningDue(const CSale& sale, int slot, std::string& description, float& stock) {
    if (!InRange(slot)) return false;
    {
        // Held only while the setting is read; the product lookup below runs without it.
        std::lock_guard lock(HeadMutex);
        if (!Head.OutOfStockWarning) return false;
    }
    const uint16_t number = sale.Items[slot].Product;
    auto product = std::make_unique<CProduct>();
    if (number == 0 || !product->ReadByNumber(number) || (product->Options & kProductService)) return false;
    // Counts the product over the sale, so two lines of 2 warn at a stock of 3 but not at 4. The
    // outputs are written only past this point.
    if (!(product->Stock < QtyOfProduct(sale, number))) return false;
    description = FieldText(product->Description);
    stock = product->Stock;
    return true;
}

void ApplyModifierValues(float& price, float (&inForce)[kModifierLists], const float (&chosen)[kModifierLists]) {
    for (int k = 0; k < kModifierLists; ++k) {
        if (chosen[k] == inForce[k]) continue;
        // Adding just the difference makes a repeated call harmless: 10.00 with 1.50 in force and
        // 2.00 chosen becomes 10.50, and choosing 0 later takes the 2.00 off.
        price += chosen[k] - inForce[k];
        inForce[k] = chosen[k];
    }
}

CLineEdit LineEditOf(const CSale& sale, int slot) {
    CLineEdit edit;
    if (!InRange(slot)) return edit;
    const CSaleItem& item = sale.Items[slot];
    edit.Kind = item.Kind;
    edit.TaxCode = item.TaxCode;
    edit.Qty = item.Qty;
    edit.Price = item.Price;
    edit.Discount = item.Discount;
    edit.AutoDiscount = item.AutoDiscount;
    edit.ReturnReason = item.ReturnReason;
    edit.Description = FieldText(item.Description);
    edit.SecondDescription = FieldText(sale.Desc2[slot]);
    edit.SerialNumber = FieldText(sale.Serial[slot]);
    std::copy(std::begin(item.Modifiers), std::end(item.Modifiers), edit.Modifiers);
    return edit;
}

// Kind and AutoDiscount are filled by LineEditOf but not written back, and neither is Qty, whose
// changes SettleQtyChange handles.
void WriteLineEdit(CSale& sale, int slot, const CLineEdit& edit) {
    if (!InRange(slot)) return;
    CSaleItem& item = sale.Items[slot];
    item.Discount = edit.Discount;
    item.Price = edit.Price;
    item.TaxCode = edit.TaxCode;
    item.ReturnReason = static_cast<uint8_t>(edit.ReturnReason);
    SetFieldText(item.Description, edit.Description.substr(0, kDescriptionKept));
    SetFieldText(sale.Desc2[slot], edit.SecondDescription.substr(0, kSecondDescriptionKept));
    SetFieldText(sale.Serial[slot], edit.SerialNumber.substr(0, kSerialKept));
    std::copy(std::begin(edit.Modifiers), std::end(edit.Modifiers), item.Modifiers);
}

float ParseQuantityText(const std::string& text) { return ParseNumber(text); }

// Tiny negative values around zero do not count as a return: -0.0005 is none, -0.5 is one.
bool IsReturnQuantity(float qty) { return qty < -0.001f; }

CLineTexts ItemFunctionLineTexts(const CSale& sale, int slot) {
    CLineTexts texts;
    // A slot out of range gives four empty texts, without even the indent.
    if (!InRange(slot)) return texts;
    const CSaleItem& item = sale.Items[slot];
    texts.Description = StrFormatStr("  %s", FieldText(item.Description));
    texts.Price = StrFormatStrStr("  %s %s", TermTable.Term(kTermPrice), FormatNumber(item.Price));
    texts.Qty = StrFormatStrStr("  %s %s", TermTable.Term(kTermQty), FormatQty(item.Qty));
    texts.Amount = StrFormatStrStr("  %s %s", TermTable.Term(kTermExtend), FormatNumber(item.Amount));
    return texts;
}
