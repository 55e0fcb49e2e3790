/*
 * Turns a sale into the rows of the register's list and moves the selection through them.
 * BuildSaleRows gives each row a text tag that both sorts it and tells what it is; RowKind and
 * RowLine read that tag back. SelectCurrentLineRow and UpRow walk a list of such tags to match a
 * row to the selected sale line. The walks depend on the sorted order, so a new kind of row needs
 * a tag that sorts into its place.
 */
#include "register/sale_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "sale/add_item.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/lists.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermQty = 21;
constexpr int kTermDiscount = 30;
constexpr int kTermSubtotal = 31;
constexpr int kTermTax = 32;
constexpr int kTermHandling = 36;
constexpr int kTermTotal = 37;
constexpr int kTermPaid = 38;
constexpr int kTermBalance = 53;
constexpr int kTermFirstModifierGroup = 71;
constexpr int kModifierGroups = 16;
constexpr const char* kMorePayments = "more payments...";
constexpr int kTopLineParent = 255;
// Rows longer than a line's tag are its second description and modifier rows.
constexpr size_t kLineTagLength = 8;

// Five macrons (0xAF in code page 1252): the overline above the totals.
const std::string kOverline(5, '\xAF');
const std::string kGuillemet = "\xBB";

// The %03i in the tag formats pads with zeros so that text order agrees with number order: 002
// sorts before 010, while 2 would sort after 10.
std::string Printf3(const char* format, int n) {
    char text[16];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

std::string Field(const char* text, size_t width) { return std::string(text, strnlen(text, width)); }

std::string NumberOrEmpty(float value) { return value == 0 ? std::string() : FormatNumber(value); }

CSaleRow Row(std::string tag) {
    CSaleRow row;
    row.Cells[0] = std::move(tag);
    return row;
}

// Cells[5] holds the parent for a sale line and the payment number for a payment; -1 marks a row
// that has neither.
CSaleRow TotalRow(const char* tag, int term, float amount) {
    CSaleRow row = Row(tag);
    row.Cells[2] = TermTable.Term(term);
    row.Cells[4] = FormatNumber(amount);
    row.Cells[5] = "-1";
    return row;
}

void AddLineRows(CSale& sale, int n, const CSaleRowOptions& options, std::vector<CSaleRow>& rows) {
    CSaleItem& item = sale.Items[n];
    const std::string tag = Printf3("%03i001", n);
    CSaleRow line = Row(tag);
    line.Cells[1] = item.Qty == 0 ? std::string() : FormatQty(item.Qty);
    line.Cells[2] = Field(item.Description, sizeof item.Description);
    line.Cells[3] = NumberOrEmpty(item.Price);
    line.Cells[4] = NumberOrEmpty(item.Amount);
    line.Cells[5] = item.Parent == kTopLine ? std::to_string(kTopLineParent) : Printf3("%03i", item.Parent);
    rows.push_back(std::move(line));

    const std::string desc2 = Field(sale.Desc2[n], sizeof sale.Desc2[n]);
    if (options.ShowDesc2 && !desc2.empty()) {
        CSaleRow row = Row(tag + "001");
        row.Cells[2] = desc2;
        rows.push_back(std::move(row));
    }

    std::string compact;
    for (int g = 0; g < kModifierGroups; ++g) {
        if (item.Modifiers[g] == 0) continue;
        const std::string name = ModLists[g].GetName(item.Modifiers[g]);
        if (name.empty()) {
            // This changes the sale itself, not just the rows, which is why the sale is passed
            // without const.
            item.Modifiers[g] = 0;  // the entry is gone from its list
            continue;
        }
        if (options.CompactModifiers) {
            compact += (compact.empty() ? "" : ", ") + name;
            continue;
        }
        CSaleRow row = Row(tag + Printf3("10%02i", g));
        row.Cells[2] = kGuillemet + TermTable.Term(kTermFirstModifierGroup + g) + ": " + name;
        rows.push_back(std::move(row));
    }
    if (!compact.empty()) {
        CSaleRow row = Row(tag + "100");
        row.Cells[2] = kGuillemet + compact;
        rows.push_back(std::move(row));
    }
}

void AddPaymentRows(const CSale& sale, const CSaleRowOptions& options, std::vector<CSaleRow>& rows) {
    if (sale.PaymentCount == 0) return;
    int k = 0;
    for (; k < sale.PaymentCount; ++k) {
        // Payments past the limit share one row, and k steps over it. If the limit were 6, ten
        // payments would give w000 to w005, the "more payments" row w006 and the balance x007.
        if (k >= kShownPayments) {
            CSaleRow more = Row(Printf3("w%03i", kShownPayments));
            more.Cells[2] = kMorePayments;
            more.Cells[5] = "-1";
            rows.push_back(std::move(more));
            ++k;
            break;
        }
        CPayment payment;
        const int32_t number = sale.SlotPayment[k];
        // A slot that cannot be loaded or has no amount gives no row but still counts in k, so the
        // tags may skip a number.
        if (!options.LoadPayment || !options.LoadPayment(number, payment) || payment.Amount == 0) continue;
        CSaleRow row = Row(Printf3("w%03i", k));
        row.Cells[2] = PayTypeName(payment.PayType);
        row.Cells[4] = FormatNumber(payment.Amount);
        row.Cells[5] = std::to_string(number);
        rows.push_back(std::move(row));
    }
    CSaleRow balance = Row(Printf3("x%03i", k));
    balance.Cells[2] = TermTable.Term(sale.Paid ? kTermPaid : kTermBalance);
    if (!sale.Paid) balance.Cells[4] = FormatNumber(sale.Balance);
    rows.push_back(std::move(balance));
}

}  // namespace

