/*
 * Rings up a product on a sale, as a new line or as more units of an existing one. CSale::AddItem
 * makes one CItemAdder per call; its Add has AddLine find a slot, fill it, run the prompts and
 * offer insurance, then calls itself for an included product. OfferUpsell may afterwards swap the
 * first line for another product by the same path. CAddState carries what these steps share. A
 * result of -1 means failure, and a line abandoned at a prompt is removed before that is reported.
 * The last rental dates, seat and modifier steps are globals that outlive the call.
 */
#include "sale/add_item.h"

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include "input/number_pad.h"
#include "input/prompts.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/embedded_upc.h"
#include "print/upc_format.h"
#include "products/add_on_select.h"
#include "products/product_picture.h"
#include "rental/rent_windows.h"
#include "rental/rental_add.h"
#include "sale/lines.h"
#include "sale/price_select.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "sale/scale.h"
#include "sale/totals.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "terms/numbers.h"

CDateTime LastRentFrom = CDateTime::Invalid();
CDateTime LastRentTo = CDateTime::Invalid();

uint8_t CurrentSeat = 0;

namespace {

// Stands in for a step that was not given, so the two pointers are never null and can be called
// without a test.
void NoChoice(CSale&, int16_t) {}
CModifierChoice ModifierChoice{NoChoice, NoChoice};

}  // namespace

void SetModifierChoice(const CModifierChoice& choice) {
    ModifierChoice.Select = choice.Select ? choice.Select : NoChoice;
    ModifierChoice.Change = choice.Change ? choice.Change : NoChoice;
}

void SelectLineModifiers(CSale& sale, int16_t slot) { ModifierChoice.Select(sale, slot); }
void ChangeLineModifiers(CSale& sale, int16_t slot) { ModifierChoice.Change(sale, slot); }

