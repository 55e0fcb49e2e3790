/*
 * Does the record work behind the customer list: it tests birthdays, prints customers, and sets,
 * clears and lists the mark. The list passes in customer ids or dates and gets rows or counts
 * back; no window is touched here. Marking goes through ChangeCustomers with one function that
 * selects index entries and one that alters the record, while the marked rows are read from the
 * shared index under its lock. Printing works through the shared print context, which is given a
 * device and must be released from it again.
 */
#include "customers/customer_list_work.h"

#include <algorithm>
#include <bitset>
#include <memory>

#include "platform/dc.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kBalanceTerm = 53, kPointsTerm = 157;

// Pads but never cuts: "42" to width 5 gets three spaces in front, and a longer text comes back
// whole. The test also keeps the unsigned subtraction from wrapping.
std::string PadLeft(std::string text, size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string PadRight(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The field length comes from the array type, so a caller cannot pass a wrong one.
template <size_t N>
std::string Text(const char (&field)[N]) { return FieldText(field, N); }

std::string PriceLevelName(uint8_t level) {
    // Guards the array index; a level above 7 gives an empty name, which prints as blanks.
    if (level > 7) return {};
    std::lock_guard lock(HeadMutex);
    return FieldText(Head.PriceLevelNames[level], sizeof Head.PriceLevelNames[level]);
}

}  // namespace

// An invalid birthday or from date matches nothing, whatever the search. Month ignores the year,
// so May 1980 matches a chosen day in May 2024. Range includes both ends and needs a valid to;
// After includes the chosen day itself.
bool BirthdayMatches(CBirthdayFind find, const CDateTime& birthday, const CDateTime& from, const CDateTime& to) {
    if (!birthday.IsValid() || !from.IsValid()) return false;
    CDateTime::Parts born, chosen;
    switch (find) {
    case CBirthdayFind::Date: return birthday.Value == from.Value;
    case CBirthdayFind::Month:
        return birthday.GetParts(born) && from.GetParts(chosen) && born.Month == chosen.Month;
    case CBirthdayFind::Year:
        return birthday.GetParts(born) && from.GetParts(chosen) && born.Year == chosen.Year;
    case CBirthdayFind::Range: return to.IsValid() && birthday.Value >= from.Value && birthday.Value <= to.Value;
    case CBirthdayFind::After: return birthday.Value >= from.Value;
    }
    return false;
}

bool BirthdayRows(CBirthdayFind find, const CDateTime& from, const CDateTime& to, std::vector<CCustomerListRow>& rows) {
    return CustomerRecordRows(
        [&](const CCustomer& record) { return BirthdayMatches(find, record.Birthday, from, to); }, rows);
}

CCustomerPrintout CustomerPrintout(const CCustomer& customer) {
    CCustomerPrintout out;
    out.Line = Text(customer.Name);
    // The separator is added with the company, so a customer without one does not get two commas
    // in a row.
    if (customer.Company[0]) out.Line += ", " + Text(customer.Company);
    out.Line += ", " + Text(customer.Address) + ", " + Text(customer.City) + ", " + Text(customer.State) + " " +
                Text(customer.PostalCode);
    // Labels are cut to 10 characters and then padded to 10, which lines up the columns from
    // customer to customer. A value wider than its column is kept whole and shifts the rest. The
    // two line ends leave a blank line after each customer.
    out.Block = PadLeft(TermTable.Term(kBalanceTerm).substr(0, 10), 10) + ": " +
                PadRight(FormatNumber(customer.Balance), 8) + " " +
                PadLeft(TermTable.Term(kPointsTerm).substr(0, 10), 10) + ": " +
                PadRight(std::to_string(customer.Points), 5) + " " + PadRight(PriceLevelName(customer.PriceLevel), 12) +
                " " + PadLeft(Text(customer.Phone), 12) + " " + PadLeft(Text(customer.Phone2), 12) + "\r\n\r\n";
    return out;
}

void PrintCustomers(const std::vector<uint16_t>& ids) {
    CPrintContext& p = PrintContext;
    LocalSet.SelectPrinter(0);
    if (HDC dc = DefaultPrinterDC()) {
        p.Dc.Attach(dc);
        DOCINFO info;
        info.lpszDocName = "Customer";
        if (p.Dc.StartDoc(&info) > 0) {
            p.Dc.StartPage();
            p.Dc.GetClipBox(&p.ClipBox);
            p.X = p.ClipBox.left;
            p.Y = p.ClipBox.top;
            CFont font;
            // Points become device pixels, negative to ask for character height: 10 points at 203
            // dots per inch give -28.
            const int height = -MulDiv(p.FontSize, p.Dc.GetDeviceCaps(LOGPIXELSY), 72);
            font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, p.FontFace);
            CFont* before = p.Dc.SelectObject(&font);
            const CSize w = p.Dc.GetTextExtent("W");
            if (w.cy > 0) p.LineHeight = w.cy;
            // Skips the division when no width was measured. With a roll width of 96, 203 dots per
            // inch and a "W" 12 wide, 96 * 0.03125 * 203 / 12 is 50.75, so 50 characters. The
            // clamp keeps the value within the single byte it is stored in.
            if (w.cx > 0) {
                const int chars = static_cast<int>(Head.PaperRollWidth * 0.03125 * p.Dc.GetDeviceCaps(LOGPIXELSX) / w.cx);
                LocalSet.LineWidth = static_cast<uint8_t>(std::clamp(chars, 0, 255));
            }
            for (uint16_t id : ids) {
                CCustomer customer;
                // Rows without a usable id arrive as 0 and are passed over, as are customers that
                // cannot be read; the rest still print.
                if (id == 0 || !customer.ReadById(id)) continue;
                const CCustomerPrintout out = CustomerPrintout(customer);
                p.PrintLine(out.Line);
                p.PrintText(out.Block, false);
            }
            p.PrintLine(" ");
            p.Dc.EndPage();
            p.Dc.EndDoc();
            p.Dc.SelectObject(before);  // the font ends here; the shared context must not keep it
        }
        // The shared context must let go of the device before it is deleted, or it would keep a
        // dead handle.
        p.Dc.Detach();
        DeletePrinterDC(dc);
    }
    LocalSet.RestoreDefaultPrinter();
}

