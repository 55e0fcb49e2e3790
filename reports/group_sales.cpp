/*
 * Adds up sales per product over a period and groups the products by up to four chosen attributes.
 * BuildGroupSales first sizes a table by product position and fills it with stock and attributes,
 * then walks the invoices to add quantities and amounts to it, and last merges the products into
 * groups whose sorted keys give the order of the rows. GroupSalesReport turns those finished rows
 * into the title, header and body of a report. The product index must be refreshed before the
 * table is sized, because every later step addresses products by position.
 */
#include "reports/group_sales.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "reports/daily_sales.h"
#include "reports/invoice_walk.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "sale/totals.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/products.h"
#include "store/progress.h"
#include "store/vendors.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

constexpr int kTermStock = 20, kTermSold = 59, kTermAmount = 96, kTermDepartment = 58, kTermCategory = 45,
              kTermSupplier = 87, kTermAuthor = 97, kTermFeature = 98;
// The columns' words: edition, binding, color, size.
constexpr int kAttributeColumnTerms[kGroupAttributes] = {74, 73, 72, 71};

// A product position's figures over the period; sums in doubles, so that a year adds up to the cent.
struct CGroupProduct {
    float Stock = 0;
    // Ids into the "Mod 1" to "Mod 4" lists, in that order; the report's columns run the other way
    // round.
    uint8_t Attributes[kGroupAttributes] = {};
    double Sold = 0;
    double Amount = 0;
};

struct CGroupSums {
    double Stock = 0, Sold = 0, Amount = 0;
};

// The filter's id, or -1 when it does not narrow.
int FilterId(const CListTable& list, const std::string& name) {
    // A name that is not in the list gives -1 too, so it does not narrow the report. Real ids are
    // 0 to 255 and cannot be mistaken for -1.
    uint8_t id = 0;
    return !name.empty() && list.Find(name, id) ? id : -1;
}

// The line's sales amount after its discounts and its share of the sale discounts (to the cent,
// the shares adding up to the sale's), itself to the cent; with prices that hold their taxes,
// without the taxes.
double LineAmount(const CSale& sale, int slot, double share, bool taxIncluded) {
    const CSaleItem& item = sale.Items[slot];
    if (!taxIncluded) return RoundCents(item.Amount) - share;
    const double net = ItemNetPrice(sale, slot);
    // A net price of 0 would make the division below fail.
    if (net == 0) return 0;
    const double untaxed = net - TaxOf(sale, static_cast<float>(net), item.TaxCode);
    // The discount share holds taxes too, so it is scaled down like the price. With a net price of
    // 11, a tax of 1, a quantity of 2 and a share of 2.20: 10 * 2 - 2.20 * 10 / 11 = 18.
    return RoundCents(untaxed * item.Qty - share * (untaxed / net));
}

// Whether "Invoices" is missing (a store without sales) rather than unreadable.
bool InvoicesMissing() {
    // Opens the file again just to learn the cause of the failure.
    CFile probe;
    int32_t count = 0;
    const int cause = CSaleRecord::OpenInvoices(probe, count, OpenFlags::ReadShared);
    return cause == FileCause::NotFound;
}

}  // namespace

