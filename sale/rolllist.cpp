// The roll list: a sale without prices on a roll, the order ticket of the kitchen, bar and
// packing printers, and in gift mode the gift receipt.
#include <string>

#include "platform/text.h"
#include "print/printcontext.h"
#include "sale/roll_lines.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"
#include "store/employees.h"
#include "store/customer_queries.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {
// Bit of CSaleItem::Flags that suppresses the quantity row.
constexpr uint8_t kLineQtyHidden = 0x40;

std::string T(int n) { return TermTable.Term(n); }

// Prints one sale in a single pass: Lines gathers compact add-ons in AddOns, and Print puts out
// what is left of them. Style and ItemFilter are read from the shared PrintContext, so they must
// be set before Print runs.
class CRollList {
public:
    explicit CRollList(const CSale& sale) : Sale(sale), P(PrintContext) {}
    void Print();

private:
    void Heading();
    void Lines();
    void LineRows(int slot, float qty);
    void Barcode();

    const CSale& Sale;
    CPrintContext& P;
    // Members rather than locals, so that each font outlives the calls that print with it.
    CFont RollFont, BarcodeFont;
    std::string AddOns;
    bool Gift() const { return P.Style == kStyleGiftReceipt; }
};

void CRollList::Print() {
    // Must come first, since everything below prints with the roll font and position prepared
    // here.
    P.SetUpRoll(RollFont, 2);
    if (Gift()) {
        PrintRollLogo();
        P.PrintText(Head.ReceiptHeaderText() + "\n", Head.CenterCompanyOnRoll);
        P.PrintText("Gift Receipt\n\n", true);
    }
    Heading();
    Lines();
    // Lines flushes add-ons only when another top line follows, so those of the last item are
    // still waiting here.
    if (!AddOns.empty()) P.PrintLine(AddOns);
    P.PrintText(FieldText(Sale.Message), false);
    if (Head.PrintOrderNumber) P.PrintLine(T(92) + "# " + OrderNumberText(Sale.InvoiceNumber));
    if (Gift() && Head.PrintBarcodedRecordNumber) Barcode();
    P.FeedLines();
}

void CRollList::Heading() {
    // A gift receipt names the giver; the address stays with the giver.
    if (Gift() && Sale.Customer != 0) P.PrintText("Gift From: " + CustomerNameById(Sale.Customer), false);
    else if (Head.PrintCustomerAddress && Sale.Customer != 0) P.PrintText(CustomerAddressBlock(Sale.Customer), false);
    P.PrintLine(T(50) + ": " + FormatDateTime(Sale.SaleTime, 1));
    if (Sale.Staff != 0 && Head.PrintSalespersonName) P.PrintLine(T(12) + ": " + TCDB.GetName(Sale.Staff));
    if (Sale.Cashier != 0 && Head.PrintCashierName) P.PrintLine(T(8) + ": " + TCDB.GetName(Sale.Cashier));
    P.PrintLine(T(124) + ": " + std::to_string(static_cast<uint32_t>(Sale.InvoiceNumber)));
    P.PrintLine(" ");
}

// With compact add-ons, lines that have a parent are joined under their top line and skip
// LineRows, so they get no rows of their own for notes, modifiers or seat.
void CRollList::Lines() {
    const int width = LocalSet.LineWidth;
    for (int i = 0; i < kSaleItems; ++i) {
        if (!Sale.ItemNeedsPrinting(i)) continue;
        const CSaleItem& item = Sale.Items[i];
        if (Head.CompactAddOns) {
            const std::string description = FieldText(item.Description);
            if (item.Parent != kTopLine) {
                std::string piece = (AddOns.empty() ? "  " : ", ") + description;
                // The separator counts too: at width 40, 30 characters held plus ", " and a name
                // of 9 make 41, so the held line prints and the name starts a new one.
                if (!AddOns.empty() && static_cast<int>((AddOns + piece).size()) > width) {
                    P.PrintLine(AddOns);
                    AddOns.clear();
                    piece = "  " + description;
                }
                AddOns += piece;
                continue;
            }
            // The held add-ons belong to the item before, so they go out before this item's
            // description.
            if (!AddOns.empty()) {
                P.PrintLine(AddOns);
                AddOns.clear();
            }
        }
        // Filter 2 lists only the quantity not yet taken; otherwise the full line quantity is
        // shown.
        LineRows(i, P.ItemFilter == 2 ? UntakenQty(item) : item.Qty);
    }
}

void CRollList::LineRows(int slot, float qty) {
    const CSaleItem& item = Sale.Items[slot];
    P.PrintLine(FieldText(item.Description));
    const std::string desc2 = FieldText(Sale.Desc2[slot]);
    if (!desc2.empty()) P.PrintWrapped(desc2, false);
    const std::string note = FieldText(Sale.Serial[slot]);
    if (!note.empty()) P.PrintLine(note);
    if (Head.PrintLocationOnList && item.Location != 0)
        P.PrintWrapped(" " + T(396) + ": " + LocationList.GetName(item.Location), false);
    // A quantity of exactly 1 goes without saying, and the item number shares its row, so it is
    // left out as well.
    if (!(item.Flags & kLineQtyHidden) && qty != 1)
        P.PrintLine("  Qty " + FormatQty(qty) + ",  #" + FieldText(item.ItemNumber));
    if (Head.PrintModifiersOnList) PrintModifierLines(item);
    if (item.Seat > 0) P.PrintLine("  Seat# " + std::to_string(item.Seat));
}

// The record number in the barcode font, centred, its lines as high as the font.
void CRollList::Barcode() {
    // The size in points becomes pixels, negative to ask for character height: 24 points at 203
    // dots per inch give -68.
    BarcodeFont.CreateFont(-MulDiv(Head.BarcodeFontSize, P.Dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0,
                           0, ANSI_CHARSET, 5, 5, 2, VARIABLE_PITCH, FieldText(LocalSet.BarcodeFont));
    P.Dc.SelectObject(&BarcodeFont);
    const std::string text = "\n" + Head.BarcodeNumber(Sale.InvoiceNumber) + "\n\n";
    const int lineHeight = P.LineHeight;
    // Measured after the font is selected, since the extent depends on it. The old height is put
    // back after printing, or later text would be spaced like barcodes.
    P.LineHeight = P.Dc.GetTextExtent(text).cy;
    P.PrintText(text, true);
    P.LineHeight = lineHeight;
    P.Dc.SelectObject(&RollFont);
}
}  // namespace

void CSale::PrintRollList() { CRollList(*this).Print(); }
