/*
 * Builds the sales reports that group products by category, department or supplier. CProductSums
 * scans the period into figures per product position, and these are matched with the product index
 * in memory, under its lock, to find each product's group. One path lists a single party's
 * products row by row; the other adds all products up by group id and writes a block, a chart
 * entry and a percentage for each list entry. Both leave their result in CReportFields, which the
 * Report* routines show after asking for the period.
 */
#include "reports/group_reports.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "reports/party_prompts.h"
#include "reports/product_sums.h"
#include "reports/reports.h"
#include "reportview/sales_range.h"
#include "reportview/summary.h"
#include "store/lists.h"
#include "store/money.h"
#include "store/products.h"
#include "terms/numbers.h"

namespace {

constexpr int kTermDescription = 22;
constexpr int kTermPrice = 26;
constexpr int kTermExtend = 27;
constexpr int kTermDiscount = 30;
constexpr int kTermTotal = 37;
constexpr int kTermProduct = 44;
constexpr int kTermCategory = 45;
constexpr int kTermDepartment = 58;
constexpr int kTermSold = 59;
constexpr int kTermItemNumber = 70;
constexpr int kTermSupplier = 87;
constexpr int kTermCost = 88;
constexpr int kTermProfit = 137;

constexpr const char* kSelectSupplier = "Please select a Name and Date.";

// Picks both the list that names the groups and the product field that holds the group's id.
// ListOf and IdOf have to agree on it, or ids would be looked up in the wrong list.
enum class Grouping { Category, Department, Supplier };

const CListTable& ListOf(Grouping grouping) {
    switch (grouping) {
    case Grouping::Category: return CatList;
    case Grouping::Department: return DeptList;
    case Grouping::Supplier: break;
    }
    // The supplier case leaves the switch and ends here, so every path returns a list.
    return VendorList;
}

uint8_t IdOf(const CProductSummary& product, Grouping grouping) {
    switch (grouping) {
    case Grouping::Category: return product.Category;
    case Grouping::Department: return product.Department;
    case Grouping::Supplier: break;
    }
    return product.Vendor;
}

struct CListEntry {
    uint8_t Id;
    std::string Name;
};

// Copies ids and names under the list lock, so the caller can go on to scan sales and take the
// product index lock without holding this one.
std::vector<CListEntry> EntriesOf(const CListTable& list) {
    std::lock_guard lock(CListTable::ListTableMutex());
    std::vector<CListEntry> entries;
    for (int i = 0; i < list.InUse(); ++i) entries.push_back({list.IDs[i], list.EntryName(i)});
    return entries;
}

// How many products the sums and the index in memory both hold.
size_t ProductsHeld(const CProductSums& sums) {
    // The sums are sized before the index is locked, so the two can differ in length by then. With
    // sums for 500 products and an index of 502, positions 0 to 499 are used. Call it with
    // ProductIndexMutex held, and keep holding the lock while using the positions.
    return std::min({sums.Size(), size_t{ProductIndex.Count}, ProductIndexEntries.size(), ProductSummaries.size()});
}

// Each figure is followed by a tab, and the last tab is then turned into the line's end: "1" and
// "2" give "1\t2\r\n". It needs at least one figure, as back() on an empty text is undefined.
std::string TabbedFigures(std::initializer_list<std::string> figures) {
    std::string text;
    for (const std::string& figure : figures) text += figure + "\t";
    text.back() = '\r';
    return text + "\n";
}

// One category's or one supplier's products, in index order.
bool PartyProductFields(CDateTime from, CDateTime to, const std::string& name, Grouping grouping,
                        CReportFields& fields) {
    const bool bySupplier = grouping == Grouping::Supplier;
    // Only the supplier report insists on a name; an empty category goes on to the id lookup
    // below.
    if (bySupplier && name.empty()) {
        AfxMessageBox(kSelectSupplier);
        return false;
    }
    const CListTable& list = ListOf(grouping);
    const uint8_t id = list.GetID(name);
    CProductSums sums;
    // Comes before fields is first written, so a failure here leaves the caller's fields as they
    // were.
    if (!sums.Allocate()) return false;

    const std::string party = Word(bySupplier ? kTermSupplier : kTermCategory);
    fields.Title = bySupplier ? "Sales Summary - " + party + " Detail\r\n\r\n"
                              : party + " Sales By " + Word(kTermProduct) + " Summary\r\n\r\n";
    fields.Title += DateLine(from, to) + "\r\n\r\n" + party + ": " + (id ? list.GetName(id) : "") + "\r\n\r\n";
    fields.Header = Word(kTermDescription) + "\t" + Word(kTermItemNumber) + "\t" + Word(kTermPrice) + "\t" +
                    Word(kTermDiscount) + "\t" + Word(bySupplier ? kTermTotal : kTermExtend) + "\t" +
                    Word(kTermCost) + "\t" + Word(kTermProfit) + "\t" + Word(kTermSold) + "\r\n";
    // The scan is finished before the index lock is taken below, so the lock is held just for
    // building the rows.
    sums.Scan(from, to);

    fields.Body.clear();
    // The totals add the figures as scanned, not the rounded texts of the rows, and are rounded
    // once when they are printed.
    double listAmount = 0, discount = 0, cost = 0, quantity = 0;
    {
        std::lock_guard lock(ProductIndexMutex());
        const size_t count = ProductsHeld(sums);
        // A name no longer in the list gives id 0: that lists no product, as "none" belongs to no party.
        for (size_t at = 0; id != 0 && at < count; ++at) {
            // Products without sales in the period are not filtered out: they get a row of zero
            // figures.
            if (IdOf(ProductSummaries[at], grouping) != id) continue;
            // Rounded before the cost comes off, so the profit follows from the net that is
            // printed. A list amount of 120.00 less a discount of 20.00 is 100.00 net; with a cost
            // of 60.00 the profit is 40.00.
            const double net = RoundCents(sums.ListAmount[at] - sums.Discount[at]);
            fields.Body += FieldText(ProductSummaries[at].Description) + "\t" +
                           FieldText(ProductIndexEntries[at].ItemNumber) + "\t" +
                           TabbedFigures({FormatNumberD(sums.ListAmount[at]), FormatQtyD(sums.Discount[at]),
                                          FormatNumberD(net), FormatNumberD(sums.Cost[at]),
                                          FormatNumberD(RoundCents(net - sums.Cost[at])),
                                          FormatQtyD(sums.Quantity[at])});
            listAmount += sums.ListAmount[at];
            discount += sums.Discount[at];
            cost += sums.Cost[at];
            quantity += sums.Quantity[at];
        }
    }
    const double net = RoundCents(listAmount - discount);
    fields.Body += bySupplier ? "\r\n" : "\t\t__\t__\t__\t__\t__\t__--\r\n";
    // The leading tab leaves the description column empty, so "Totals:" stands under the item
    // number and the six figures under their own columns.
    fields.Body += "\tTotals:\t" + TabbedFigures({FormatNumberD(RoundCents(listAmount)), FormatQtyD(RoundCents(discount)),
                                                 FormatNumberD(net), FormatNumberD(RoundCents(cost)),
                                                 FormatNumberD(RoundCents(net - cost)), FormatQtyD(quantity)});
    fields.AlignLeftUpTo(bySupplier ? 1 : 2);
    fields.Slot = bySupplier ? 0x02 : 0x01;
    fields.Chart = nullptr;
    return true;
}

// What the three summaries do differently.
struct CSummaryKind {
    Grouping By;
    int PartyTerm;
    // Put after the title's date line; the department summary is the one that adds a line break.
    const char* DateLineEnd;
    // The label for a list entry whose name is empty, in the blocks, the chart and the percentages
    // alike.
    const char* EmptyName;
    int Slot;
};
constexpr CSummaryKind kCategorySummary{Grouping::Category, kTermCategory, "", "no category", 0x1d};
constexpr CSummaryKind kDeptSummary{Grouping::Department, kTermDepartment, "\r\n", "no dept", 0x1e};
constexpr CSummaryKind kSupplierSummary{Grouping::Supplier, kTermSupplier, "", "none", 0x1f};

// Running sums of one group id, kept unrounded until PartyBlock or SummaryFields rounds them.
struct CPartyTotals {
    double ListAmount = 0, Cost = 0, Discount = 0, Quantity = 0;
};

// One entry's figures as lines of label and value. The department puts its quantity beside the
// name, while the others end with a "Sold" line. A list amount of 200 with a discount of 20 and a
// cost of 100 gives 180 net and 80 profit.
std::string PartyBlock(const CSummaryKind& kind, const std::string& label, const CPartyTotals& t) {
    const double net = RoundCents(t.ListAmount - t.Discount);
    const std::string profit = FormatNumberD(RoundCents(net - t.Cost));
    std::string block;
    switch (kind.By) {
    case Grouping::Category: block = label + ":\r\n"; break;
    case Grouping::Department: block = label + "\t" + FormatQtyD(t.Quantity) + "\r\n"; break;
    case Grouping::Supplier: block = label + "\r\n"; break;
    }
    block += "List Price\t" + FormatNumberD(RoundCents(t.ListAmount)) + "\r\n";
    block += "Discounted\t" + FormatQtyD(RoundCents(t.Discount)) + "\r\n";
    block += (kind.By == Grouping::Supplier ? "Net\t" : "Gross\t") + FormatNumberD(net) + "\r\n";
    block += "Cost\t" + FormatNumberD(RoundCents(t.Cost)) + "\r\n";
    if (kind.By == Grouping::Department) return block + "Profit\t" + profit + "\r\n\r\n";
    return block + "Profit\t" + profit + "\r\nSold\t" + FormatQtyD(t.Quantity) + "\r\n\r\n";
}

// Fills the report and its chart together from one scan. The caller must have allocated sums, and
// must keep chart alive as long as fields is in use, because fields.Chart ends up pointing at it.
void SummaryFields(const CSummaryKind& kind, CDateTime from, CDateTime to, CProductSums& sums, CChartTable& chart,
                   CReportFields& fields) {
    const std::vector<CListEntry> entries = EntriesOf(ListOf(kind.By));
    chart.Clear();
    const std::string party = Word(kind.PartyTerm);
    fields.Title = party + " Sales Summary\r\n\r\n" + DateLine(from, to) + kind.DateLineEnd;
    fields.Header = Word(kTermDescription) + "\t" + Word(kTermTotal) + "\r\n";
    sums.Scan(from, to);

    // One pass over the products; an entry takes the sums of its id (0, "none", is no entry's).
    std::array<CPartyTotals, 256> byId{};
    {
        std::lock_guard lock(ProductIndexMutex());
        const size_t count = ProductsHeld(sums);
        for (size_t at = 0; at < count; ++at) {
            // The id is one byte and the array has 256 places, so no product can index past it.
            // Sums under an id that has no list entry are gathered but never printed, nor counted
            // in the percentages.
            CPartyTotals& t = byId[IdOf(ProductSummaries[at], kind.By)];
            t.ListAmount += sums.ListAmount[at];
            t.Cost += sums.Cost[at];
            t.Discount += sums.Discount[at];
            t.Quantity += sums.Quantity[at];
        }
    }
    // Without this, a list entry that carried id 0 would show the sums of all ungrouped products.
    byId[0] = CPartyTotals{};

    // The chart's room limits the text too: blocks, chart entries and percentages share this
    // count, so their positions always match.
    const size_t count = std::min(entries.size(), std::size(chart.Values));
    chart.Count = static_cast<int32_t>(count);
    std::vector<std::string> labels(count);
    std::vector<double> values(count);
    double total = 0;
    fields.Body.clear();
    for (size_t n = 0; n < count; ++n) {
        const CPartyTotals& t = byId[entries[n].Id];
        labels[n] = entries[n].Name.empty() ? kind.EmptyName : entries[n].Name;
        // Rounded before it joins the total, so the percentages rest on the same amounts as the
        // printed blocks.
        values[n] = RoundCents(t.ListAmount);
        SetFieldText(chart.Labels[n], labels[n]);
        // The chart holds floats; the text is made from the doubles, so it does not lose cents to
        // the narrower type.
        chart.Values[n] = static_cast<float>(values[n]);
        total += values[n];
        fields.Body += PartyBlock(kind, labels[n], t);
    }
    chart.Total = static_cast<float>(total);
    // The chart's title holds 29 characters: a longer word is cut there.
    SetFieldText(chart.Title, party + " Chart");

    fields.Body += "Sales Percentages:\r\n";
    // A second pass, because a share needs the finished total: 50 of 200 prints as 25 percent.
    // When the total is 0 the share stays empty instead of dividing by 0.
    for (size_t n = 0; n < count; ++n)
        fields.Body += labels[n] + "\t" + (total == 0 ? std::string() : FormatNumberD(values[n] / total * 100)) + "\r\n";
    fields.AlignLeftUpTo(1);
    fields.Chart = &chart;
    fields.Slot = kind.Slot;
}

}  // namespace