namespace {

constexpr double kMinutesPerDay = 24 * 60;
constexpr int kRentLengths = 8;

// Each %s of the format in turn.
std::string Fill(const char* format, std::initializer_list<std::string> values) {
    // The search goes on after each inserted value, so a "%s" inside a product's description is
    // not taken for a placeholder. Surplus values are dropped.
    std::string text = format;
    size_t at = 0;
    for (const std::string& value : values) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}

// The price and weight a scanned code carries; only a code whose check digit holds counts,
// so that a typed item number that merely starts with the prefix keeps its quantity.
bool EmbeddedValue(const std::string& code, float& value) {
    // IsEmbeddedUpc gives the item part that the decoding then needs, so the order of the two
    // calls matters. A prefix mode of 0 turns embedded values off.
    if (UpcFormat.PrefixMode == 0 || code.empty()) return false;
    std::string item;
    return IsEmbeddedUpc(code, item) && DecodeEmbeddedUpc(code, item, value);
}

// Products whose quantity comes from a prompt, the scale or the code never stack: each unit
// added that way is a line of its own.
bool MayStack(const CProduct& product, uint8_t mode, const std::string& code) {
    if (mode != kAddSale || (product.Options2 & kOption2OnePerLine)) return false;
    {
        // Head is shared, so its settings are read under the lock, which is released before
        // anything else is done.
        std::lock_guard lock(HeadMutex);
        if (Head.OneItemPerLine) return false;
    }
    if ((product.Options & kOptionSerialPrompt) || (product.Options2 & kOption2QtyPrompt) ||
        (product.Options3 & kOption3ReadScale) || (product.Options4 & kOption4TotalPrompt))
        return false;
    float value = 0;
    return !EmbeddedValue(code, value);
}

// Finds the first line of the same item under the same parent, ignoring case in the item number.
// Redeemed, trade-in and return lines are passed over, so that sold units do not mix with them.
// The result is -1 when no line fits.
int16_t StackingSlot(const CSale& sale, const CProduct& product, uint8_t parent) {
    const std::string item = FieldText(product.ItemNumber);
    for (int16_t slot = 0; slot < kSaleItems; ++slot) {
        const CSaleItem& line = sale.Items[slot];
        if (line.ItemNumber[0] == 0 || line.Parent != parent) continue;
        if (line.Options2 & (kOption2Redeemed | kOption2TradeInOrReturn)) continue;
        if (AnsiEqualNoCase(item, FieldText(line.ItemNumber))) return slot;
    }
    return -1;
}

// The price of the sale-date and happy-hour modes: the second price, or the first when the
// second is 0; nullopt-like false when the mode does not apply now.
bool DiscountModePrice(const CProduct& product, const CDateTime& now, float& price) {
    CTotalsSettings s = TotalsSettingsFromHead();
    bool applies = false;
    if (s.ItemDiscountMode == 3) {
        // In the sale-date mode a negative second price means the product takes no part.
        if (product.Prices[1] < 0) return false;
        applies = s.SaleDateFirst.IsValid() && s.SaleDateLast.IsValid() && s.SaleDateFirst.Value <= now.Value &&
                  now.Value <= s.SaleDateLast.Value;
    } else if (s.ItemDiscountMode == 4) {
        // The totals' windows reach five minutes past each end; pricing takes the hours as set.
        for (auto [start, end, days] : {std::tuple{s.HappyHourStart1, s.HappyHourEnd1, s.HappyHourDays1},
                                        std::tuple{s.HappyHourStart2, s.HappyHourEnd2, s.HappyHourDays2}}) {
            CHappyHour window = HappyHourOn(now, start, end, days);
            window.From += 5 * 60;
            window.To -= 5 * 60;
            if (InHappyHour(window, now)) applies = true;
        }
    }
    if (!applies) return false;
    price = product.Prices[1] != 0 ? product.Prices[1] : product.Prices[0];
    return true;
}

CDateTime AddDays(const CDateTime& date, double days) { return CDateTime{date.Value + days, CDateTime::valid}; }

double TimeOfDay(const CDateTime& time) { return time.IsValid() ? time.Value - std::floor(time.Value) : 0; }

void AskRentalPeriod(RentalPeriod& period) {
    CRentAsk ask;
    const CDateTime now = CDateTime::Now();
    // Both dates are offered again from the last confirmed rental, so several items can be rented
    // for the same period.
    ask.From = LastRentFrom.IsValid() ? LastRentFrom : now;
    CDateTime returnTime;
    {
        std::lock_guard lock(HeadMutex);
        returnTime = Head.RentReturnTime;
    }
    // Without an earlier rental the return falls on the starting day at the store's return time: a
    // start of 45000.4 with a return at 18:00 gives 45000.75.
    ask.To = LastRentTo.IsValid() ? LastRentTo
                                  : CDateTime{std::floor(ask.From.Value) + TimeOfDay(returnTime), CDateTime::valid};
    // Cancel leaves the period and the remembered dates as they were; the caller is not told, and
    // the line stays.
    if (ask.DoModal() != IDOK) return;
    period.From = ask.From;
    period.To = ask.To;
    period.Length = CTimeSpan{ask.LengthDays, 0};
    LastRentFrom = ask.From;
    LastRentTo = ask.To;
}

// The period of a new rental line by the product's rent length.
void SetRentalPeriod(CSale& sale, int16_t slot, const CProduct& product) {
    RentalPeriod& period = sale.Rental[slot];
    const CSaleItem& line = sale.Items[slot];
    if (line.Kind == kKindTimedRental) {
        const CDateTime now = CDateTime::Now();
        // A timed rental runs from the sale's start to its sale time. If either is invalid, both
        // ends become now and the length is 0.
        const bool valid = sale.StartTime.IsValid() && sale.SaleTime.IsValid();
        period.From = valid ? sale.StartTime : now;
        period.To = valid ? sale.SaleTime : now;
    } else if (product.RentalLength == 0 || product.RentalLength > kRentLengths) {
        // A length past the eight the store settings hold is asked like no length at all.
        AskRentalPeriod(period);
        // The window has already set the length, so the calculation at the end must not run for
        // this case.
        return;
    } else {
        int16_t days, minutes;
        CDateTime returnTime;
        {
            std::lock_guard lock(HeadMutex);
            // Rent lengths count from 1 and the store's arrays from 0; the test above keeps the
            // index between 0 and 7.
            days = Head.RentDays[product.RentalLength - 1];
            minutes = Head.RentMinutes[product.RentalLength - 1];
            returnTime = Head.RentReturnTime;
        }
        period.From = CDateTime::Now();
        // The minutes count when no days are set: 90 minutes is 90 / 1440 = 0.0625 of a day.
        period.To = days != 0 ? AddDays(period.From, days + TimeOfDay(returnTime))
                              : AddDays(period.From, minutes / kMinutesPerDay);
    }
    period.Length = CTimeSpan{period.To.Value - period.From.Value, 0};
}

// False means cancelled, and value is then left untouched.
bool AskNumber(const std::string& caption, float& value, bool currencies = false) {
    CNumberPad pad;
    pad.Caption = caption;
    pad.UseCurrencies = currencies ? 1 : 0;
    if (pad.DoModal() != IDOK) return false;
    value = pad.Amount;
    return true;
}

// What one pass of the procedure left behind for the up-sell.
struct CAddedLine {
    int16_t Slot = -1;
    bool Stacked = false;
    // Signed: negative when units were taken back, so subtracting it undoes the change in either
    // direction.
    float AddedQty = 0;
};

// The procedure's state across the included products and up-sells of one call.
struct CAddState {
    // Counts the included products across the nested Add calls; reaching kMaxIncluded stops a
    // product that includes itself, directly or through others.
    int Included = 0;
    uint16_t Upsell = 0;
    CAddedLine UpsellLine;
};

class CItemAdder {
public:
    CItemAdder(CSale& sale, uint8_t mode, uint8_t parent) : Sale(sale), Mode(mode), Parent(parent) {}

