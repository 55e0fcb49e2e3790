// The kitchen's correction slip: a line that went to the kitchen changed its quantity.
#include <string>

#include "platform/text.h"
#include "print/printcontext.h"
#include "sale/lines.h"
#include "sale/roll_lines.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/customer_queries.h"
#include "store/head.h"
#include "store/lists.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

// The slip first prints a heading from the sale, each part of it governed by a store setting or a
// nonzero number, then the change, then the affected items. The change is signed: positive for
// units added, negative for units removed. A slot outside the sale prints nothing.
void CSale::PrintCorrectionSlip(int line, float change) {
    if (line < 0 || line >= kSaleItems) return;
    CPrintContext& p = PrintContext;
    CFont rollFont;
    p.SetUpRoll(rollFont, 2);
    p.PrintText("*** Correction ***\n\n", false);
    if (Head.PrintCustomerAddress && Customer != 0) p.PrintText(CustomerAddressBlock(Customer), false);
    p.PrintLine(TermTable.Term(50) + ": " + FormatDateTime(SaleTime, 1));
    if (Staff != 0 && Head.PrintSalespersonName) p.PrintLine(TermTable.Term(12) + ": " + TCDB.GetName(Staff));
    if (Cashier != 0 && Head.PrintCashierName) p.PrintLine(TermTable.Term(8) + ": " + TCDB.GetName(Cashier));
    p.PrintLine(TermTable.Term(124) + ": " + std::to_string(static_cast<uint32_t>(InvoiceNumber)));
    if (Head.PrintOrderNumber) p.PrintLine(TermTable.Term(92) + "# " + OrderNumberText(InvoiceNumber));
    p.PrintLine(" ");

    const CSaleItem& changed = Items[line];
    if (changed.Seat > 0) p.PrintLine("  Seat# " + std::to_string(changed.Seat));
    // Serial runs parallel to Items, so the changed line's slot finds its note too.
    const std::string note = FieldText(Serial[line]);
    if (!note.empty()) p.PrintLine(note);
    if (Head.PrintLocationOnList && changed.Location != 0)
        p.PrintWrapped(TermTable.Term(396) + ": " + LocationList.GetName(changed.Location), false);
    // A change of -2 prints as "Removed Qty 2". Subtracting from 0.0f keeps a zero change a plain
    // 0, where a negation would give -0.
    p.PrintLine(change > 0 ? "Added Qty " + FormatQty(change) : "Removed Qty " + FormatQty(0.0f - change));

    // Every slot, the last one too: a child of the changed line may stand in slot 149.
    CItemMarks marks{};
    // The marks are indexed by slot, so the loop below prints the tree in the order of the sale's
    // lines, whatever order it was walked in.
    MarkItemTree(*this, line, marks);
    for (int i = 0; i < kSaleItems; ++i) {
        if (!marks[i]) continue;
        p.PrintLine(FieldText(Items[i].Description));
        if (Head.PrintModifiersOnList) PrintModifierLines(Items[i]);
    }
    p.FeedLines();
}
