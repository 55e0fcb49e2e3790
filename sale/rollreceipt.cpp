// The roll receipt: a sale as fixed-width text lines of CharsPerLine characters on a receipt
// roll, for the styles "Roll Receipt" and "Roll Quote".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/printer.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "sale/prices.h"
#include "sale/roll_lines.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "tender/giftcards.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {
// The first two are bits of an item's Flags and the third is a bit of the sale's Flags; the last
// is a value of the sale's PayType.
constexpr uint8_t kLineQtyHidden = 0x40;
constexpr uint8_t kLinePriceHidden = 0x80;
constexpr uint8_t kSaleInsured = 0x10;
constexpr uint8_t kPayTypeDeposit = 3;

// Longer than the fields it fills: text is joined to it and then cut to the column width with Left
// or Right.
const std::string kBlanks(108, ' ');
const std::string kEquals(80, '=');
const std::string kDashes(80, '-');

std::string T(int n) { return TermTable.Term(n); }
// A narrow roll can make a computed column width negative. Without the test the cast would turn it
// into a huge count and return the whole text.
std::string Left(const std::string& t, int n) { return n <= 0 ? "" : t.substr(0, static_cast<size_t>(n)); }
std::string Right(const std::string& t, int n) {
    if (n <= 0) return "";
    // The size is compared first because the unsigned subtraction would wrap round for a text
    // shorter than n.
    return t.size() <= static_cast<size_t>(n) ? t : t.substr(t.size() - static_cast<size_t>(n));
}
// "%*s": right-aligned in width characters, never cut.
std::string Pad(const std::string& t, size_t width) { return t.size() >= width ? t : std::string(width - t.size(), ' ') + t; }
std::string PadRight(const std::string& t, size_t width) { return t.size() >= width ? t : t + std::string(width - t.size(), ' '); }

int Width() { return LocalSet.LineWidth; }

// A total: blanks, the label and the amount in 8 characters and a blank, flush right.
std::string TotalLine(const std::string& label, const std::string& amount) {
    // Cutting from the left sacrifices blanks and then the label, never the amount. At width 40,
    // "Tax" and "1.50" make 13 characters, the amount padded to 8, with 27 blanks before them.
    return Right(kBlanks + label + " " + Pad(amount, 8) + " ", Width());
}

// The 12 bytes of a printer sequence to the printer port, unless the sequence is off.
void SendSequence(const uint8_t (&sequence)[12]) {
    // A zero first byte marks the sequence as off. Otherwise all 12 bytes go out, trailing zeros
    // included.
    if (sequence[0] == 0) return;
    WriteToDevice("prn", sequence, sizeof sequence);
}

// The kinds whose rental period LineExtras prints.
bool IsRentalKind(uint8_t kind) { return (kind >= 1 && kind <= 4) || kind == 10; }

float TaxPercentOf(const CSale& sale, uint8_t code) {
    // Turns a tax code into a set of taxes; codes 3 and 4 are not their own bit patterns. Code 3
    // gives 4, tax 3 alone, and code 4 gives 3, taxes 1 and 2, so rates of 5 and 7 add up to 12.
    // Only the low three bits of the code count.
    static constexpr uint8_t kTaxes[8] = {0, 1, 2, 4, 3, 5, 6, 7};  // bit 0 tax 1, bit 1 tax 2, bit 2 tax 3
    const uint8_t taxes = kTaxes[code & 7];
    float percent = 0;
    if (taxes & 1) percent += sale.TaxRate1;
    if (taxes & 2) percent += sale.TaxRate2;
    if (taxes & 4) percent += sale.TaxRate3;
    return percent;
}

// Prints the receipt from top to bottom in one pass. SaleLines leaves two results behind for later
// steps: unprinted add-ons in AddOns for Print, and ItemCount for Closing. Style and ItemFilter
// come from the shared PrintContext and must be set beforehand.
class CRollReceipt {
public:
    explicit CRollReceipt(CSale& sale) : Sale(sale), P(PrintContext) {}
    void Print();

private:
    void Heading();
    void SaleLines();
    void ItemLines(int slot, float qty);
    void LineExtras(int slot);
    void Totals();
    void Payments();
    void Closing();
    void Offer();
    void PrintBarcode(const std::string& text);