std::vector<CSaleRow> BuildSaleRows(CSale& sale, const CSaleRowOptions& options) {
    std::vector<CSaleRow> rows;
    rows.reserve(kSaleItems * 2 + 16);
    for (int n = 0; n < kSaleItems; ++n) {
        const CSaleItem& item = sale.Items[n];
        // An empty slot is passed over and does not end the loop, so the number in a tag is the
        // item's slot in the sale, not its place on the screen.
        if (item.Product == 0 || (item.Options2 & kOption2NotListed)) continue;
        AddLineRows(sale, n, options, rows);
    }

    // The overline goes on the first row below the sale lines: d1 if there is one, otherwise d2,
    // otherwise the subtotal.
    const bool firstDiscount = sale.AutoDiscountAmount != 0;
    if (firstDiscount) {
        CSaleRow d1 = TotalRow("d1", kTermDiscount, sale.AutoDiscountAmount);
        d1.Cells[1] = kOverline;
        d1.Cells[3] = "%" + FormatPercent(sale.AutoDiscountPercent);
        rows.push_back(std::move(d1));
    }
    if (sale.SaleDiscountAmount != 0) {
        CSaleRow d2 = TotalRow("d2", kTermDiscount, sale.SaleDiscountAmount);
        if (!firstDiscount) d2.Cells[1] = kOverline;
        d2.Cells[3] = "%" + FormatPercent(sale.SaleDiscountPercent);
        rows.push_back(std::move(d2));
    }
    CSaleRow subtotal = TotalRow("s", kTermSubtotal, sale.Subtotal);
    if (sale.DiscountTotal == 0) subtotal.Cells[1] = subtotal.Cells[3] = kOverline;
    rows.push_back(std::move(subtotal));
    rows.push_back(TotalRow("t", kTermTax, sale.Tax1 + sale.Tax2 + sale.Tax3));
    rows.push_back(TotalRow("u", kTermHandling, sale.Handling));
    rows.push_back(TotalRow("v", kTermTotal, sale.Total));
    AddPaymentRows(sale, options, rows);
    // Tags compare as text, as the list sorts them; built in that order already but for
    // nothing, so the order is fixed here once.
    std::stable_sort(rows.begin(), rows.end(), [](const CSaleRow& a, const CSaleRow& b) { return a.Tag() < b.Tag(); });
    return rows;
}

std::string TotalDisplayText(const CSale& sale) { return std::string(22, ' ') + FormatNumber(sale.Total); }

CSaleRowKind RowKind(const std::string& tag) {
    if (tag.empty()) return CSaleRowKind::Unknown;
    switch (tag[0]) {
    case 'd': return CSaleRowKind::Discount;
    case 's': return CSaleRowKind::Subtotal;
    case 't': return CSaleRowKind::Tax;
    case 'u': return CSaleRowKind::Handling;
    case 'v': return CSaleRowKind::Total;
    case 'w': return CSaleRowKind::Payment;
    case 'x': return CSaleRowKind::Balance;
    default: return tag[0] >= '0' && tag[0] <= '9' ? CSaleRowKind::Line : CSaleRowKind::Unknown;
    }
}

// Reads at most three leading digits, so 012001 gives 12. A tag that starts with a letter gives 0,
// the same as the first line, as does a number past the last slot; callers must rule out the
// totals rows first.
int16_t RowLine(const std::string& tag) {
    int n = 0;
    for (size_t i = 0; i < 3 && i < tag.size() && tag[i] >= '0' && tag[i] <= '9'; ++i) n = n * 10 + (tag[i] - '0');
    return n < 0 || n >= kSaleItems ? 0 : static_cast<int16_t>(n);
}

namespace {

bool StopsTheWalk(const std::string& tag) {
    return tag.compare(0, 2, "d1") == 0 || tag.compare(0, 2, "d2") == 0 || tag.compare(0, 1, "s") == 0;
}

bool IsTotalsRow(const std::string& tag) {
    const CSaleRowKind kind = RowKind(tag);
    return kind != CSaleRowKind::Line && kind != CSaleRowKind::Unknown;
}

CRowChoice Choice(int row) { return CRowChoice{row, {row + 3, row}}; }

}  // namespace

CRowChoice SelectCurrentLineRow(const std::vector<std::string>& tags, int16_t& selected) {
    for (;;) {
        for (size_t i = 0; i < tags.size() && !StopsTheWalk(tags[i]); ++i) {
            const int16_t number = RowLine(tags[i]);
            // A line's further rows carry the same number, but its main row sorts first and so is
            // the one found.
            if (number < selected) continue;
            selected = number;
            return Choice(static_cast<int>(i));
        }
        if (selected <= 0) return Choice(0);
        --selected;
    }
}

bool UpRow(const std::vector<std::string>& tags, int16_t& selected, CRowChoice& choice) {
    if (selected > 0) --selected;
    // Subtotal, tax, handling and total are always in the list, so the last three rows can never
    // be sale lines and the search starts above them.
    for (int i = static_cast<int>(tags.size()) - 4; i >= 0; --i) {
        const std::string& tag = tags[i];
        if (IsTotalsRow(tag)) {
            // A totals row at the very top means there are no sale lines, so row 0 is chosen.
            if (i != 0) continue;
            choice = Choice(0);
            return true;
        }
        if (tag.size() > kLineTagLength) continue;
        const int16_t number = RowLine(tag);
        if (number > selected) continue;
        selected = number;
        choice = Choice(i);
        return true;
    }
    return false;
}