    // The whole procedure for one product, with its included products; the last slot added.
    int16_t Add(const CProduct& product, int16_t slot, float& qty, const std::string& code);
    void OfferUpsell(int16_t& last, float qty);

private:
    int16_t AddLine(const CProduct& product, int16_t slot, float& qty, const std::string& code, CAddedLine& added);
    bool FillNewLine(const CProduct& product, int16_t slot, float qty, const std::string& code);
    bool RunPrompts(const CProduct& product, int16_t slot, float& qty);
    void OfferInsurance(const CProduct& product, const CAddedLine& added);
    // Takes back what this call added to a line: the units stacked onto it, or the whole new
    // line with its tree.
    void TakeBack(const CAddedLine& added);
    void Remove(int16_t slot) { DeleteItem(Sale, slot); }

    CSale& Sale;
    uint8_t Mode;
    uint8_t Parent;
    CAddState State;
};

int16_t CItemAdder::Add(const CProduct& product, int16_t slot, float& qty, const std::string& code) {
    // A quantity prompt overwrites qty, so the included product takes the quantity from before it.
    // With 1 given and 5 typed, the included product gets 1 and the caller gets 5 back.
    const float given = qty;
    CAddedLine added;
    int16_t last = AddLine(product, slot, qty, code, added);
    if (last < 0) return -1;
    // The count is above 0 inside an included product, so its own upsell item is ignored and the
    // line to take back stays that of the main product.
    if (State.Included == 0) {
        if (product.UpsellItem != 0) State.Upsell = product.UpsellItem;
        State.UpsellLine = added;
    }
    if (product.IncludeItem != 0 && State.Included < kMaxIncluded) {
        CProduct included;
        if (!included.ReadByNumber(product.IncludeItem)) {
            AfxMessageBox(kIncludeMissing);
        } else {
            ++State.Included;
            float includedQty = given;
            // An included product that fails leaves the main line standing, and its slot remains
            // the result.
            const int16_t next = Add(included, -1, includedQty, "");
            if (next >= 0) last = next;
        }
    }
    return last;
}

// Accepting replaces the line instead of adding to it. The new product may name an upsell of its
// own, which the loop then offers; the first refusal ends it.
void CItemAdder::OfferUpsell(int16_t& last, float qty) {
    while (State.Upsell != 0) {
        CProduct upsell;
        if (!upsell.ReadByNumber(State.Upsell)) {
            AfxMessageBox(kUpsellMissing);
            return;
        }
        const std::string question = Fill(kUpsellOffer, {FieldText(upsell.Description),
                                                         FieldText(upsell.LongDescription),
                                                         FormatMoney(upsell.Prices[0])});
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        TakeBack(State.UpsellLine);
        // Cleared before Add, which sets it again just when the new product has an upsell;
        // otherwise the same offer would come back.
        State.Upsell = 0;
        State.UpsellLine = CAddedLine{};
        float upsellQty = qty;
        last = Add(upsell, -1, upsellQty, "");
        if (last < 0) return;
    }
}

void CItemAdder::TakeBack(const CAddedLine& added) {
    if (added.Slot < 0 || added.Slot >= kSaleItems) return;
    // If 2 units were stacked onto 3, taking back 2 leaves the 3 that were there before this call.
    if (added.Stacked) {
        Sale.Items[added.Slot].Qty -= added.AddedQty;
    } else {
        Remove(added.Slot);
    }
    Sale.CalcTotals();
}

int16_t CItemAdder::AddLine(const CProduct& product, int16_t slot, float& qty, const std::string& code,
                            CAddedLine& added) {
    if (slot >= kSaleItems) return -1;
    if (!Sale.IsOpen()) {
        AfxMessageBox(kSaleClosed);
        return -1;
    }
    LastProductPicture = FieldText(product.Picture);
    if ((product.Options4 & kOption4Password) && AccessRefused(kRightPasswordProduct)) return -1;
    // Stacking is tried before looking for a free slot, so a full invoice can still take more of
    // an item it already has.
    if (slot < 0 && MayStack(product, Mode, code)) slot = StackingSlot(Sale, product, Parent);
    if (slot < 0) {
        slot = Sale.FirstFreeItem();
        if (slot < 0) {
            AfxMessageBox(kInvoiceFull);
            return -1;
        }
    }
    CSaleItem& line = Sale.Items[slot];
    added.Slot = slot;
    // A filled slot, whether found by stacking or given by the caller, just changes its quantity:
    // no prompt runs again and its price stays.
    if (line.ItemNumber[0] != 0) {
        const float before = line.Qty;
        line.Qty += Mode == kAddSale ? qty : -qty;
        added.Stacked = true;
        added.AddedQty = line.Qty - before;
    } else {
        // Both steps delete the line themselves before returning false, so nothing has to be
        // undone here.
        if (!FillNewLine(product, slot, qty, code)) return -1;
        if (!RunPrompts(product, slot, qty)) return -1;
        // Read from the line and not from qty, because a prompt, the scale or the code may have
        // changed it.
        added.AddedQty = Sale.Items[slot].Qty;
    }
    if (line.Kind == kKindConsignment) line.ConsignPercent = product.ConsignmentPercent;
    // Totals come before the insurance offer, which works out its premium from the line's Amount.
    Sale.CalcTotals();
    OfferInsurance(product, added);
    return slot;
}

bool CItemAdder::FillNewLine(const CProduct& product, int16_t slot, float qty, const std::string& code) {
    Sale.ClearItem(slot);
    CSaleItem& line = Sale.Items[slot];
    const std::string description = FieldText(product.Description);
    if (Mode == kAddTradeIn)
        SetFieldText(line.Description, "Trade-in: " + description);
    else if (Mode == kAddReturn)
        SetFieldText(line.Description, "Return: " + description);
    else
        SetFieldText(line.Description, description);
    SetFieldText(Sale.Desc2[slot], FieldText(product.LongDescription));
    SetFieldText(line.ItemNumber, FieldText(product.ItemNumber));
    line.Supplier = product.Vendors[0];
    line.Department = product.Department;
    line.Category = product.Category;
    line.SubCategory = product.SubCategory;
    line.Location = product.Location;
    const CDateTime now = CDateTime::Now();
    const double minutes = Sale.StartTime.IsValid() ? (now.Value - Sale.StartTime.Value) * kMinutesPerDay : 0;
    // One byte holds the minutes since the sale began, so they wrap: 300 is stored as 44.
    line.MinuteAdded = static_cast<uint8_t>(static_cast<long long>(minutes) & 0xFF);
    line.ModifierAskBits = product.ModAskBits;
    // The size is that of the line's array, so the product's ModChoices must be at least as long.
    std::memcpy(line.Modifiers, product.ModChoices, sizeof line.Modifiers);
    line.Product = product.ProductNumber;
    line.Parent = Parent;

    if (product.Options4 & kOption4TotalPrompt) {
        float paid = 0;
        if (!AskNumber("Enter total paid amount for " + FieldText(line.Description), paid, true)) {
            Remove(slot);
            return false;
        }
        // The amount paid is turned into a quantity: 10.00 at a price of 4.00 is 2.5 units. A
        // price of 0 gives 0 instead of a division by zero.
        line.Qty = product.Prices[0] != 0 ? paid / product.Prices[0] : 0;
    } else {
        line.Qty = Mode == kAddSale ? qty : -qty;
    }
    line.Commission = product.CommissionPercent;
    // An average cost below one cent counts as not known, and the product's plain cost is used.
    line.Cost = product.AvgCost < 0.01f ? product.Cost : product.AvgCost;
    line.TaxCode = Mode == kAddTradeIn ? 0 : product.TaxID;
    line.Kind = product.SellMode;
    line.PrinterBits = product.Printers;
    line.Options = product.Options;
    line.Options2 = product.Options2;
    line.Options3 = product.Options3;
    line.Options4 = product.Options4;
    line.Flags = product.Options5;
    line.Points = product.Points;
    // Must follow the copy of the product's Options2, which would wipe the mark. StackingSlot
    // relies on it to pass over the line later.
    if (Mode != kAddSale) line.Options2 |= kOption2TradeInOrReturn;
    line.Seat = CurrentSeat;
    line.Price = product.PriceOfLevel(Sale.PriceLevel);

    float value = 0;
    if (EmbeddedValue(code, value)) {
        // Trade-ins and returns take the units back, as every other quantity of theirs does.
        const float sign = Mode == kAddSale ? 1.0f : -1.0f;
        // The code carries either a quantity, used as it is, or a price to divide by the line's
        // price: 6.00 at 4.00 gives 1.5 units. With a line price of 0 the quantity stays as set
        // above.
        if (UpcFormat.ValueKind != 0)
            line.Qty = sign * value;
        else if (line.Price != 0)
            line.Qty = sign * value / line.Price;
    }
    float modePrice = 0;
    if (DiscountModePrice(product, now, modePrice)) line.Price = modePrice;

    SelectLineModifiers(Sale, slot);
    // The add-ons take this slot as their parent, so the line must already be filled in.
    if (HasAddOns(product)) AddChosenAddOns(Sale, product, static_cast<uint8_t>(slot));

    if (IsRentalMode(line.Kind)) {
        line.Options2 |= kOption2Rental;
        bool rent = true;
        // The choice between renting and selling is offered when there is a selling price; at 0
        // the product is rented without asking.
        if (line.Price != 0) {
            CRentChoose choose;
            choose.Description = FieldText(line.Description);
            const intptr_t choice = choose.DoModal();
            if (choice == kRentChooseCancelled) {
                // Nothing of the line stays: its add-ons go with it.
                Remove(slot);
                return false;
            }
            if (choice == kRentChooseSale) {
                line.Kind = kKindSell;
                rent = false;
            }
        }
        if (rent) {
            // The rent price replaces whatever level or discount price was chosen above.
            line.Price = product.RentPrice;
            SetRentalPeriod(Sale, slot, product);
        }
    }
    // A percent coupon keeps its percentage in the price field. It moves to AutoDiscount, so a
    // coupon of 10 becomes a 10 percent discount on a line priced 0.
    if (line.Kind == kKindPercentCoupon) {
        line.AutoDiscount = line.Price;
        line.Price = 0;
    }
    return true;
}

// The order decides which answer wins: a chosen price level replaces a typed price, and a scale
// reading replaces a typed quantity. Cancelling the quantity prompt drops the line; cancelling the
// others keeps it.
bool CItemAdder::RunPrompts(const CProduct& product, int16_t slot, float& qty) {
    CSaleItem& line = Sale.Items[slot];
    const std::string promptMessage = FieldText(product.PromptMessage);
    const float sign = Mode == kAddSale ? 1.0f : -1.0f;
    if (product.Options & kOptionSerialPrompt) {
        CAskDesc2 ask;
        ask.Caption = FieldText(line.Description) + "\r\n" + FieldText(Sale.Desc2[slot]);
        ask.Prompt = promptMessage;
        if (ask.DoModal() == IDOK) SetFieldText(Sale.Serial[slot], ask.Text);
    }
    if (product.Options & kOptionPricePrompt) {
        // A negative first price marks a payout. The typed amount is made negative whatever its
        // sign, so 20 becomes -20.
        const bool payout = product.Prices[0] < -0.001f;
        const std::string name = FieldText(line.Description);
        float typed = 0;
        if (AskNumber(payout ? "Enter Payout for " + name : "Enter price for " + name, typed))
            line.Price = payout ? -std::fabs(typed) : typed;
    }
    if (product.Options4 & kOption4NamePrompt) {
        CGetNameDlg name;
        name.Text = FieldText(line.Description);
        if (name.DoModal() == IDOK) SetFieldText(line.Description, name.Text);
    }
    if (product.Options2 & kOption2QtyPrompt) {
        float typed = 0;
        if (!AskNumber(promptMessage, typed)) {
            Remove(slot);
            return false;
        }
        line.Qty = sign * typed;
        // The line gets the signed quantity and the caller the number as typed, which the upsell
        // then starts from.
        qty = typed;
    } else if (!promptMessage.empty() && !(product.Options & kOptionSerialPrompt)) {
        CPrompt prompt;
        prompt.Message = promptMessage;
        prompt.DoModal();
    }
    // A trade-in asks for the price level whatever the product's options say.
    if ((product.Options & kOptionAskPriceLevel) || Mode == kAddTradeIn) {
        CPriceSelectDlg choose;
        choose.PriceProduct = product;
        if (choose.DoModal() == IDOK && choose.ChosenLevel >= 0 && choose.ChosenLevel < 6)
            line.Price = product.Prices[choose.ChosenLevel];
    }
    // With no scale port set, the line keeps its quantity. Otherwise each OK reads again while the
    // weight is below 0.01, and Cancel accepts the last reading.
    if ((product.Options3 & kOption3ReadScale) && LocalSet.ScalePort != 0) {
        double weight = ReadScale();
        while (weight < 0.01 && AfxMessageBox(kPutOnScale, MB_OKCANCEL) == IDOK) weight = ReadScale();
        line.Qty = sign * static_cast<float>(weight);
    }
    return true;
}

void CItemAdder::OfferInsurance(const CProduct& product, const CAddedLine& added) {
    if (product.InsuranceItem == 0 || added.Slot < 0) return;
    const int16_t free = Sale.FirstFreeItem();
    // The cover must stand below the line it insures. This also catches a full invoice, where the
    // free slot is negative.
    if (free <= added.Slot) return;
    CProduct insurance;
    if (!insurance.ReadByNumber(product.InsuranceItem)) {
        AfxMessageBox(kInsuranceMissing);
        return;
    }
    // Units stacked onto a line are insured by themselves; the line's other units already were.
    const CSaleItem& line = Sale.Items[added.Slot];
    const double share = line.Qty != 0 ? added.AddedQty / line.Qty : 0;
    // The insurance product's first price is a percentage. At 10, for 2 units stacked onto a line
    // now holding 5 with an amount of 50, the premium is 10 * 50 * 0.4 / 100 = 2.00.
    const float premium = static_cast<float>(insurance.Prices[0] * line.Amount * share / 100.0);
    if (AfxMessageBox(Fill(kInsuranceOffer, {FormatNumber(premium)}), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The cover is filled in directly and not through AddLine, so it brings no prompts, included
    // products or insurance of its own.
    Sale.ClearItem(free);
    CSaleItem& cover = Sale.Items[free];
    SetFieldText(cover.Description, FieldText(insurance.Description));
    SetFieldText(cover.ItemNumber, FieldText(insurance.ItemNumber));
    cover.Supplier = insurance.Vendors[0];
    cover.Department = insurance.Department;
    cover.Category = insurance.Category;
    cover.SubCategory = insurance.SubCategory;
    cover.Qty = 1;
    cover.Product = insurance.ProductNumber;
    cover.Cost = insurance.Cost;
    cover.TaxCode = insurance.TaxID;
    cover.PrinterBits = insurance.Printers;
    cover.Points = insurance.Points;
    cover.Price = premium;
    Sale.Flags |= kSaleInsuranceSold;
    // Run again because the cover was added after the totals in AddLine.
    Sale.CalcTotals();
}

}  // namespace

bool HasAddOns(const CProduct& product) {
    // Every entry is looked at, since a 0 may stand before one that is set.
    for (uint16_t addOn : product.AddOns)
        if (addOn != 0) return true;
    return false;
}

int16_t AddChosenAddOns(CSale& sale, const CProduct& product, uint8_t parent) {
    CAddModSel addOns;
    addOns.AddOnBits = product.AddOnDefaults;
    addOns.AddOnMax = product.AddOnMax;
    addOns.AddOnFree = product.AddOnFree;
    return addOns.AddChosenAddOns(sale, parent, product.ProductNumber);
}

// The upsell is offered once the product and its included items are on the sale. If an accepted
// upsell cannot be added, the result is -1. On return qty holds the number typed at the main
// product's quantity prompt, if it had one.
int16_t CSale::AddItem(const CProduct& product, int16_t slot, uint8_t mode, uint8_t parent, float& qty,
                       const std::string& code) {
    CItemAdder adder(*this, mode, parent);
    int16_t last = adder.Add(product, slot, qty, code);
    if (last < 0) return -1;
    adder.OfferUpsell(last, qty);
    return last;
}
