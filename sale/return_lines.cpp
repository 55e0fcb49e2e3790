/*
 * Shows a finished invoice as sorted rows and brings chosen lines of it into the current sale as
 * returns. Every row carries a text key, which both orders the list and lets a clicked row be
 * traced back to its slot. A return first makes sure of room in the sale, then raises the return
 * counts on the stored invoice, and only then fills in the sale, so a refusal leaves the sale as
 * it was. The limit that bounds the prompt is applied again to the freshly read invoice before
 * that is written.
 */
#include "sale/return_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "platform/format.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/lines.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermDiscount = 30;
constexpr int kTermSubtotal = 31;
constexpr int kTermTax = 32;
constexpr int kTermHandling = 36;
constexpr int kTermTotal = 37;
constexpr int kTermPaid = 38;
constexpr int kTermBalance = 53;
constexpr int kLinkedPayments = 6;
// ReturnCount is one byte, so no line can count more returned units than this.
constexpr int kReturnCountLimit = 255;
constexpr int kColumnQty = 1, kColumnDescription = 2, kColumnPrice = 3, kColumnAmount = 4, kColumnWith = 5;
// Five overlines of the Windows Latin-1 code page.
const std::string kOverline(5, '\xAF');

// The lock lasts only for this one read, so ReturnRows does not hold the mutex while it loads
// payments and builds its rows.
bool ShowsSecondDescriptions() {
    std::lock_guard lock(HeadMutex);
    return Head.ShowDesc2 != 0;
}

CReturnRow SummaryRow(const std::string& key, const std::string& label, const std::string& amount) {
    CReturnRow row;
    row.Columns[0] = key;
    row.Columns[kColumnDescription] = label;
    row.Columns[kColumnAmount] = amount;
    row.Columns[kColumnWith] = "-1";
    return row;
}

std::string NonZero(float value) { return value != 0 ? FormatNumber(value) : std::string(); }

// A return line has a negative quantity, so it fails this test and cannot itself be returned.
bool IsSoldLine(const CSaleItem& line) { return line.Description[0] != 0 && line.Qty > 0; }

// The run has to be unbroken, because CopyReturns lays its trees one behind another from first. A
// slot counts as taken as soon as its product, item number or description is set.
bool SlotsFree(const CSale& sale, int first, int count) {
    if (first < 0 || first + count > kSaleItems) return false;
    for (int s = first; s < first + count; ++s) {
        const CSaleItem& item = sale.Items[s];
        if (item.Product != 0 || item.ItemNumber[0] != 0 || item.Description[0] != 0) return false;
    }
    return true;
}

// Re-reads invoice n inside the exclusive open, checks every pick against it, raises the return
// counts and stores it there.
CReturnResult CountReturns(int32_t n, const std::vector<CReturnPick>& picks, CSale& stored) {
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadWrite) != 0) return CReturnResult::NotStored;
    if (!stored.ReadItemsAt(invoices, count, n)) return CReturnResult::NotStored;
    if (stored.IsOpen()) return CReturnResult::NoLongerAvailable;
    // All picks are checked before any count is raised, so a single refusal writes nothing. A slot
    // may be picked only once: two picks of one line would both be measured against the same
    // unraised count.
    for (const CReturnPick& pick : picks) {
        const CSaleItem& line = stored.Items[pick.Slot];
        if (!IsSoldLine(line) || pick.Qty > AvailableToReturn(line)) return CReturnResult::NoLongerAvailable;
    }
    // The sum fits the byte because AvailableToReturn caps the units sold at 255: with 250 already
    // returned, at most 5 more pass the check above.
    for (const CReturnPick& pick : picks)
        stored.Items[pick.Slot].ReturnCount = static_cast<uint8_t>(stored.Items[pick.Slot].ReturnCount + pick.Qty);
    if (!stored.WriteInvoice(invoices)) return CReturnResult::NotStored;
    return CReturnResult::Done;
}

}  // namespace