// The result must be checked before showing: on false, fields holds no finished report.
bool CategoryByProductFields(CDateTime from, CDateTime to, const std::string& category, CReportFields& fields) {
    return PartyProductFields(from, to, category, Grouping::Category, fields);
}

bool SupplierByProductFields(CDateTime from, CDateTime to, const std::string& supplier, CReportFields& fields) {
    return PartyProductFields(from, to, supplier, Grouping::Supplier, fields);
}

void CategorySalesFields(CDateTime from, CDateTime to, CProductSums& sums, CChartTable& chart, CReportFields& fields) {
    SummaryFields(kCategorySummary, from, to, sums, chart, fields);
}

void DeptSalesFields(CDateTime from, CDateTime to, CProductSums& sums, CChartTable& chart, CReportFields& fields) {
    SummaryFields(kDeptSummary, from, to, sums, chart, fields);
}

void SupplierSalesFields(CDateTime from, CDateTime to, CProductSums& sums, CChartTable& chart, CReportFields& fields) {
    SummaryFields(kSupplierSummary, from, to, sums, chart, fields);
}

// A cancelled prompt ends it at once. A false from the fields routine also shows nothing, as
// fields would be incomplete.
void ReportCategoryByProduct() {
    CSalesCat prompt;
    if (prompt.DoModal() != IDOK) return;
    CReportFields fields;
    if (CategoryByProductFields(prompt.From, prompt.To, prompt.Category, fields)) ShowReport(fields);
}