// False means that memory ran short or the sales could not be read. The message has then been
// shown, and rows is still as the caller passed it, since it is cleared only once the groups are
// ready.
bool BuildGroupSales(CDateTime from, CDateTime to, const CGroupFilters& filters,
                     const std::array<bool, kGroupAttributes>& ticked, std::vector<CGroupRow>& rows,
                     const std::function<void(const char* name)>& step) {
    const auto say = [&step](const char* name) {
        // The callback may be left empty, and calling an empty std::function throws.
        if (step) step(name);
    };
    RefreshProductIndex();
    size_t count = 0;
    {
        // The lock is held for the count alone. Products added later get positions past the table,
        // which the bounds checks below leave out.
        std::lock_guard lock(ProductIndexMutex());
        count = ProductIndex.Count;
    }
    std::vector<CGroupProduct> products;
    try {
        products.assign(count, {});
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kLowMemory);
        return false;
    }
    (void)ScanProducts(0, [&](int position, const CProduct& record) {
        if (position < 0 || static_cast<size_t>(position) >= products.size()) return false;
        CGroupProduct& p = products[position];
        // The stock is what the record holds now, not a figure of the period.
        p.Stock = record.Stock;
        for (int k = 0; k < kGroupAttributes; ++k) p.Attributes[k] = record.ModChoices[k];
        return true;
    });

    CListTable departments, categories, mods[kGroupAttributes];
    departments.Load("Product Dept");
    categories.Load("Product Cat");
    LoadVendorList();
    for (int k = 0; k < kGroupAttributes; ++k) mods[k].Load("Mod " + std::to_string(k + 1));
    const int department = FilterId(departments, filters.Department);
    const int category = FilterId(categories, filters.Category);
    const int supplier = FilterId(VendorList, filters.Supplier);
    bool taxIncluded = false;
    {
        std::lock_guard lock(HeadMutex);
        taxIncluded = Head.TaxMode == 1;
    }

    say("Reading Sales");
    {
        // This block ends the walk, and frees the position table, before the report is built.
        CInvoiceWalk walk(true);
        // A store that has no invoice file yet is no error: it gets a table without sales.
        if (!walk.Opened() && !InvoicesMissing()) {
            AfxMessageBox(kSalesUnreadable, MB_ICONEXCLAMATION);
            return false;
        }
        // Lines name their product by number: each number is looked up once, then kept in a
        // table by number (-2: not looked up yet).
        std::vector<int> positions(65536, -2);
        const auto positionOf = [&positions](uint16_t number) {
            // A reference, so that the answer is stored in the table itself and the next line with
            // this number skips the search.
            int& position = positions[number];
            if (position == -2) position = FindProductIndex(number);
            return position;
        };
        auto sale = std::make_unique<CSale>();
        walk.ForEachSale(0, walk.Count() - 1, from, to, [&](const uint8_t* record) {
            walk.ReadSale(record, *sale, false);
            // Worked out over the whole sale before any line is filtered, so a line that stays
            // carries just its own part of the sale's discounts.
            const CSaleDiscountShares shares(*sale);
            for (int slot = 0; slot < kSaleItems; ++slot) {
                const CSaleItem& item = sale->Items[slot];
                // Skips an empty slot but goes on, so filled slots after it still count.
                if (item.ItemNumber[0] == 0) continue;
                // Compares the ids stored in the sale line, not those of the product's record, so
                // a product regrouped since then is filtered as it was sold.
                if ((department >= 0 && item.Department != department) || (category >= 0 && item.Category != category) ||
                    (supplier >= 0 && item.Supplier != supplier))
                    continue;
                const int position = positionOf(item.Product);
                if (position < 0 || static_cast<size_t>(position) >= products.size()) continue;
                products[position].Sold += item.Qty;
                products[position].Amount += LineAmount(*sale, slot, shares[slot], taxIncluded);
            }
        });
    }

    say("Building Report");
    // Each entry's place in its list, for the ticked attributes; -1: not in the list.
    std::array<std::array<int, 256>, kGroupAttributes> places;
    for (int k = 0; k < kGroupAttributes; ++k) {
        places[k].fill(-1);
        // Runs backwards so that the first of several entries with one id wins: for ids 5, 7, 5
        // the place of 5 is set to 2 and then to 0.
        for (int n = mods[k].Count - 1; n >= 0; --n) places[k][mods[k].IDs[n]] = n;
    }
    // Keyed edition first, size last: the map's order is the table's.
    std::map<std::array<int, kGroupAttributes>, CGroupSums> groups;
    std::unique_ptr<CProgress> progress = NewProgress();
    progress->Start(static_cast<int32_t>(products.size()), 0, "");
    // The added 1 keeps the step above 0 when there are fewer products than moves, as the modulo
    // below would then divide by 0.
    const size_t moves = products.size() / kProgressMoves + 1;
    for (size_t n = 0; n < products.size(); ++n) {
        if (n % moves == 0) progress->SetPos(static_cast<int32_t>(n), 0);
        const CGroupProduct& p = products[n];
        // A product without net sales is left out whole, so its stock does not count in its group
        // either.
        if (p.Sold <= 0) continue;
        std::array<int, kGroupAttributes> key{};
        bool listed = true;
        for (int k = 0; k < kGroupAttributes && listed; ++k) {
            // An attribute that is not ticked keeps 0 in the key, so products that differ just
            // there fall into one group.
            if (!ticked[k]) continue;
            const int place = places[k][p.Attributes[k]];
            listed = place >= 0;
            // Turns the order round: attribute 3 goes to key[0] and attribute 0 to key[3], so the
            // map sorts by the leftmost column first.
            key[kGroupAttributes - 1 - k] = place;
        }
        // An id missing from a ticked attribute's list has no place to sort by or name to show, so
        // the product is left out.
        if (!listed) continue;
        CGroupSums& sums = groups[key];
        sums.Stock += p.Stock;
        sums.Sold += p.Sold;
        sums.Amount += p.Amount;
    }

    // A year's table repeats the same few figures: each is formatted once.
    std::unordered_map<int64_t, std::string> qtyTexts, amountTexts;
    const auto text = [](std::unordered_map<int64_t, std::string>& texts, double value, bool qty) -> const std::string& {
        // Values are matched to a ten-thousandth: 12.5 has the key 125000. Quantities and amounts
        // need separate tables, because the same value may be written differently in each.
        const int64_t key = std::llround(value * 10000);
        auto [at, added] = texts.try_emplace(key);
        if (added) at->second = qty ? FormatQtyD(value) : FormatNumberD(RoundCents(value));
        return at->second;
    };
    rows.clear();
    std::array<int, kGroupAttributes> shown;
    // No place is -1, so the first row writes the names of all ticked columns.
    shown.fill(-1);
    for (const auto& [key, sums] : groups) {
        if (sums.Sold <= 0) continue;
        CGroupRow row;
        bool newBlock = false;
        // key[c] is column c's place: edition, binding, color, size.
        for (int c = 0; c < kGroupAttributes; ++c) {
            const int k = kGroupAttributes - 1 - c;
            if (!ticked[k]) continue;
            // A name is written when it changes, and then so are all ticked columns to its right.
            // With all four ticked, places 0,1,2,0 followed by 0,2,2,0 leave the first column
            // blank and write the other three.
            if (newBlock || key[c] != shown[c]) {
                row[c] = FieldText(mods[k].Names[key[c]]);
                newBlock = true;
            }
            shown[c] = key[c];
        }
        row[4] = text(qtyTexts, sums.Stock, true);
        row[5] = text(qtyTexts, sums.Sold, true);
        row[6] = text(amountTexts, sums.Amount, false);
        rows.push_back(row);
    }
    const bool anyTicked = ticked[0] || ticked[1] || ticked[2] || ticked[3];
    // With nothing ticked all sold products share one key, which makes a single row of totals; an
    // empty row follows it.
    if (!anyTicked) rows.push_back({});
    return true;
}