std::vector<CReturnRow> ReturnRows(const CSale& invoice) {
    std::vector<CReturnRow> rows;
    const bool desc2 = ShowsSecondDescriptions();
    for (int slot = 0; slot < kSaleItems; ++slot) {
        const CSaleItem& line = invoice.Items[slot];
        if (!IsSoldLine(line)) continue;
        CReturnRow row;
        // Three digits keep text order equal to slot order, and the longer key of a second
        // description sorts right behind its line: 007, 007000, 008.
        row.Columns[0] = StrFormatInt("%03i", slot);
        row.Columns[kColumnQty] = FormatQty(line.Qty);
        row.Columns[kColumnDescription] = FieldText(line.Description);
        row.Columns[kColumnPrice] = NonZero(line.Price);
        row.Columns[kColumnAmount] = NonZero(line.Amount);
        row.Columns[kColumnWith] = StrFormatByte("%03i", line.Parent);
        if (line.ReturnCount != 0) row.Columns[kReturnColumnReturned] = StrFormatByte("%i", line.ReturnCount);
        rows.push_back(row);
        if (desc2 && invoice.Desc2[slot][0] != 0) {
            CReturnRow second;
            second.Columns[0] = row.Columns[0] + "000";
            second.Columns[kColumnDescription] = FieldText(invoice.Desc2[slot]);
            rows.push_back(second);
        }
    }
    const std::string discount = TermTable.Term(kTermDiscount);
    if (invoice.AutoDiscountAmount != 0) {
        CReturnRow row = SummaryRow("d1", discount, FormatNumber(invoice.AutoDiscountAmount));
        row.Columns[kColumnQty] = kOverline;
        row.Columns[kColumnPrice] = "%" + FormatPercent(invoice.AutoDiscountPercent);
        rows.push_back(row);
    }
    if (invoice.SaleDiscountAmount != 0) {
        CReturnRow row = SummaryRow("d2", discount, FormatNumber(invoice.SaleDiscountAmount));
        // The overline marks the top of the summary block, so this row takes it only when no
        // automatic discount row stands above it.
        if (invoice.AutoDiscountAmount == 0) row.Columns[kColumnQty] = kOverline;
        row.Columns[kColumnPrice] = "%" + FormatPercent(invoice.SaleDiscountPercent);
        rows.push_back(row);
    }
    CReturnRow subtotal = SummaryRow("s", TermTable.Term(kTermSubtotal), FormatNumber(invoice.Subtotal));
    if (invoice.DiscountTotal == 0) subtotal.Columns[kColumnQty] = subtotal.Columns[kColumnPrice] = kOverline;
    rows.push_back(subtotal);
    rows.push_back(SummaryRow("t", TermTable.Term(kTermTax), FormatNumber(invoice.Tax1 + invoice.Tax2 + invoice.Tax3)));
    rows.push_back(SummaryRow("x", TermTable.Term(kTermHandling), FormatNumber(invoice.Handling)));
    rows.push_back(SummaryRow("y", TermTable.Term(kTermTotal), FormatNumber(invoice.Total)));
    if (invoice.PaymentCount > 0) {
        for (int i = 0; i < invoice.PaymentCount; ++i) {
            if (i == kLinkedPayments) {
                rows.push_back(SummaryRow(StrFormatInt("z%03i", i), "more payments...", ""));
                break;
            }
            CPayment payment;
            // A payment that cannot be loaded or has no amount gets no row. The keys follow i all
            // the same, so its number is simply left out.
            if (!payment.Load(invoice.SlotPayment[i]) || payment.Amount == 0) continue;
            rows.push_back(SummaryRow(StrFormatInt("z%03i", i), PayTypeName(payment.PayType), FormatNumber(payment.Amount)));
        }
        // The closing row needs a key behind every payment. Two payments use z000 and z001 and it
        // gets z003; with eight, z006 is the row for the further payments and it gets z007.
        const int last = invoice.PaymentCount > kLinkedPayments ? kLinkedPayments + 1 : invoice.PaymentCount + 1;
        rows.push_back(invoice.Paid == 0
                           ? SummaryRow(StrFormatInt("z%03i", last), TermTable.Term(kTermBalance), FormatNumber(invoice.Balance))
                           : SummaryRow(StrFormatInt("z%03i", last), TermTable.Term(kTermPaid), ""));
    }
    // Digits sort before letters, so the lines come first and the summary follows by its letters:
    // d, s, t, x, y, z. A new kind of row finds its place through its key, not through where it is
    // added above.
    std::stable_sort(rows.begin(), rows.end(), [](const CReturnRow& a, const CReturnRow& b) { return a.Key() < b.Key(); });
    return rows;
}