    CSale& Sale;
    CPrintContext& P;
    CFont RollFont, RollLargeFont, BarcodeFont;
    // A receipt can carry two barcodes, the record number and the offer's UPC; the font is created
    // for the first and used again for the second.
    bool BarcodeFontMade = false;
    std::string AddOns;
    bool AddOnsPending = false;
    // Sum of the printed quantities, not the number of lines: quantities 2 and 3 count as 5.
    float ItemCount = 0;
    bool Quote() const { return P.Style == kStyleRollQuote; }
};

void CRollReceipt::Print() {
    P.SetUpRoll(RollFont, 0);
    // Two points above the roll font, for the number lines in Closing. At 10 points and 203 dots
    // per inch, 12 points come to 34 pixels.
    RollLargeFont.CreateFont(-MulDiv(P.FontSize + 2, P.Dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, 0, 0,
                             0, ANSI_CHARSET, 5, 5, 0, FIXED_PITCH, P.FontFace);
    SendSequence(LocalSet.EscPosHeader);
    P.PrintText("\n" + FieldText(Quote() ? Head.QuoteHeaderMessage : Head.ReceiptHeaderMessage), Head.CenterHeaderOnRoll);
    SendSequence(LocalSet.EscPosBody);

    PrintRollLogo();
    P.PrintText(Head.ReceiptHeaderText(), Head.CenterCompanyOnRoll);
    const std::string message = FieldText(Sale.Message);
    if (!message.empty()) P.PrintText(message + "\n", false);
    if (Sale.Balance > 0) P.PrintText("\n" + T(462) + "\n\n", true);

    // The rule is built longer than needed and cut to the roll's width; on a quote the term stands
    // inside it.
    P.PrintLine(Left(Quote() ? "=============== " + T(150) + " " + kEquals.substr(0, 61) : kEquals, Width()));
    Heading();
    P.PrintLine(Right(kDashes, Width()));
    SaleLines();
    // The last item's add-ons have no following top line to flush them.
    if (!AddOns.empty()) P.PrintLine(Left(AddOns + kBlanks, Width()));
    Totals();
    if (Head.PrintPaymentType) Payments();
    Closing();
}

// Each style's columns must match those of ItemLines. In style 3, for example, w - 22, 1 + 5, 1 +
// 7 and 1 + 7 add up to w. Changing a width here means changing it there too.
void CRollReceipt::Heading() {
    const int w = Width();
    const std::string qtyDesc = T(21) + " " + T(22) + kBlanks;
    switch (LocalSet.RollStyle) {
    case 1: P.PrintLine(Left(T(22) + kBlanks, w - 19) + " " + PadRight(T(70), 9) + " " + Pad(T(27), 8)); break;
    case 3:
        P.PrintLine(Left(T(22) + kBlanks, w - 22) + " " + Pad(T(21), 5) + " " + Pad(T(26), 7) + " " + Pad(T(27), 7));
        break;
    case 4: P.PrintLine(Left(qtyDesc, w - 15) + " " + Pad(T(27), 8) + " " + Pad(Right("   " + T(32) + "%", 4), 4)); break;
    case 5: P.PrintLine(Left(T(22) + kBlanks, w - 9) + " " + Pad(T(27), 8)); break;
    // Style 0 comes here as well, since its columns are the same as those of the two-row layout.
    default: P.PrintLine(Left(qtyDesc, w - 9) + " " + Pad(T(27), 8)); break;
    }
}

void CRollReceipt::SaleLines() {
    const int w = Width();
    for (int i = 0; i < kSaleItems; ++i) {
        const CSaleItem& item = Sale.Items[i];
        if (!Sale.ItemNeedsPrinting(i)) continue;
        const float qty = P.ItemFilter == 2 ? UntakenQty(item) : item.Qty;
        // Counted before the compact branch, so add-ons that are joined into a shared line still
        // add to the item count.
        ItemCount += qty;
        if (Head.CompactAddOns) {
            const std::string description = FieldText(item.Description);
            // A line with a parent is reduced to its description here and skips both ItemLines and
            // LineExtras.
            if (item.Parent != kTopLine) {
                std::string piece = (AddOns.empty() ? "  " : ", ") + description;
                // The separator in the piece counts toward the width. When the piece does not fit,
                // the held line prints and the description starts a new one with two blanks.
                if (!AddOns.empty() && static_cast<int>((AddOns + piece).size()) > w) {
                    P.PrintLine(Left(AddOns, w));
                    AddOns.clear();
                    piece = "  " + description;
                }
                AddOns += piece;
                AddOnsPending = true;
                continue;
            }
            // Add-ons must print before the next top line, or they would appear under the wrong
            // item.
            if (AddOnsPending) {
                P.PrintLine(Left(AddOns + kBlanks, w));
                AddOns.clear();
                AddOnsPending = false;
            }
        }
        ItemLines(i, qty);
        LineExtras(i);
    }
}

// Prints the line's main row or rows in the layout chosen by RollStyle. Hidden parts are replaced
// by blanks or left out according to the line's flags, and long descriptions are cut so that the
// amounts stay in their column.
void CRollReceipt::ItemLines(int slot, float qty) {
    const CSaleItem& item = Sale.Items[slot];
    const int w = Width();
    const std::string q = FormatQty(qty);
    const std::string d = FieldText(item.Description);
    const bool qtyHidden = item.Flags & kLineQtyHidden;
    const bool priceHidden = item.Flags & kLinePriceHidden;
    const std::string a = ItemAmountText(Sale, slot);
    // The blank keeps untaxed amounts aligned with the marked ones.
    const std::string mark = item.TaxCode != 0 && Head.PrintTaxedMark ? "T" : " ";
    // Nine characters, right-aligned: "12.50" with the mark becomes three blanks and "12.50T". A
    // hidden price keeps the cell's width in blanks.
    const std::string cell = priceHidden ? std::string(9, ' ') : Right("          " + a + mark, 9);
    const std::string leftPart = qtyHidden ? d + kBlanks : q + " " + d + kBlanks;
    switch (LocalSet.RollStyle) {
    case 0: P.PrintLine(Left(leftPart, w - 9) + cell); break;
    case 5: P.PrintLine(Left(d + kBlanks, w - 9) + cell); break;
    case 1:
        // The description takes w - 19, a blank 1 and the item number 9, which leaves exactly the
        // 9 of the cell.
        P.PrintLine(Left(Left(d + kBlanks, w - 19) + " " + Left(FieldText(item.ItemNumber) + kBlanks, 9), w - 9) + cell);
        break;
    case 3: {
        std::string left;
        const std::string net = FormatNumber(ItemNetPrice(Sale, slot));
        // Every form comes to w - 8 characters, so the amount column stays put. Without a quantity
        // column the description gains its 6 characters: w - 16 + 1 + 7 against w - 22 + 1 + 5 + 1
        // + 7.
        if (qtyHidden && priceHidden) left = Left(d + kBlanks, w - 8);
        else if (qtyHidden) left = Left(d + kBlanks, w - 16) + " " + Pad(net, 7);
        else left = Left(d + kBlanks, w - 22) + " " + Pad(q, 5) + " " + Pad(net, 7);
        P.PrintLine(left + (priceHidden ? std::string(8, ' ') : Right("          " + a + mark, 8)));
        break;
    }
    case 4: {
        // The taxed mark is left out because this style prints the line's tax percentage after the
        // amount.
        const std::string amount = priceHidden ? std::string(9, ' ') : Right("          " + a, 9);
        const std::string tax = priceHidden ? "" : " " + Pad(FormatTaxPercent(TaxPercentOf(Sale, item.TaxCode)), 4);
        P.PrintLine(Left(leftPart, w - 15) + amount + tax);
        break;
    }
    // Two rows: quantity and description, then item number, price and amount. A hidden price ends
    // the line after the first row.
    default:
        if (qtyHidden && priceHidden) {
            P.PrintLine(d + kBlanks);
            break;
        }
        P.PrintLine(Left(leftPart, w));
        if (priceHidden) break;
        const float full = ItemPriceWithChildren(Sale, slot);
        std::string price = FieldText(item.ItemNumber) + ",  " + FormatNumber(full);
        // The reduction is the gap between the full and the net price, so the row explains itself:
        // a full price of 20 and a net price of 18 show 20 less 2.
        if (item.AutoDiscount != 0 || item.Discount != 0) price += "-" + FormatNumber(full - ItemNetPrice(Sale, slot));
        P.PrintLine(Left(price + kBlanks, w - 9) + cell);
        break;
    }
}

// Prints the optional rows under an item. Desc2, Serial and Rental run parallel to Items, so the
// same slot number finds the matching entry in each.
void CRollReceipt::LineExtras(int slot) {
    const CSaleItem& item = Sale.Items[slot];
    const int w = Width();
    const std::string desc2 = FieldText(Sale.Desc2[slot]);
    if (Head.PrintDescription2 && !desc2.empty()) P.PrintWrapped(desc2, false);
    const float discount = ItemSavings(Sale, slot);
    if (Head.PrintDiscountOnRoll && discount != 0) P.PrintLine("  " + T(30) + ": " + FormatNumber(discount) + kBlanks);
    if (Head.PrintLocationOnReceipt && item.Location != 0)
        P.PrintWrapped(" " + T(396) + ": " + LocationList.GetName(item.Location), false);
    const std::string note = FieldText(Sale.Serial[slot]);
    if (!note.empty()) P.PrintLine(Left(" " + note + kBlanks, w));
    // Only rental kinds print their period; for other lines the Rental entry is not read.
    if (IsRentalKind(item.Kind)) {
        const RentalPeriod& period = Sale.Rental[slot];
        P.PrintLine(RentedLengthText(item.Kind, period.Length.Value));
        P.PrintLine("  Pickup " + FormatDateTime(period.From, 1));
        P.PrintLine("  Return " + FormatDateTime(period.To, 1));
    }
    CGiftCard card{};
    // The card is looked up only for a gift card line that holds a card id, and 0 means it was
    // found. The number is printed masked.
    if (item.Kind == kKindGiftCard && item.GiftCard > 0 && card.FindById(item.GiftCard, false) == 0)
        P.PrintLine(Left(T(118) + "# " + MaskedCardNumber(FieldText(card.Number)), w));
    if (Head.PrintModifiersOnReceipt) PrintModifierLines(item);
}

void CRollReceipt::Totals() {
    if (Sale.SaleDiscountAmount != 0) P.PrintLine(TotalLine(T(30), FormatNumber(Sale.SaleDiscountAmount)));
    P.PrintLine(TotalLine(T(31), FormatNumber(Sale.Subtotal)));
    if (Head.PrintTaxOnReceipt) {
        const float amounts[3] = {Sale.Tax1, Sale.Tax2, Sale.Tax3};
        const float rates[3] = {Sale.TaxRate1, Sale.TaxRate2, Sale.TaxRate3};
        const float sum = amounts[0] + amounts[1] + amounts[2];
        if (Head.ShowTaxesSeparately) {
            int printed = 0;
            for (int k = 0; k < 3; ++k) {
                // A tax that came to zero gets no row, and does not count toward the need for a
                // sum row.
                if (amounts[k] == 0) continue;
                P.PrintLine(Right(kBlanks + T(33 + k) + " " + Pad(FormatTaxPercent(rates[k]), 5) + "% " +
                                      Pad(FormatNumber(amounts[k]), 8) + " ",
                                  Width()));
                ++printed;
            }
            // One tax row already shows the whole tax, so the sum is added only after two or three
            // rows.
            if (printed > 1) P.PrintLine(TotalLine(T(37) + " " + T(529), FormatNumber(sum)));
        } else if (sum != 0) {
            P.PrintLine(TotalLine(T(529), FormatNumber(sum)));
        }
    }
    if (Sale.Handling != 0) P.PrintLine(TotalLine(T(36), FormatNumber(Sale.Handling)));
    P.PrintLine(TotalLine(T(37), FormatMoney(Sale.Total)));
    if (Head.ReceiptCurrency != 0) {
        ExchangeRateList.Load("Exchange Rates");
        // The setting counts from 1, with 0 for no second currency, while the list counts from 0:
        // setting 1 reads entry 0. A setting beyond the list is held to its last slot.
        const int entry = std::min<int>(Head.ReceiptCurrency, kListSlots) - 1;
        const float rate = ExchangeRateList.Values[entry];
        const std::string name = FieldText(ExchangeRateList.Names[entry]);
        // An unset rate would print a meaningless zero total, so rates up to 0.001 are passed
        // over. A total of 100 at rate 1.25 prints as 125.
        if (rate > 0.001f) P.PrintLine(TotalLine(name, FormatMoney(Sale.Total * rate)));
    }
}

void CRollReceipt::Payments() {
    const int w = Width();
    for (int i = 0; i < Sale.PaymentCount; ++i) {
        // Details are kept for six slots, 0 to 5. The test must come before the slot arrays are
        // read, so a seventh payment gives the "more" row and ends the loop.
        if (i == 6) {
            P.PrintLine(Right(kBlanks + " more... ", w));
            break;
        }
        CPayment payment;
        // A slot with nothing tendered, or whose payment record cannot be loaded, prints no row.
        if (Sale.SlotTendered[i] == 0 || !payment.Load(Sale.SlotPayment[i])) continue;
        const std::string label = PayTypeName(payment.PayType);
        const std::string amount = FormatMoney(payment.Amount);
        // Card payments add the record's comment to the label. Of the rest, a negative amount
        // takes the place of the closing blank: 9 characters instead of 8 and a blank.
        if (Head.CardProcessingOn && payment.CardTransaction != 0)
            P.PrintLine(Right(kBlanks + label + " " + FieldText(payment.Comment) + " " + Pad(amount, 8) + " ", w));
        else if (payment.Amount >= 0)
            P.PrintLine(Right(kBlanks + label + " " + Pad(amount, 8) + " ", w));
        else
            P.PrintLine(Right(kBlanks + label + " " + Pad(amount, 9), w));
        CGiftCard card{};
        // For a gift card payment the comment holds the card's number, which finds the balance
        // left on it.
        if (payment.PayType == kPayTypeGiftCard && card.FindByNumber(FieldText(payment.Comment), false) == 0)
            P.PrintLine(Left(T(118) + " " + T(53) + " " + FormatMoney(card.Balance) + kBlanks, w));
    }
    // The small margin keeps float residue from printing as an amount still due.
    if (Sale.Balance > 0.001f) P.PrintLine(Right(kBlanks + T(53) + " " + T(130) + " " + Pad(FormatMoney(Sale.Balance), 8) + " ", w));
    // A second pass, so the tendered and change rows stand together below the payments. A negative
    // change skips the row.
    for (int j = 0; j < 6 && j < Sale.PaymentCount; ++j) {
        if (Sale.SlotTendered[j] == 0 || Sale.SlotChange[j] < 0) continue;
        P.PrintLine(T(38) + " " + FormatMoney(Sale.SlotTendered[j]) + ", " + T(11) + " " + FormatMoney(Sale.SlotChange[j]));
    }
}

// Centred in the barcode font, its lines as high as the font; the roll font follows.
void CRollReceipt::PrintBarcode(const std::string& text) {
    // Height is given in points and converted to pixels, negative for character height: 36 points
    // at 180 dots per inch give -90.
    if (!BarcodeFontMade) {
        BarcodeFont.CreateFont(-MulDiv(Head.BarcodeFontSize, P.Dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0,
                               0, 0, ANSI_CHARSET, 5, 5, 0, VARIABLE_PITCH, FieldText(LocalSet.BarcodeFont));
        BarcodeFont.SetBarcodeChar(Head.BarcodeChar);
        BarcodeFontMade = true;
    }
    P.Dc.SelectObject(&BarcodeFont);
    const int lineHeight = P.LineHeight;
    // Measuring needs the barcode font selected already. The saved height is put back after
    // printing so that ordinary text keeps its spacing.
    P.LineHeight = P.Dc.GetTextExtent(text).cy;
    P.PrintText(text, true);
    P.LineHeight = lineHeight;
    P.Dc.SelectObject(&RollFont);
}

void CRollReceipt::Closing() {
    P.Dc.SelectObject(&RollLargeFont);
    P.PrintLine((Quote() ? T(150) : T(124)) + "# " + std::to_string(static_cast<uint32_t>(Sale.InvoiceNumber)));
    if (Head.PrintOrderNumber && !Quote()) P.PrintLine(T(92) + "# " + OrderNumberText(Sale.InvoiceNumber));
    if (Head.PrintItemCount) P.PrintLine(T(10) + ": " + FormatQty(ItemCount));
    // Only the number and count rows are large; everything after them returns to the roll font.
    P.Dc.SelectObject(&RollFont);
    SendSequence(LocalSet.EscPosFooter);
    P.PrintLine(T(50) + ": " + FormatDateTime(Sale.SaleTime, 1));
    if (Sale.Staff != 0 && Head.PrintSalespersonName) P.PrintLine(T(12) + ": " + TCDB.GetName(Sale.Staff));
    if (Sale.Cashier != 0 && Head.PrintCashierName) P.PrintLine(T(8) + ": " + TCDB.GetName(Sale.Cashier));

    CCustomer customer;
    // The customer is read once for the address, balance and points below. A sale without a
    // customer, or a failed read, leaves this false, and the name typed on the sale can stand in
    // for the address.
    const bool haveCustomer = Sale.Customer != 0 && customer.ReadById(Sale.Customer);
    if (Head.PrintCustomerAddress) {
        if (haveCustomer) P.PrintText("\n" + customer.AddressBlock() + "\n", false);
        else if (!FieldText(Sale.Name).empty()) P.PrintText("\n" + FieldText(Sale.Name) + "\n", false);
    }
    if (haveCustomer && customer.Balance != 0)
        P.PrintText(T(9) + " " + T(53) + ": " + FormatMoney(customer.Balance) + "\n", false);
    // Points appear only for a known customer with a positive count. The points earned by this
    // sale get their own row when there are any.
    if (haveCustomer && customer.Points > 0 && Head.OfferRedeemPoints) {
        P.PrintText("", false);
        const uint16_t earned = PointsEarned(Sale);
        if (earned > 0) P.PrintLine(T(535) + " " + std::to_string(earned));
        P.PrintText(T(536) + " " + std::to_string(customer.Points) + "\n", false);
    }
    const float savings = SavingsTotal(Sale);
    if (Head.PrintSavings && savings > 0) P.PrintText(T(534) + " " + FormatMoney(savings) + "\n", false);
    if (Sale.Flags & kSaleInsured) P.PrintText(FieldText(Head.InsuranceTermsMessage), false);
    // A deposit takes precedence over a quote, so a quote with that pay type prints the deposit
    // terms.
    const std::string terms = FieldText(Sale.PayType == kPayTypeDeposit ? Head.DepositTermsMessage
                                        : Quote()                      ? Head.QuoteTermsMessage
                                                                       : Head.ReceiptFooterMessage);
    if (!terms.empty()) P.PrintText(terms, false);

    if (Head.PrintBarcodedRecordNumber) PrintBarcode("\n" + Head.BarcodeNumber(Sale.InvoiceNumber) + "\n\n");
    Offer();
    P.FeedLines();
}

// Prints the product chosen in the settings as an advertisement at the end. A product number of 0,
// or one that cannot be read, prints nothing.
void CRollReceipt::Offer() {
    CProduct product;
    if (Head.ReceiptOfferProduct == 0 || !product.ReadByNumber(Head.ReceiptOfferProduct)) return;
    const std::string dashes = Right(kDashes, Width());
    P.PrintText("\n" + dashes + "\n\n" + FieldText(product.Description) + "\n" + FieldText(product.LongDescription) + "\n\n",
                false);
    const std::string upc = FieldText(product.UPC);
    // Without a UPC there is nothing to encode, so the item number is printed as plain text.
    if (upc.empty()) {
        P.PrintText(T(70) + ": " + FieldText(product.ItemNumber) + "\n", false);
    } else {
        PrintBarcode(Head.BarcodeText(upc) + "\n");
    }
    P.PrintText("\n" + dashes + "\n\n", false);
}
}  // namespace

void CSale::PrintRollReceipt() { CRollReceipt(*this).Print(); }