// Writes the rows as they come, so their order and blank repeats must already be settled by
// BuildGroupSales. The title repeats the filter names as they were given, even one that matched no
// list entry.
CReportFields GroupSalesReport(const std::vector<CGroupRow>& rows, const CGroupFilters& filters) {
    CReportFields fields;
    fields.Title = "Product Sales by Group\r\n" + FormatDateTime(CDateTime::Now(), 0) + "\r\n\r\n";
    const std::pair<int, std::string> lines[] = {{kTermDepartment, filters.Department},
                                                 {kTermCategory, filters.Category},
                                                 {kTermSupplier, filters.Supplier},
                                                 {kTermAuthor, ""},
                                                 {kTermFeature, ""}};
    for (const auto& [term, text] : lines) {
        std::string label = Word(term);
        // Pads short words to a common width so the filter names line up: a word of 8 letters gets
        // 7 spaces. A longer word is kept whole.
        if (label.size() < 15) label.resize(15, ' ');
        fields.Title += label + " " + text + "\r\n";
    }
    const int terms[kGroupColumns] = {kAttributeColumnTerms[0], kAttributeColumnTerms[1], kAttributeColumnTerms[2],
                                      kAttributeColumnTerms[3], kTermStock, kTermSold, kTermAmount};
    fields.Header = "\r\n";
    // Tabs stand between the columns and a line end after the last; the rows below use the same
    // pattern, so header and figures stay in step.
    for (int c = 0; c < kGroupColumns; ++c) fields.Header += Word(terms[c]) + (c + 1 < kGroupColumns ? "\t" : "\r\n");
    for (const CGroupRow& row : rows)
        for (int c = 0; c < kGroupColumns; ++c) fields.Body += row[c] + (c + 1 < kGroupColumns ? "\t" : "\r\n");
    fields.AlignLeftUpTo(4);
    fields.Slot = kGroupSalesLayout;
    return fields;
}
