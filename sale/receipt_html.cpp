// The e-mailed copy of a receipt: the roll receipt's content as an HTML table. Every text taken
// from the store, the sale or the word table is escaped: a description such as "Salt & Peber"
// or a note with "<" would otherwise end up as markup in the customer's mail reader.
#include <algorithm>
#include <cstdio>
#include <string>

#include "tender/payments.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "rental/rental_add.h"
#include "sale/prices.h"
#include "sale/roll_lines.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "tender/giftcards.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/mail_send.h"

namespace {
// This and kLinePriceHidden are bits of a line's Flags; kSaleInsured is a bit of the sale's own
// Flags.
constexpr uint8_t kLineQtyHidden = 0x40;
constexpr uint8_t kLinePriceHidden = 0x80;
constexpr uint8_t kSaleInsured = 0x10;
constexpr uint8_t kPayTypeDeposit = 3;

std::string E(const std::string& text) { return HtmlEscape(text); }
// Terms come out already escaped, so they go into the markup as they are; a second pass through E
// would show the entities as text.
std::string T(int n) { return E(TermTable.Term(n)); }
std::string Span(int cols) { return std::to_string(cols); }

// The code is a choice, not a bit mask: 3 means the third rate alone, not the first two together.
// With rates of 5, 7 and 1, code 5 gives 6 and code 7 gives 13. Code 0 and codes above 7 give 0.
float TaxPercentOf(const CSale& sale, uint8_t code) {
    switch (code) {
    case 1: return sale.TaxRate1;
    case 2: return sale.TaxRate2;
    case 3: return sale.TaxRate3;
    case 4: return sale.TaxRate1 + sale.TaxRate2;
    case 5: return sale.TaxRate1 + sale.TaxRate3;
    case 6: return sale.TaxRate2 + sale.TaxRate3;
    case 7: return sale.TaxRate1 + sale.TaxRate2 + sale.TaxRate3;
    default: return 0;
    }
}

// A totals row: the label across the item columns, the amount in one more column at the right.
std::string TotalRow(int cols, const std::string& label, const std::string& amount, const char* after = " ") {
    return "<tr><td colspan=" + Span(cols) + " align='right'>" + label + "</td><td align='right'>" + amount + after +
           "</td></tr>";
}

std::string SpanRow(int cols, const std::string& text) {
    return "<tr><td colspan=" + Span(cols) + ">" + text + "</td></tr>";
}

// Builds the receipt by appending to Html from top to bottom. Build calls the steps in print
// order, and Heading must come before the rows, because it sets the column count that the spanning
// rows and totals use.
class CReceiptHtml {
public:
    explicit CReceiptHtml(const CSale& sale) : Sale(sale) {}
    std::string Build();

private:
    void Heading();
    void LineRows(int slot);
    void LineExtras(int slot);
    void Totals();
    void Payments();
    void Closing();
    std::string AmountCell(int slot) const;

