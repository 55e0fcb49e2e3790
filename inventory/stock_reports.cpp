/*
 * Builds the stock reports as tab-separated text and shows them in the large report window. Each
 * Report function starts with an empty CReportFields, has a Build function fill in title, header
 * row, body and layout slot, and passes it to ShowInLargeWindow. The valuation and the stock
 * status first fill tables by product position, then group the products by supplier and category
 * and add the sums upward. The shortage report reads the text files of the shortage folder
 * instead. The list lock is never taken while the product index is held, and the positions from
 * GroupProducts are used only under that hold.
 */
#include "inventory/stock_reports.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <memory>
#include <mutex>
#include <new>

#include "input/prompts.h"
#include "platform/file.h"
#include "platform/filefind.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "reportview/report_frame.h"
#include "reportview/sales_range.h"
#include "reportview/summary_lrg.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/progress.h"
#include "store/stock.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/mail_send.h"

namespace {

constexpr int kTermStock = 20;
constexpr int kTermDescription = 22;
constexpr int kTermPrice = 26;
constexpr int kTermTotal = 37;
constexpr int kTermCategory = 45;
constexpr int kTermItem = 70;
constexpr int kTermSupplier = 87;
constexpr int kTermCost = 88;
constexpr int kTermOrderPoint = 91;
constexpr int kTermInventory = 139;
constexpr int kTermOrder = 92;
constexpr int kTermLocation = 396;
constexpr int kTermRetail = 140;
constexpr int kFormatLongDate = 2;
// Used only to reserve space for a body, so longer rows cost a reallocation and lose nothing.
constexpr size_t kRowBytes = 80;  // about one report row
constexpr const char* kLowMemory = "Low Memory!\n\nCan not perform request.";

std::string Term(int n) { return TermTable.Term(n); }

std::string ReplaceAllText(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Today() { return FormatDateTime(CDateTime::Now(), kFormatLongDate); }

// For reports whose first two columns are the item and its description and whose other columns are
// figures. The price list and the location report set their own alignments.
void SetReportAligns(CReportFields& report) {
    for (int c = 0; c < kReportColumns; ++c) report.Aligns[c] = c < 2 ? kAlignLeft : kAlignRight;
}

// The four per-product tables of the stock value scan, filled for the index as it stands.
struct CStockValues {
    // Indexed by product position and of equal length; the two totals below are what the share
    // columns divide by.
    std::vector<float> NetPrice, UnitCost, Stock, OrderPoint;
    float TotalCost = 0;
    float TotalRetail = 0;

    // Must succeed before the tables are read. False means the memory message has been shown
    // already, so callers just stop.
    bool Scan() {
        size_t count = 0;
        {
            std::lock_guard lock(ProductIndexMutex());
            count = ProductIndex.Count;
        }
        try {
            NetPrice.assign(count, 0);
            UnitCost.assign(count, 0);
            Stock.assign(count, 0);
            OrderPoint.assign(count, 0);
        } catch (const std::bad_alloc&) {
            // Some tables may have grown before the failure; emptying all four keeps their lengths
            // equal.
            NetPrice = UnitCost = Stock = OrderPoint = {};
            AfxMessageBox(kLowMemory);
            return false;
        }
        // The index lock was let go after the count was read, so products can come or go before a
        // builder locks it again. The builders therefore limit their own count by the size of
        // these tables.
        ScanInventoryValue(NetPrice, UnitCost, Stock, OrderPoint, TotalCost, TotalRetail);
        return true;
    }
};

// The products of each supplier and, within it, of each category, both in list order, each
// product in index order: one pass over the products sorts them into (supplier, category)
// buckets, so a store of many suppliers and categories costs no more than one of few.
struct CCategoryRows {
    std::string Name;
    // Positions in ProductIndexEntries and ProductSummaries, which hold good only while the
    // product index stays locked.
    std::vector<int> Positions;
};
struct CSupplierRows {
    std::string Name;
    std::vector<CCategoryRows> Categories;
};
struct CGrouped {
    std::vector<CSupplierRows> Suppliers;
    std::vector<int> Unassigned;  // supplier or category 0, in index order
};

struct CListEntry {
    // The id stored in the products, not the place in the list; the place is given by the order of
    // the vector.
    uint8_t Id;
    std::string Name;
};
struct CSections {
    std::vector<CListEntry> Suppliers, Categories;
};

// Copied before the product index is held: the lists have a lock of their own.
CSections SectionLists() {
    CSections sections;
    std::lock_guard lists(CListTable::ListTableMutex());
    for (int v = 0; v < VendorList.InUse(); ++v)
        sections.Suppliers.push_back({VendorList.IDs[v], VendorList.EntryName(v)});
    for (int c = 0; c < CatList.InUse(); ++c) sections.Categories.push_back({CatList.IDs[c], CatList.EntryName(c)});
    return sections;
}

// The caller holds the product index. A supplier or category id not in its list puts the
// product in no section.
CGrouped GroupProducts(int count, bool trackedOnly, const CSections& sections) {
    CGrouped grouped;
    constexpr int kBuckets = 256 * 256;
    // Bucket b is counted in start[b + 1]: supplier 2 with category 3 is bucket 515 and adds to
    // start[516]. The extra element takes the count of the last bucket, 65535.
    std::vector<int> start(kBuckets + 1, 0);
    for (int i = 0; i < count; ++i) {
        const CProductSummary& s = ProductSummaries[static_cast<size_t>(i)];
        // Tested before the supplier and category, so a product flagged kProductService does not
        // land among the unassigned either.
        if (trackedOnly && (s.Options & kProductService)) continue;
        if (s.Vendor == 0 || s.Category == 0) {
            grouped.Unassigned.push_back(i);
            continue;
        }
        ++start[s.Vendor * 256 + s.Category + 1];
    }
    // Turns the counts into offsets: buckets holding 2 and then 3 products start at 0 and 2, and
    // the next one at 5. Bucket b then fills start[b] up to, but not including, start[b + 1], and
    // the last element is the number of all sorted products.
    for (int b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
    std::vector<int> sorted(static_cast<size_t>(start[kBuckets]));
    // The next free place of each bucket. It is a copy because start must keep the bucket limits
    // for the loop over the suppliers.
    std::vector<int> next(start.begin(), start.end() - 1);
    for (int i = 0; i < count; ++i) {
        const CProductSummary& s = ProductSummaries[static_cast<size_t>(i)];
        // Must skip exactly the products the counting pass skipped; one product more would run
        // over into the next bucket. Going through the index upward keeps each bucket in index
        // order.
        if ((trackedOnly && (s.Options & kProductService)) || s.Vendor == 0 || s.Category == 0) continue;
        sorted[static_cast<size_t>(next[s.Vendor * 256 + s.Category]++)] = i;
    }

    std::unique_ptr<CProgress> progress = NewProgress();
    const int suppliers = static_cast<int>(sections.Suppliers.size());
    progress->Start(suppliers, 0, "");
    for (int v = 0; v < suppliers; ++v) {
        progress->SetPos(v, 0);
        CSupplierRows supplier{sections.Suppliers[static_cast<size_t>(v)].Name, {}};
        for (const CListEntry& category : sections.Categories) {
            const int bucket = sections.Suppliers[static_cast<size_t>(v)].Id * 256 + category.Id;
            // An empty bucket gives no category, and a supplier without categories is left out
            // below, so the reports print no heading without rows.
            if (start[bucket] == start[bucket + 1]) continue;
            supplier.Categories.push_back(
                {category.Name, std::vector<int>(sorted.begin() + start[bucket], sorted.begin() + start[bucket + 1])});
        }
        if (!supplier.Categories.empty()) grouped.Suppliers.push_back(std::move(supplier));
    }
    return grouped;
}

// ---- the valuation ----

struct CValueSums {
    // Kept in double and added up from category to supplier to grand total, so each total comes
    // from the unrounded figures and not from the printed cells.
    double Qty = 0, Asset = 0, AssetShare = 0, Retail = 0, RetailShare = 0;
    void Add(const CValueSums& other) {
        Qty += other.Qty;
        Asset += other.Asset;
        AssetShare += other.AssetShare;
        Retail += other.Retail;
        RetailShare += other.RetailShare;
    }
};

// Fills the same nine columns as CValuation::Row, leaving the description and the price empty. The
// average is weighted by quantity: an asset of 25 over a quantity of 10 gives 2.5.
std::string ValuationTotal(const std::string& name, const CValueSums& sums) {
    // An average over no quantity is no number: its cell stays empty.
    const std::string average = sums.Qty != 0 ? FormatNumberD(sums.Asset / sums.Qty) : std::string();
    return name + " " + Term(kTermTotal) + "\t\t" + FormatQtyD(sums.Qty) + "\t" + average + "\t" +
           FormatNumberD(sums.Asset) + "\t" + FormatQtyD(sums.AssetShare) + "\t\t" + FormatNumberD(sums.Retail) + "\t" +
           FormatQtyD(sums.RetailShare) + "\r\n";
}

// Has marks in the columns that ValuationTotal fills with figures and none in the others. A change
// to the columns must be made here, in Row, in ValuationTotal and in the header row alike.
constexpr const char* kValuationRule = "\t\t__\t__\t__\t__\t\t__\t__--\r\n";

struct CValuation {
    const CStockValues& Values;
    std::string Body;

    // Appends one product's line and adds its figures to the caller's sums. The caller holds the
    // product index, and i must be below the length of the value tables as well.
    void Row(int i, CValueSums& sums) {
        const double stock = Values.Stock[static_cast<size_t>(i)];
        const double unit = Values.UnitCost[static_cast<size_t>(i)];
        const double net = Values.NetPrice[static_cast<size_t>(i)];
        const double asset = stock * unit;
        const double retail = stock * net;
        std::string assetShare = "?", retailShare = "?";
        // Guards both divisions: if either total is 0, both share cells show "?". Otherwise a
        // stock of 4 at a unit cost of 2.50 is an asset of 10, which is 5 percent of a total cost
        // of 200.
        if (Values.TotalCost != 0 && Values.TotalRetail != 0) {
            assetShare = FormatNumberD(asset / Values.TotalCost * 100);
            retailShare = FormatNumberD(retail / Values.TotalRetail * 100);
        }
        Body += FieldText(ProductIndexEntries[static_cast<size_t>(i)].ItemNumber) + "\t" +
                FieldText(ProductSummaries[static_cast<size_t>(i)].Description) + "\t" + FormatQtyD(stock) + "\t" +
                FormatNumberD(unit) + "\t" + FormatNumberD(asset) + "\t" + assetShare + "\t" + FormatNumberD(net) + "\t" +
                FormatNumberD(retail) + "\t" + retailShare + "\r\n";
        sums.Qty += stock;
        sums.Asset += asset;
        if (Values.TotalCost != 0) sums.AssetShare += asset / Values.TotalCost * 100;
        sums.Retail += retail;
        if (Values.TotalRetail != 0) sums.RetailShare += retail / Values.TotalRetail * 100;
    }
};

// The caller's tabs fill the row up to the report's column count: eight for the nine columns of
// the valuation, four for the five of the stock status.
std::string Heading(int term, const std::string& name, const char* tabs) {
    return Term(term) + ": " + name + tabs + "\r\n";
}

// ---- the stock status ----

struct CStatusSums {
    double Stock = 0, Short = 0;
    void Add(const CStatusSums& other) {
        Stock += other.Stock;
        Short += other.Short;
    }
};

// Escapes each cell, so a description with "<" or "&" shows as text and does not break the table.
std::string HtmlRow(const std::string (&cells)[5]) {
    std::string row = "<tr>";
    for (const std::string& cell : cells) row += "<td>" + HtmlEscape(cell) + "</td>";
    return row + "</tr>";
}

std::string PlainRow(const std::string (&cells)[5]) {
    return cells[0] + "\t" + cells[1] + "\t" + cells[2] + "\t" + cells[3] + "\t" + cells[4] + "\r\n";
}

// ---- the shortage files ----

bool ReadDigits(const std::string& text, size_t at, size_t count, int& value) {
    // Digits only, no sign or blank, and all of them must lie inside the text. After a false
    // return value may hold part of the number, so it must not be used.
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t k = at; k < at + count; ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
        value = value * 10 + (text[k] - '0');
    }
    return true;
}

// "2026-03-14 PM 02-05-09.txt", or with " (2)" before the extension when two lists were made
// within one second.
bool StampOfName(const std::string& name, CDateTime& stamp) {
    int year, month, day, hour, minute, second;
    // The length of 26 is the 22 characters of the stamp plus ".txt", so the fixed positions read
    // here and the AM or PM at 11 lie inside the name.
    if (name.size() < 26 || !ReadDigits(name, 0, 4, year) || name[4] != '-' || !ReadDigits(name, 5, 2, month) ||
        name[7] != '-' || !ReadDigits(name, 8, 2, day) || name[10] != ' ' || name[13] != ' ' ||
        !ReadDigits(name, 14, 2, hour) || name[16] != '-' || !ReadDigits(name, 17, 2, minute) || name[19] != '-' ||
        !ReadDigits(name, 20, 2, second))
        return false;
    const std::string half = name.substr(11, 2);
    // The hour must be checked before the conversion below, whose remainder by 12 would let an
    // hour of 13 pass as 1.
    if ((half != "AM" && half != "PM") || hour < 1 || hour > 12) return false;
    std::string rest = name.substr(22);
    if (rest.size() > 4 && rest.starts_with(" (") ) {
        const size_t close = rest.find(')');
        // The digits begin at 2, after the blank and the bracket, so a closing bracket at 2 means
        // there is no number. For " (2).txt" it is at 3, and ".txt" remains.
        if (close == std::string::npos || close == 2) return false;
        for (size_t k = 2; k < close; ++k)
            if (rest[k] < '0' || rest[k] > '9') return false;
        rest = rest.substr(close + 1);
    }
    if (!AnsiEqualNoCase(rest, ".txt")) return false;
    // The remainder makes 12 AM hour 0 and 12 PM hour 12; PM 02 becomes 14.
    stamp = CDateTime::FromParts(year, month, day, hour % 12 + (half == "PM" ? 12 : 0), minute, second);
    // The day, month, minute and second have only been read as digits so far; whether they make a
    // date is decided here.
    return stamp.IsValid();
}

// Value counts days, so half a day is 43200 seconds. Times are compared as whole seconds because
// the same second reached by two calculations can differ in the last bits of a double.
int64_t Seconds(const CDateTime& t) { return std::llround(t.Value * 86400.0); }

// For 0 to 99 only: 7 gives "07". From 100 on the first character would no longer be a digit.
std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// "%d/%m/%Y %I:%M %p".
std::string ShortageTimeText(const CDateTime& t) {
    CDateTime::Parts p;
    if (!t.GetParts(p)) return "??";
    // Hours 0 and 12 both show as 12, told apart by AM and PM: 0:05 is "12:05 AM" and 14:05 is
    // "02:05 PM".
    const int hour12 = p.Hour % 12 == 0 ? 12 : p.Hour % 12;
    return TwoDigits(p.Day) + "/" + TwoDigits(p.Month) + "/" + std::to_string(p.Year) + " " + TwoDigits(hour12) + ":" +
           TwoDigits(p.Minute) + " " + (p.Hour < 12 ? "AM" : "PM");
}

// A field that is no number counts as 0, so its line still appears in the report and adds nothing
// to the total.
float FieldNumber(const std::string& text) {
    float value = 0;
    return ReadStockNumber(text, value) ? value : 0.0f;
}

// One file's lines as report rows: item, description, quantity, and its cost (quantity x unit
// cost), which goes into the total. A line of fewer fields ends its row all the same.
void AppendShortageLines(const std::string& bytes, std::string& body, double& total) {
    // Never empty: it starts with one empty field and endLine puts it back to that, so
    // fields.back() below is always there.
    std::vector<std::string> fields(1);
    auto endLine = [&] {
        // A line with even one tab has two fields and is not blank, so it still gives a row.
        const bool blank = fields.size() == 1 && fields[0].empty();
        if (!blank) {
            const size_t n = fields.size();
            std::string row = fields[0] + "\t";
            if (n > 1) row += fields[1] + "\t";
            float q = 0;
            if (n > 2) {
                q = FieldNumber(fields[2]);
                row += FormatQty(q) + "\t";
            }
            if (n > 3) {
                // The fields stand in the order ShortageLine writes them: item, description,
                // quantity, unit cost. A quantity of 3 at 2.50 gives 7.50; fields after the fourth
                // are ignored.
                const double cost = static_cast<double>(q) * FieldNumber(fields[3]);
                row += FormatNumberD(cost);
                total += cost;
            }
            body += row + "\r\n";
        }
        fields.assign(1, std::string());
    };
    for (char c : bytes) {
        if (c == '\r') continue;
        if (c == '\n') endLine();
        else if (c == '\t') fields.emplace_back();
        else fields.back() += c;
    }
    // Ends a last line that has no line feed. After a final line feed the only field is empty, and
    // this call adds no row.
    endLine();
}

}  // namespace

// False only when the scan ran out of memory, with the report still untouched. Products flagged
// kProductService are left out; those with supplier or category 0 follow the suppliers in a
// section of their own.
bool BuildValuationBySupplier(CReportFields& report) {
    CStockValues values;
    if (!values.Scan()) return false;
    report.Title = "Inventory Valuation Detail\r\n" + Today() + "\r\n\r\n";
    report.Header = "\t" + Term(kTermDescription) + "\t" + Term(kTermStock) + "\tAvg Cost\tAsset\t%Asset\t" +
                    Term(kTermPrice) + "\t" + Term(kTermRetail) + "\t" + Term(kTermRetail) + "%\r\n";
    SetReportAligns(report);
    report.Slot = kValuationLayout;

    // Holds a reference to values, which must live as long as valuation does.
    CValuation valuation{values, {}};
    CValueSums grand;
    {
        const CSections sections = SectionLists();
        std::lock_guard lock(ProductIndexMutex());
        // The index may have changed since the scan. The smallest of the three sizes keeps each
        // position inside the index, the summaries and the value tables.
        const int count = std::min<int>({ProductIndex.Count, static_cast<int>(ProductSummaries.size()),
                                         static_cast<int>(values.Stock.size())});
        const CGrouped grouped = GroupProducts(count, true, sections);
        valuation.Body.reserve(static_cast<size_t>(count) * kRowBytes);
        for (const CSupplierRows& supplier : grouped.Suppliers) {
            valuation.Body += Heading(kTermSupplier, supplier.Name, "\t\t\t\t\t\t\t\t");
            CValueSums supplierSums;
            for (const CCategoryRows& category : supplier.Categories) {
                valuation.Body += Heading(kTermCategory, category.Name, "\t\t\t\t\t\t\t\t");
                CValueSums sums;
                for (int i : category.Positions) valuation.Row(i, sums);
                valuation.Body += kValuationRule + ValuationTotal(category.Name, sums) + "\r\n";
                supplierSums.Add(sums);
            }
            valuation.Body += ValuationTotal(supplier.Name, supplierSums) + "\r\n";
            grand.Add(supplierSums);
        }
        // This heading and its total are printed even when no product is unassigned.
        valuation.Body += "Unassigned\t\t\t\t\t\t\t\t\r\n";
        CValueSums unassigned;
        for (int i : grouped.Unassigned) valuation.Row(i, unassigned);
        valuation.Body += kValuationRule + ValuationTotal("Unassigned", unassigned) + "\r\n";
        grand.Add(unassigned);
    }
    // The grand sums are the supplier sums plus the unassigned ones, so they cover the rows
    // printed above.
    valuation.Body += "\r\n" + ValuationTotal(Term(kTermInventory), grand);
    report.Body = std::move(valuation.Body);
    return true;
}

// Makes the plain text and the HTML table from the same cells in one pass, so the two show the
// same figures. html may be null, and it is written only on success.
bool BuildStockStatusReport(CReportFields& report, std::string* html) {
    CStockValues values;
    if (!values.Scan()) return false;
    std::string table;
    report.Title = "Inventory Stock Status\r\n" + Today() + "\r\n\r\n";
    table = report.Title;
    const std::string captions[5] = {"", Term(kTermDescription), Term(kTermStock), Term(kTermOrderPoint), "Short"};
    report.Header = PlainRow(captions);
    table += "<table width=100%><COL align=left><COL align=left><COL align=right><COL align=right><COL align=right>" +
             HtmlRow(captions);
    SetReportAligns(report);
    report.Slot = kStockStatusLayout;

    std::string body;
    CStatusSums grand;
    // Adds the total and an empty row to both outputs. The fourth cell stays empty because order
    // points are not summed.
    auto totalLine = [&](const std::string& name, const CStatusSums& sums) {
        const std::string cells[5] = {name, Term(kTermTotal), FormatQtyD(sums.Stock), "", FormatQtyD(sums.Short)};
        body += PlainRow(cells) + "\r\n";
        table += HtmlRow(cells) + "<tr><td><br></td></tr>";
    };
    {
        const CSections sections = SectionLists();
        std::lock_guard lock(ProductIndexMutex());
        const int count = std::min<int>({ProductIndex.Count, static_cast<int>(ProductSummaries.size()),
                                         static_cast<int>(values.Stock.size())});
        // With false, products flagged kProductService take part too, unlike in the valuation.
        const CGrouped grouped = GroupProducts(count, false, sections);
        body.reserve(static_cast<size_t>(count) * kRowBytes);
        table.reserve(static_cast<size_t>(count) * 2 * kRowBytes);
        for (const CSupplierRows& supplier : grouped.Suppliers) {
            body += Heading(kTermSupplier, supplier.Name, "\t\t\t\t");
            CStatusSums supplierSums;
            for (const CCategoryRows& category : supplier.Categories) {
                body += Heading(kTermCategory, category.Name, "\t\t\t\t");
                CStatusSums sums;
                for (int i : category.Positions) {
                    const double stock = values.Stock[static_cast<size_t>(i)];
                    const double point = values.OrderPoint[static_cast<size_t>(i)];
                    // Only a lack counts: an order point of 10 with a stock of 4 is short by 6,
                    // and with a stock of 12 by 0. Negative stock adds to it, so -2 gives 12. A
                    // surplus of one product thus never hides the lack of another in the sums.
                    const double shortBy = point - stock > 0 ? point - stock : 0;
                    const std::string cells[5] = {FieldText(ProductIndexEntries[static_cast<size_t>(i)].ItemNumber),
                                                  FieldText(ProductSummaries[static_cast<size_t>(i)].Description),
                                                  FormatQtyD(stock), FormatQtyD(point), FormatQtyD(shortBy)};
                    body += PlainRow(cells);
                    table += HtmlRow(cells);
                    sums.Stock += stock;
                    sums.Short += shortBy;
                }
                body += "\t\t__\t\t__--\r\n";
                table += "<tr><td><hr></td><td><hr></td><td><hr></td><td><hr></td><td><hr></td></tr>";
                totalLine(category.Name, sums);
                supplierSums.Add(sums);
            }
            totalLine(supplier.Name, supplierSums);
            grand.Add(supplierSums);
        }
    }
    const std::string cells[5] = {"", Term(kTermTotal), FormatQtyD(grand.Stock), "", FormatQtyD(grand.Short)};
    body += PlainRow(cells) + "\r\n";
    table += "<tr><td colspan=5><hr></td></tr>" + HtmlRow(cells) + "</table>";
    report.Body = std::move(body);
    // The line breaks in the table text come from the title, which the plain report needs as they
    // are; here they become "<br>".
    if (html) *html = ReplaceAllText(table, "\r\n", "<br>");
    return true;
}

// The stamp in the name comes first, since a copied file can have a later creation time than its
// list. Any other name falls back to the creation time. The folder is joined without a separator,
// so it must end in one.
CDateTime ShortageFileTime(const std::string& folder, const std::string& name) {
    CDateTime stamp;
    if (StampOfName(name, stamp)) return stamp;
    return FileCreatedTime(folder + name);
}

// Both ends of the range are included. Rows are appended to report.Body without clearing it, so
// the caller passes a fresh report.
void BuildShortageReport(CDateTime from, CDateTime to, CReportFields& report) {
    report.Title = "Inventory Shortage\r\n" + Today() + "\r\n\r\n";
    report.Header =
        Term(kTermItem) + "\t" + Term(kTermDescription) + "\t" + Term(kTermStock) + "\t" + Term(kTermCost) + "\r\n";
    SetReportAligns(report);
    report.Slot = kShortageLayout;

    struct CShortageFile {
        CDateTime Made;
        std::string Name;
    };
    const std::string folder = LocalSet.GetFileName("Shortage Folder");
    std::vector<CShortageFile> files;
    CFileFind find;
    for (BOOL more = find.FindFile(folder + "*.*"); more;) {
        // FindNextFile must run before the name can be read, and it returns FALSE while giving the
        // last file. That is why its result is kept for the loop test and the file is still
        // handled.
        more = find.FindNextFile();
        // The pattern matches subfolders as well, and these hold no lines to read.
        if (find.IsDots() || FolderExists(find.GetFilePath())) continue;
        files.push_back({ShortageFileTime(folder, find.GetFileName()), find.GetFileName()});
    }
    find.Close();
    // Oldest first; the names' 12-hour stamps do not sort by time themselves.
    std::stable_sort(files.begin(), files.end(), [](const CShortageFile& a, const CShortageFile& b) {
        return Seconds(a.Made) < Seconds(b.Made);
    });

    double total = 0;
    for (const CShortageFile& file : files) {
        // A file without a valid time belongs to no range. Comparing whole seconds keeps a file
        // made in the very second of either end.
        if (!file.Made.IsValid() || Seconds(file.Made) < Seconds(from) || Seconds(file.Made) > Seconds(to)) continue;
        CFile open;
        if (LocalSet.OpenFile(open, folder + file.Name, OpenFlags::ReadShared) != 0) continue;
        std::string bytes(static_cast<size_t>(std::max<int64_t>(0, open.GetLength())), '\0');
        // Cuts the text to the bytes really read, so no zero bytes are left to be parsed when the
        // read gives fewer than the length promised.
        bytes.resize(open.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
        open.Close();
        report.Body += ShortageTimeText(file.Made) + "\t\t\t\r\n";
        AppendShortageLines(bytes, report.Body, total);
    }
    report.Body += "\r\nTotal: " + FormatNumberD(total) + "\r\n";
}

// When the build fails, all four strings keep what they held before, so the caller can tell only
// by their contents.
void BuildStockStatus(std::string& header, std::string& body, std::string& title, std::string& html) {
    CReportFields report;
    if (!BuildStockStatusReport(report, &html)) return;
    header = std::move(report.Header);
    body = std::move(report.Body);
    title = std::move(report.Title);
}

namespace {

// The stock reports show in the large report window, which aligns the first column left and the
// rest right.
void ShowInLargeWindow(const CReportFields& report) {
    // The header row goes in as the first line of the text. The alignments in the report are not
    // passed on.
    ShowSummaryLarge(report.Title, report.Header + report.Body, report.Slot);
}

}  // namespace

void ReportValuationBySupplier() {
    CReportFields report;
    // A failed build needs no message here, as Scan has shown one.
    if (BuildValuationBySupplier(report)) ShowInLargeWindow(report);
}

void ReportStockStatus() {
    CReportFields report;
    if (BuildStockStatusReport(report, nullptr)) ShowInLargeWindow(report);
}

void ReportShortage() {
    CSalesRange range;
    // A cancelled prompt ends the report before any file is read.
    if (range.DoModal() != IDOK) return;
    CReportFields report;
    BuildShortageReport(range.Start, range.End, report);
    ShowInLargeWindow(report);
}

// ---- the price list ----

void BuildPriceList(CReportFields& report) {
    // A copy made under the list lock, which is free again before the product index is locked
    // below.
    const std::vector<CListEntry> categories = SectionLists().Categories;
    report.Title = "Price List\r\n\r\n";
    report.Header = Term(kTermItem) + "\t" + Term(kTermDescription) + "\t" + Term(kTermPrice) + "\r\n";
    report.Body.clear();
    const uint8_t aligns[kReportColumns] = {0, 0, 2, 0, 2, 2, 2, 2, 2, 0};
    std::copy(std::begin(aligns), std::end(aligns), report.Aligns);
    report.Slot = kPriceListLayout;

    std::unique_ptr<CProgress> progress = NewProgress();
    CProductMessagesHeld held;
    // Locals are destroyed in reverse order, so the index is let go first, then held, and the
    // progress last.
    std::lock_guard lock(ProductIndexMutex());
    const int count = ProductIndex.Count;
    progress->Start(static_cast<int32_t>(categories.size()), count, "");
    // Positions by category id, in index order, so each category costs only its own products.
    std::vector<std::vector<int>> byCategory(256);
    for (int i = 0; i < count; ++i) byCategory[ProductSummaries[static_cast<size_t>(i)].Category].push_back(i);
    for (size_t c = 0; c < categories.size(); ++c) {
        // The name is printed even for a category without products. A product whose category id is
        // not in the list appears under no heading.
        report.Body += categories[c].Name + "\r\n";
        for (int i : byCategory[categories[c].Id]) {
            progress->SetPos(static_cast<int32_t>(c), i);
            const CProductSummary& s = ProductSummaries[static_cast<size_t>(i)];
            report.Body += FieldText(ProductIndexEntries[static_cast<size_t>(i)].ItemNumber) + "\t" +
                           FieldText(s.Description) + "\t" + FormatNumber(s.Price) + "\r\n";
        }
        report.Body += "\r\n";
    }
}

void ReportPriceList() {
    CReportFields report;
    BuildPriceList(report);
    ShowInLargeWindow(report);
}

// ---- the products by location ----

void SwapLocationEntries(std::vector<CLocationEntry>& entries, int& p) {
    std::swap(entries[static_cast<size_t>(p)], entries[static_cast<size_t>(p) + 1]);
    if (p > 0) p -= 2;
}

// Orders by location name, then by the three key characters. The sort is stable, so entries equal
// in both keep the order in which they were gathered.
void SortLocationEntries(std::vector<CLocationEntry>& entries) {
    std::vector<std::string> names(256);
    {
        // Held only while the names are copied, so the sorting runs without the lock. Id 0 means
        // no location and keeps an empty name.
        std::lock_guard lists(CListTable::ListTableMutex());
        for (int id = 1; id < 256; ++id) names[static_cast<size_t>(id)] = LocationList.GetName(static_cast<uint8_t>(id));
    }
    // Each id's rank among the names, equal names one rank, so the sort compares numbers.
    std::vector<int> ids(256);
    for (int id = 0; id < 256; ++id) ids[static_cast<size_t>(id)] = id;
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return names[static_cast<size_t>(a)] < names[static_cast<size_t>(b)]; });
    std::vector<int> rank(256);
    // The rank goes up by one only where the name changes: ids sorted as "Back", "Back", "Front"
    // get 0, 0 and 1. The first id keeps 0, so the loop starts at 1.
    for (size_t k = 1; k < ids.size(); ++k)
        rank[static_cast<size_t>(ids[k])] =
            rank[static_cast<size_t>(ids[k - 1])] + (names[static_cast<size_t>(ids[k])] != names[static_cast<size_t>(ids[k - 1])]);
    std::stable_sort(entries.begin(), entries.end(), [&](const CLocationEntry& a, const CLocationEntry& b) {
        if (rank[a.Location] != rank[b.Location]) return rank[a.Location] < rank[b.Location];
        for (int k = 0; k < 3; ++k)
            if (a.Key[k] != b.Key[k]) return a.Key[k] < b.Key[k];
        return false;
    });
}