void ReportSupplierByProduct() {
    CReportVendor prompt;
    if (prompt.DoModal() != IDOK) return;
    CReportFields fields;
    if (SupplierByProductFields(prompt.From, prompt.To, prompt.Supplier, fields)) ShowReport(fields);
}

// The category and department summaries hold their sums before they ask for the dates, the
// supplier summary only after.
void ReportCategorySales() {
    CProductSums sums;
    // Short memory ends the report here, before the user is asked for any dates.
    if (!sums.Allocate()) return;
    CChartTable chart;
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CReportFields fields;
    CategorySalesFields(range.Start, range.End, sums, chart, fields);
    ShowReport(fields);
}

void ReportDeptSales() {
    CProductSums sums;
    if (!sums.Allocate()) return;
    // Fields will point at this chart, so it is declared in the same scope and outlives the
    // ShowReport call.
    CChartTable chart;
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CReportFields fields;
    DeptSalesFields(range.Start, range.End, sums, chart, fields);
    ShowReport(fields);
}

void ReportSupplierSales() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CProductSums sums;
    // Allocated afresh for this run, since Scan's figures are taken as the sums of this period
    // alone.
    if (!sums.Allocate()) return;
    CChartTable chart;
    CReportFields fields;
    SupplierSalesFields(range.Start, range.End, sums, chart, fields);
    ShowReport(fields);
}