bool IsSummaryReturnKey(const std::string& key) {
    return !key.empty() && std::string("dstxyz").find(key[0]) != std::string::npos;
}

int SlotOfReturnKey(const std::string& key) {
    // The length tells a line from its second description: 012 gives slot 12, while 012000 gives
    // -1.
    if (key.size() != 3 || IsSummaryReturnKey(key)) return -1;
    int slot = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), slot);
    if (error != std::errc() || end != key.data() + key.size()) return -1;
    return slot >= 0 && slot < kSaleItems ? slot : -1;
}

int AvailableToReturn(const CSaleItem& line) {
    if (!IsSoldLine(line)) return 0;
    // A started unit cannot be returned: of 2.5 sold with 1 already back, 1 is left. The count may
    // exceed the units sold without the result falling below 0.
    const double sold = std::min<double>(std::trunc(line.Qty), kReturnCountLimit);
    return std::max(0, static_cast<int>(sold) - line.ReturnCount);
}

int ReturnQtyFromAnswer(int answer, int available) { return std::clamp(answer, 0, std::max(available, 0)); }

float ReturnedDiscount(const CSaleItem& line, const CSale& invoice) {
    // The percents compound and do not add up: 10 on the line and 5 automatic keep 0.9 x 0.95 =
    // 0.855, which is a discount of 14.5 and not 15.
    const double kept = (1 - line.Discount / 100.0) * (1 - invoice.AutoDiscountPercent / 100.0) *
                        (1 - invoice.SaleDiscountPercent / 100.0);
    return static_cast<float>(100.0 * (1 - kept));
}

CReturnResult CopyReturns(int32_t n, const std::vector<CReturnPick>& picks, CSale& sale, CSale& stored) {
    // Room for every tree first: a return is copied whole or not at all.
    int needed = 0;
    for (const CReturnPick& pick : picks) needed += ItemTreeSize(stored, pick.Slot);
    int first = sale.FirstFreeItem();
    if (first < 0 || !SlotsFree(sale, first, needed)) return CReturnResult::NoRoom;

    // Room has to be settled before this call, because it raises the counts on the stored invoice.
    // Afterwards stored holds the invoice as just read again, and the copying below works from
    // that.
    const CReturnResult counted = CountReturns(n, picks, stored);
    ShowSaleStoreNotice();
    if (counted != CReturnResult::Done) return counted;

    // An invoice without a customer leaves the sale's own customer and exemptions alone. Otherwise
    // the three exemption bits are set or cleared as on the invoice, and the other flags stay.
    if (stored.Customer != 0) {
        sale.Customer = stored.Customer;
        sale.Flags = static_cast<uint8_t>((sale.Flags & ~kReturnCustomerFlags) | (stored.Flags & kReturnCustomerFlags));
    }
    for (const CReturnPick& pick : picks) {
        const int size = ItemTreeSize(stored, pick.Slot);
        if (!CopyItemTo(stored, pick.Slot, sale, first)) continue;  // room was checked above
        for (int s = first; s < first + size; ++s) {
            CSaleItem& copy = sale.Items[s];
            copy.QtyTaken = 0;
            copy.QtyBackordered = 0;
            copy.ReturnCount = 0;
            // The whole tree goes back to stock, or stays out, by the one reason.
            copy.ReturnReason = pick.Reason;
        }
        // A part or modifier returned alone is a line of its own here.
        sale.Items[first].Parent = kTopLine;
        // The minus sign is what makes the line a return.
        SetItemQty(sale, first, static_cast<float>(-pick.Qty));
        SetItemDiscount(sale, first, ReturnedDiscount(stored.Items[pick.Slot], stored));
        // The next tree starts right behind this one, inside the run that SlotsFree checked.
        first += size;
    }
    return CReturnResult::Done;
}