// Gathers the products in one scan, sorts small entries that refer to the rows, then writes the
// rows in that order. Supplier 0 takes all products. False means memory ran out during the
// gathering, with the report not yet touched.
bool BuildProductsByLocation(uint8_t supplier, CReportFields& report) {
    // One row's cells as the gather read them, so every cell comes from the same record.
    struct CLocated {
        std::string Description, Item;
        float Stock, OrderPoint, OrderQty, Cost;
    };
    std::vector<CLocationEntry> entries;
    std::vector<CLocated> rows;
    std::unique_ptr<CProgress> progress = NewProgress();
    try {
        int count = 0;
        {
            std::lock_guard lock(ProductIndexMutex());
            // This count only sizes the reservations and the progress; the lock is let go before
            // the scan, which may deliver more or fewer products.
            count = ProductIndex.Count;
        }
        progress->Start(count, 3, "");
        entries.reserve(static_cast<size_t>(count));
        rows.reserve(static_cast<size_t>(count));
        (void)ScanProducts(0, [&](int position, const CProduct& p) {
            progress->SetPos(position, 1);
            // Only the first supplier slot counts; a product that names the supplier in a later
            // slot is left out.
            if (supplier != 0 && p.Vendors[0] != supplier) return true;
            CLocationEntry entry;
            entry.Location = p.Location;
            // The index of the row pushed below. Sorting moves the entries but never the rows, so
            // the number stays right.
            entry.Number = static_cast<uint16_t>(rows.size());
            const std::string description = FieldText(p.Description);
            // A description of blanks only gives npos, which the minimum turns into the length, so
            // the key loop takes no character. "  Bolt" gives the key "Bol".
            const size_t first = std::min(description.find_first_not_of(' '), description.size());
            for (size_t k = 0; k < 3 && first + k < description.size(); ++k)
                entry.Key[k] = static_cast<int8_t>(description[first + k]);
            entries.push_back(entry);
            rows.push_back({description, FieldText(p.ItemNumber), p.Stock, p.OrderPoint, p.OrderQty, p.Cost});
            return true;
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
    progress->SetPos(0, 2);
    SortLocationEntries(entries);

    std::vector<std::string> names(256);
    {
        std::lock_guard lists(CListTable::ListTableMutex());
        for (int id = 1; id < 256; ++id) names[static_cast<size_t>(id)] = LocationList.GetName(static_cast<uint8_t>(id));
    }
    report.Body.clear();
    report.Body.reserve(entries.size() * 96);
    int previous = -1;
    for (size_t e = 0; e < entries.size(); ++e) {
        const CLocationEntry& entry = entries[e];
        // Location 0 means none is set, so these products do not appear in the report.
        if (entry.Location == 0) continue;
        progress->SetPos(static_cast<int32_t>(e), 3);
        // An empty line separates two locations; the starting value of -1 keeps it from appearing
        // before the first.
        if (previous >= 0 && previous != entry.Location) report.Body += "\r\n";
        previous = entry.Location;
        const CLocated& row = rows[entry.Number];
        // The cast gives the three pointers one type, which the braced list needs: names is not
        // const here, while row is.
        for (const std::string* cell : {static_cast<const std::string*>(&names[entry.Location]), &row.Description, &row.Item}) {
            report.Body += *cell;
            report.Body += '\t';
        }
        for (float figure : {row.Stock, row.OrderPoint, row.OrderQty}) {
            report.Body += FormatQty(figure);
            report.Body += '\t';
        }
        report.Body += FormatNumber(row.Cost);
        report.Body += "\r\n";
    }
    // Stays empty when no supplier is chosen, and the title then ends after the colon.
    std::string supplierName;
    if (supplier != 0) {
        std::lock_guard lists(CListTable::ListTableMutex());
        supplierName = VendorList.GetName(supplier);
    }
    report.Title = "Products by Location\r\n" + Term(kTermSupplier) + ": " + supplierName + "\r\n\r\n";
    report.Header = Term(kTermLocation) + "\t" + Term(kTermDescription) + "\t" + Term(kTermItem) + "\t" +
                    Term(kTermInventory) + "\t" + Term(kTermOrderPoint) + "\t" + Term(kTermOrder) + "\t" +
                    Term(kTermCost) + "\r\n";
    const uint8_t aligns[kReportColumns] = {0, 0, 0, 2, 2, 2, 2, 2, 2, 0};
    std::copy(std::begin(aligns), std::end(aligns), report.Aligns);
    report.Slot = kLocationLayout;
    return true;
}

void ReportProductsByLocation() {
    CAskVendor ask;
    // Cancel ends it here; after OK a VendorId of 0 reports the products of all suppliers.
    if (ask.DoModal() != IDOK) return;
    CReportFields report;
    if (BuildProductsByLocation(ask.VendorId, report)) ShowInLargeWindow(report);
}