    // Only a reference, so the sale must outlive the builder; CSale::ReceiptHtml builds and drops
    // it within one expression.
    const CSale& Sale;
    std::string Html;
    // Item columns of the chosen roll style, from 2 to 5 style-dependent cells less the extra
    // amount column that the totals add.
    int Cols = 3;
};

// Texts are gathered with plain newlines, which become breaks in one pass at the end. Markup
// written by the other methods therefore must not hold a newline of its own.
std::string CReceiptHtml::Build() {
    Html += E(FieldText(Head.ReceiptHeaderMessage)) + "\n";
    Html += E(Head.ReceiptHeaderText()) + "\n";
    const std::string message = FieldText(Sale.Message);
    if (!message.empty()) Html += E(message) + "\n";
    // The term is set off by line breaks above the table, and only while something is still owed.
    if (Sale.Balance > 0) Html += "\n" + T(462) + "\n\n";
    Html += "<table width='400'>";
    Heading();
    for (int i = 0; i < kSaleItems; ++i) {
        // Empty slots are skipped one by one rather than ending the loop, so a gap doesn't cut off
        // later lines.
        if (Sale.Items[i].ItemNumber[0] == 0) continue;
        LineRows(i);
        LineExtras(i);
    }
    Totals();
    if (Head.PrintPaymentType) Payments();
    Html += "</table><br>";
    Closing();

    std::string out;
    // Each newline grows by three characters as a break, so the spare 64 cover 21 of them; with
    // more the string simply grows again.
    out.reserve(Html.size() + 64);
    for (char c : Html) {
        // Dropping the carriage return makes "\r\n" give one break, the same as a lone newline.
        if (c == '\r') continue;
        if (c == '\n') out += "<br>";
        else out += c;
    }
    return out;
}

// Writes the column titles and a ruled row below them. The column number here has to agree with
// the cells that LineRows writes for the same RollStyle.
void CReceiptHtml::Heading() {
    // Ends the title row and opens the next one in the middle of its colspan; each case adds the
    // number and the closing part, such as "3><hr>".
    const std::string rule = "</td></tr><tr><td colspan=";
    switch (LocalSet.RollStyle) {
    case 1:
        Html += "<tr><td>" + T(22) + "</td><td>" + T(70) + "</td><td align='right'>" + T(27) + " " + rule + "3><hr></td></tr>";
        Cols = 3;
        break;
    case 3:
        Html += "<tr><td>" + T(22) + "</td><td>" + T(21) + "</td><td>" + T(26) + "</td><td align='right'>" + T(27) + " " +
                rule + "4><hr></td></tr>";
        Cols = 4;
        break;
    case 4:
        Html += "<tr><td>" + T(21) + "</td><td>" + T(22) + "</td><td>" + T(27) + "</td><td align='right'>" + T(32) + "%" +
                rule + "4><hr></td></tr>";
        Cols = 4;
        break;
    case 5:
        Html += "<tr><td>" + T(22) + "</td><td align='right'>" + T(27) + " " + rule + "2><hr></td></tr>";
        Cols = 2;
        break;
    // Style 0 lands here as well, though LineRows has a case of its own for it.
    default:
        Html += "<tr><td>" + T(21) + "</td><td>" + T(22) + "</td><td align='right'>" + T(27) + " " + rule + "3><hr></td></tr>";
        Cols = 3;
        break;
    }
}

// The last cell of a line row. With the price hidden it is still written, empty, so that the row
// keeps its column.
std::string CReceiptHtml::AmountCell(int slot) const {
    const CSaleItem& item = Sale.Items[slot];
    if (item.Flags & kLinePriceHidden) return "<td></td>";
    const std::string amount = E(ItemAmountText(Sale, slot));
    // The T marks a line with a tax code, and only when the store prints that mark.
    if (item.TaxCode != 0 && Head.PrintTaxedMark) return "<td align='right'>" + amount + "T</td>";
    return "<td align='right'>" + amount + " </td>";
}

void CReceiptHtml::LineRows(int slot) {
    const CSaleItem& item = Sale.Items[slot];
    const bool qtyHidden = item.Flags & kLineQtyHidden;
    const bool priceHidden = item.Flags & kLinePriceHidden;
    const std::string q = E(FormatQty(item.Qty));
    const std::string d = E(FieldText(item.Description));
    const std::string cell = AmountCell(slot);
    switch (LocalSet.RollStyle) {
    case 0:
        // With the quantity hidden the description spans both columns, which keeps the amount in
        // the third.
        Html += (qtyHidden ? "<tr><td colspan=2>" + d + "</td>" : "<tr><td>" + q + "</td><td>" + d + "</td>") + cell + "</tr>";
        break;
    case 1: Html += "<tr><td>" + d + "</td><td>" + E(FieldText(item.ItemNumber)) + "</td>" + cell + "</tr>"; break;
    case 5: Html += "<tr><td>" + d + "</td>" + cell + "</tr>"; break;
    case 3: {
        // The unit price after the line's own discounts; the amount in the last cell comes from
        // ItemAmountText.
        const std::string net = E(FormatNumber(ItemNetPrice(Sale, slot)));
        if (qtyHidden && priceHidden) Html += "<tr><td>" + d + "</td>";
        else if (qtyHidden) Html += "<tr><td>" + d + "</td><td>" + net + "</td>";
        else Html += "<tr><td>" + d + "</td><td>" + q + "</td><td>" + net + "</td>";
        Html += cell + "</tr>";
        break;
    }
    // The last column holds the tax percent here, so the amount is written as a middle cell and
    // the ready-made amount cell isn't used.
    case 4:
        Html += qtyHidden ? "<tr><td>" + d + "</td>" : "<tr><td>" + q + "</td><td>" + d + "</td>";
        if (priceHidden) {
            // Two empty cells stand in for the amount and the tax percent.
            Html += "<td></td><td></td>";
        } else {
            Html += "<td>" + E(ItemAmountText(Sale, slot)) + "</td>";
            Html += "<td align='right'>" + E(FormatTaxPercent(TaxPercentOf(Sale, item.TaxCode))) + "</td>";
        }
        Html += "</tr>";
        break;
    // Two rows per line: quantity and description, then item number, unit price and amount. A
    // hidden price drops the second row, and the item number with it.
    default: {
        Html += qtyHidden ? "<tr><td colspan=3>" + d + "</td></tr>" : "<tr><td>" + q + "</td><td colspan=2>" + d + "</td></tr>";
        if (priceHidden) break;
        const float full = ItemPriceWithChildren(Sale, slot);
        Html += "<tr><td>" + E(FieldText(item.ItemNumber)) + "</td><td>" + E(FormatNumber(full));
        // Shows the discount as a deduction from the full price: with a full price of 10 and a net
        // price of 8, a 2 follows the minus sign.
        if (item.AutoDiscount != 0 || item.Discount != 0) Html += "-" + E(FormatNumber(full - ItemNetPrice(Sale, slot)));
        Html += "</td>" + cell + "</tr>";
        break;
    }
    }
}

// Writes the optional rows below a line, each across all item columns. Desc2, Serial and Rental
// are indexed by the same slot as Items.
void CReceiptHtml::LineExtras(int slot) {
    const CSaleItem& item = Sale.Items[slot];
    const std::string desc2 = FieldText(Sale.Desc2[slot]);
    // Line breaks in the wrapped text survive escaping and are turned into breaks by Build.
    if (Head.PrintDescription2 && !desc2.empty()) Html += SpanRow(Cols, E(WrapText(desc2)));
    if (Head.PrintLocationOnReceipt && item.Location != 0)
        Html += SpanRow(Cols, " " + T(396) + ": " + E(LocationList.GetName(item.Location)));
    const std::string note = FieldText(Sale.Serial[slot]);
    if (!note.empty()) Html += SpanRow(Cols, " " + E(note));
    if (IsRentalMode(item.Kind)) {
        const RentalPeriod& period = Sale.Rental[slot];
        Html += SpanRow(Cols, RentedLengthText(item.Kind, period.Length.Value));
        Html += SpanRow(Cols, "  Pickup " + E(FormatDateTime(period.From, 1)));
        Html += SpanRow(Cols, "  Return " + E(FormatDateTime(period.To, 1)));
    }
    // The modifiers come last, so this return leaves out nothing else.
    if (!Head.PrintModifiersOnReceipt) return;
    // Compact modifiers stay inside a cell of their own: text between rows would be moved above
    // the table by the mail reader.
    std::string compact, joined;
    // Each of the 16 places has its own list and its own label term, 71 to 86; a zero means
    // nothing was chosen there.
    for (int m = 0; m < 16; ++m) {
        if (item.Modifiers[m] == 0) continue;
        const std::string name = ModLists[m].GetName(item.Modifiers[m]);
        if (!Head.CompactModifiers) {
            Html += SpanRow(Cols, "  " + T(71 + m) + ": " + E(name));
        } else if (joined.empty()) {
            // The first name on a text line is taken whatever its length, so one wider than
            // LineWidth still appears.
            joined = "  " + name;
        } else if (static_cast<int>(joined.size() + 2 + name.size()) > LocalSet.LineWidth) {
            // The 2 counts the comma and blank. With a LineWidth of 20, "  Large" (7) and "Extra
            // cheese" (12) would make 21, so "Extra cheese" begins a new line. The width is
            // measured before escaping, so an ampersand counts as one character.
            compact += E(joined) + "<br>";
            joined = "  " + name;
        } else {
            joined += ", " + name;
        }
    }
    // The last text line is still waiting in joined when the loop ends.
    if (!joined.empty()) compact += E(joined);
    if (!compact.empty()) Html += SpanRow(Cols, compact);
}

// Writes the amounts in the order in which they add up: discount, subtotal, taxes, handling,
// total. Discount, taxes and handling appear only when they aren't zero.
void CReceiptHtml::Totals() {
    if (Sale.SaleDiscountAmount != 0) Html += TotalRow(Cols, T(30), E(FormatNumber(Sale.SaleDiscountAmount)));
    Html += TotalRow(Cols, T(31), E(FormatNumber(Sale.Subtotal)));
    if (Head.PrintTaxOnReceipt) {
        const float amounts[3] = {Sale.Tax1, Sale.Tax2, Sale.Tax3};
        const float rates[3] = {Sale.TaxRate1, Sale.TaxRate2, Sale.TaxRate3};
        const float sum = amounts[0] + amounts[1] + amounts[2];
        if (Head.ShowTaxesSeparately) {
            int written = 0;
            for (int k = 0; k < 3; ++k) {
                if (amounts[k] == 0) continue;
                // Terms 33 to 35 name the three taxes, so k picks label, rate and amount together.
                Html += TotalRow(Cols, T(33 + k) + " " + E(FormatTaxPercent(rates[k])) + "%", E(FormatNumber(amounts[k])));
                ++written;
            }
            // The sum is worth a row only after two or more taxes; after a single one it would
            // repeat the same amount.
            if (written > 1) Html += TotalRow(Cols, T(37) + " " + T(529) + " ", E(FormatNumber(sum)), "");
        } else if (sum != 0) {
            Html += TotalRow(Cols, T(529), E(FormatNumber(sum)), "");
        }
    }
    if (Sale.Handling != 0) Html += TotalRow(Cols, T(36), E(FormatNumber(Sale.Handling)));
    Html += TotalRow(Cols, T(37), E(FormatMoney(Sale.Total)));
    if (Head.ReceiptCurrency != 0) {
        // The rates are loaded anew for each receipt that shows a second currency.
        ExchangeRateList.Load("Exchange Rates");
        // The setting counts from 1 and the list from 0, so 1 reads entry 0. A setting above
        // kListSlots takes the last entry instead of reading past the end.
        const int entry = std::min<int>(Head.ReceiptCurrency, kListSlots) - 1;
        const float rate = ExchangeRateList.Values[entry];
        // An entry with no usable rate gives no row. With a total of 50 and a rate of 1.1 the row
        // shows 55.
        if (rate > 0.001f)
            Html += TotalRow(Cols, E(FieldText(ExchangeRateList.Names[entry])), E(FormatNumber(Sale.Total * rate)));
    }
}

// Lists the first six payment places, then what is left on a gift card and the balance still due.
void CReceiptHtml::Payments() {
    for (int i = 0; i < Sale.PaymentCount; ++i) {
        // Reached only with a seventh payment. Places skipped below count towards the six as well.
        if (i == 6) {
            Html += SpanRow(Cols, "more...");
            break;
        }
        CPayment payment;
        // A place with nothing tendered is skipped before its payment is read; a payment that
        // can't be read is skipped too.
        if (Sale.SlotTendered[i] == 0 || !payment.Load(Sale.SlotPayment[i])) continue;
        const std::string label = E(PayTypeName(payment.PayType));
        const std::string amount = E(FormatMoney(payment.Amount));
        // For a payment with a card transaction the comment is printed beside the pay type.
        if (Head.CardProcessingOn && payment.CardTransaction != 0)
            Html += TotalRow(Cols, label + " " + E(FieldText(payment.Comment)), amount);
        else
            Html += TotalRow(Cols, label, amount);
        CGiftCard card{};
        // The comment of a gift card payment holds the card's number. The lookup runs only for
        // that pay type, and 0 means the card was found. One column less in the span puts the
        // remaining balance under the item amounts, set in from the payments.
        if (payment.PayType == kPayTypeGiftCard && card.FindByNumber(FieldText(payment.Comment), false) == 0)
            Html += TotalRow(Cols - 1, T(118) + " " + T(53), E(FormatMoney(card.Balance)));
    }
    // The small threshold keeps a rest left by float sums from printing as a balance.
    if (Sale.Balance > 0.001f) Html += TotalRow(Cols, T(53) + " " + T(130), E(FormatMoney(Sale.Balance)));
}

// Writes what follows the table, so its lines end in breaks instead of being rows.
void CReceiptHtml::Closing() {
    if (Head.PrintPaymentType) {
        for (int j = 0; j < 6 && j < Sale.PaymentCount; ++j) {
            // The same six places as in Payments; one with nothing tendered or with negative
            // change gets no line.
            if (Sale.SlotTendered[j] == 0 || Sale.SlotChange[j] < 0) continue;
            Html += T(38) + " " + E(FormatMoney(Sale.SlotTendered[j])) + ", " + T(11) + " " +
                    E(FormatMoney(Sale.SlotChange[j])) + "<br>";
        }
    }
    // Printed as unsigned, so a number past the signed range shows as a large positive one instead
    // of with a minus sign.
    const std::string invoice = std::to_string(static_cast<uint32_t>(Sale.InvoiceNumber));
    Html += T(124) + "# " + invoice + "<br>";
    if (Head.PrintOrderNumber) Html += T(92) + "# " + OrderNumberText(Sale.InvoiceNumber) + "<br>";
    Html += T(50) + ": " + E(FormatDateTime(Sale.SaleTime, 1)) + "<br>";
    if (Sale.Staff != 0 && Head.PrintSalespersonName) Html += T(12) + ": " + E(TCDB.GetName(Sale.Staff)) + "<br>";
    if (Sale.Cashier != 0 && Head.PrintCashierName) Html += T(8) + ": " + E(TCDB.GetName(Sale.Cashier)) + "<br>";

    CCustomer customer;
    // Customer 0 means none. When the record can't be read, address, balance and points are left
    // out and the receipt goes on.
    if (Sale.Customer != 0 && customer.ReadById(Sale.Customer)) {
        if (Head.PrintCustomerAddress) Html += "<br>" + E(customer.AddressBlock()) + "<br>";
        if (customer.Balance != 0) Html += T(9) + " " + T(53) + ": " + E(FormatMoney(customer.Balance)) + "<br>";
        if (customer.Points > 0) Html += "<br>" + T(9) + " " + T(157) + ": " + std::to_string(customer.Points) + "<br>";
    }
    if (Sale.Flags & kSaleInsured) Html += E(FieldText(Head.InsuranceTermsMessage)) + "<br>";
    // A deposit sale closes with the deposit terms in place of the usual footer, not in addition
    // to it.
    const std::string terms = FieldText(Sale.PayType == kPayTypeDeposit ? Head.DepositTermsMessage : Head.ReceiptFooterMessage);
    if (!terms.empty()) Html += E(terms) + "<br>";
}
}  // namespace

std::string CSale::ReceiptHtml() const { return CReceiptHtml(*this).Build(); }