int MarkListedCustomers(const std::vector<uint16_t>& ids) {
    // One bit for each possible 16-bit id makes the test per index entry a single lookup, however
    // long the list is. Repeated ids do no harm: 5, 5, 9 sets two bits.
    auto listed = std::make_unique<std::bitset<65536>>();
    for (uint16_t id : ids) (*listed)[id] = true;
    return ChangeCustomers([&listed](const CCustomerIndexEntry& entry) { return (*listed)[entry.Id]; },
                           [](CCustomer& record) { record.Flags |= kCustomerMarked; });
}

int UnmarkAllCustomers() {
    return ChangeCustomers([](const CCustomerIndexEntry&) { return true; },
                           [](CCustomer& record) { record.Flags &= static_cast<uint8_t>(~kCustomerMarked); });
}

std::vector<CCustomerListRow> MarkedCustomerRows() {
    // Held until the rows are complete, because the entries are shared and the refresh may change
    // them.
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    std::vector<CCustomerListRow> rows;
    // The limit counts collected rows, not entries looked at, so unmarked customers do not use it
    // up.
    for (size_t i = 0; i < CustomerIndex.Count && rows.size() < kCustomerListRowLimit; ++i) {
        const CCustomerIndexEntry& entry = CustomerEntries[i];
        if (!(entry.Flags & kCustomerMarked)) continue;
        const std::string company = FieldText(entry.CompanyKey, sizeof entry.CompanyKey);
        rows.push_back({FieldText(entry.NameKey, sizeof entry.NameKey), FieldText(entry.PhoneKey, sizeof entry.PhoneKey),
                        "* " + company, std::to_string(entry.Id)});
    }
    return rows;
}
