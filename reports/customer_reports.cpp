/*
 * Builds the customer reports as tab-separated text with a title, a header, column alignment and,
 * for the grouped and ranked ones, a chart. The two detail reports and the hourly count read
 * invoice records directly; the others let a scan fill sums held per product or per customer slot
 * and then walk the index in the same order. Because index positions tie the sums to names, the
 * index is read under its mutex and the walk is limited to positions that both hold. The functions
 * at the end ask for a period, and for a customer where one is needed, then call the matching
 * builder and show the fields unless it returns false.
 */
#include "reports/customer_reports.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/file.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "reports/party_prompts.h"
#include "reports/product_sums.h"
#include "reports/reports.h"
#include "reports/scanners.h"
#include "reportview/report_frame.h"
#include "reportview/sales_range.h"
#include "reportview/summary.h"
#include "sale/invoice_scans.h"
#include "store/block_reader.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/products.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

constexpr int kTermCustomer = 9;
constexpr int kTermStaff = 12;
constexpr int kTermQty = 21;
constexpr int kTermDescription = 22;
constexpr int kTermSales = 25;
constexpr int kTermPrice = 26;
constexpr int kTermTax = 32;
constexpr int kTermHandling = 36;
constexpr int kTermTotal = 37;
constexpr int kTermCategory = 45;
constexpr int kTermDate = 50;
constexpr int kTermRecord = 52;
constexpr int kTermTime = 57;
constexpr int kTermSold = 59;
constexpr int kTermItemNumber = 70;
constexpr int kTermSupplier = 87;
constexpr int kTermCost = 88;
constexpr int kTermProfit = 137;

constexpr const char* kCustomerNotFound = "Customer not found.";
constexpr const char* kCouldNotFindCustomer = "Couldn't find Customer.";
constexpr const char* kNoCustomerTable = "Can't find customer table.";

// A pass moves its progress bar about this many times, however many invoices it reads.
constexpr int32_t kProgressMoves = 1000;
// The chart takes one entry more than this for the remainder, so its labels and values need at
// least 21 places.
constexpr int kTopCustomers = 20;

constexpr int kSlotCustomerDetail = 0x03;
constexpr int kSlotCustomerByProduct = 0x04;
constexpr int kSlotCustomersPerHour = 0x05;
constexpr int kSlotCustomerSummary = 0x06;
constexpr int kSlotCustomerByCategory = 0x20;
constexpr int kSlotCustomerBySupplier = 0x21;
constexpr int kSlotTopCustomers = 0x22;
constexpr int kSlotCustomerProductDetail = 0x2e;

// Reads one field from raw record bytes. The callers pass CInvoice records with offsets of
// CSaleRecord, which relies on the sale record lying at the start of the invoice.
template <typename T>
T Header(const uint8_t* record, size_t offset) {
    return FieldAt<T>(record, offset);
}

// Stored amounts are floats; sums are kept in doubles of cent amounts, so that many sales add
// up to what they were.
double Money(const uint8_t* record, size_t offset) { return RoundCents(Header<float>(record, offset)); }

// The three taxes are added as doubles and rounded once. Three taxes of 0.004 give 0.01 this way,
// where rounding each of them first would give 0.
double Taxes(const uint8_t* record) {
    return RoundCents(double{Header<float>(record, offsetof(CSaleRecord, Tax1))} +
                      Header<float>(record, offsetof(CSaleRecord, Tax2)) +
                      Header<float>(record, offsetof(CSaleRecord, Tax3)));
}

// A sale counts as finished only when its Open byte is 0; the reports that read invoices here
// leave the others out.
bool Finished(const uint8_t* record) { return Header<uint8_t>(record, offsetof(CSaleRecord, Open)) == 0; }

// Both ends of the period are inclusive. An invalid date, in the record or at either end, makes
// the answer false, so values are compared only when all three dates are valid.
bool Within(const uint8_t* record, const CDateTime& from, const CDateTime& to) {
    const CDateTime date = Header<CDateTime>(record, offsetof(CSaleRecord, SaleTime));
    return date.IsValid() && from.IsValid() && to.IsValid() && from.Value <= date.Value && date.Value <= to.Value;
}

// Each cell is followed by a tab, and the last tab is then turned into the carriage return of the
// line end: "a" and "b" give a, tab, b, CR, LF. The list must hold at least one cell, as back()
// needs a string that is not empty.
std::string Row(std::initializer_list<std::string> cells) {
    std::string text;
    for (const std::string& cell : cells) text += cell + "\t";
    text.back() = '\r';
    return text + "\n";
}

// Rounds again because sums and differences of doubles, such as subtotal minus cost, can carry a
// small binary residue even when their parts were cent amounts.
std::string Money(double amount) { return FormatNumberD(RoundCents(amount)); }

// A share of a total; no number when the total is 0.
std::string Percent(double part, double total) { return total == 0 ? std::string() : FormatNumberD(part / total * 100); }

// The progress window of one pass, moved about kProgressMoves times over range.
class CPassProgress {
public:
    // A range of 50,000 moves the bar at every 50th position. A short, empty or negative range
    // gets a step of 1, which keeps the modulo in At from dividing by zero.
    explicit CPassProgress(int32_t range) : Progress(NewProgress()), Step(std::max(1, range / kProgressMoves)) {
        Progress->Start(range, 0, "");
    }
    void At(int32_t pos) {
        if (pos % Step == 0) Progress->SetPos(pos, 0);
    }

private:
    // Owned by the pass, so the progress object goes away at the end of the block that does the
    // reading, before the totals are written.
    std::unique_ptr<CProgress> Progress;
    int32_t Step;
};

// One sold line as the product detail writes it.
struct CDetailLine {
    float Qty;
    float Price;
    std::string Item;
    std::string Description;
};

// The lines of an invoice record from its first slot up to the first empty one (a slot with no
// readable line counts as empty, as a read of the whole sale leaves it).
std::vector<CDetailLine> LinesOf(const uint8_t* invoice, int32_t soldCount, CBlockReader& sold) {
    std::vector<CDetailLine> lines;
    for (int slot = 0; slot < kSaleItems; ++slot) {
        const int32_t r = FieldAt<int32_t>(invoice, offsetof(CInvoice, SoldRecord) + sizeof(int32_t) * slot);
        // Record numbers outside 0 to soldCount - 1 end the list rather than being skipped. With a
        // soldCount of 0 the loop stops at the first slot and nothing is read from the file.
        if (r < 0 || r >= soldCount) break;
        const uint8_t* bytes = sold.At(kSoldFile.Offset(r), sizeof(CSoldItem));
        if (!bytes) break;
        CSaleItem line;
        // Copies just the sale line at the start of the stored item. The copy also avoids reading
        // the struct through a byte pointer that may not be aligned for it.
        std::memcpy(&line, bytes, sizeof line);
        if (line.ItemNumber[0] == 0) break;
        lines.push_back({line.Qty, line.Price, FieldText(line.ItemNumber), FieldText(line.Description)});
    }
    return lines;
}

// The lock covers only the lookup. The name is returned by value, so the caller keeps nothing that
// points into the table.
std::string StaffName(uint8_t id) {
    std::lock_guard lock(TCDBMutex);
    return TCDB.GetName(id);
}

// Sales writes one row per invoice with its amounts; Lines writes one row per item sold and
// therefore needs "Sold" as well as "Invoices".
enum class DetailKind { Sales, Lines };

// The sums of a customer detail.
struct CDetailSums {
    double Subtotal = 0, Cost = 0, Taxes = 0, Handling = 0, Total = 0;
};

// Adds the rounded amounts to the sums while writing them, so the totals row agrees with the rows
// above it. Profit is worked out here: a subtotal of 10.00 with a cost of 6.50 shows 3.50.
std::string SaleRow(const uint8_t* record, CDetailSums& sums) {
    const double subtotal = Money(record, offsetof(CSaleRecord, Subtotal));
    const double cost = Money(record, offsetof(CSaleRecord, CostTotal));
    const double taxes = Taxes(record);
    const double handling = Money(record, offsetof(CSaleRecord, Handling));
    const double total = Money(record, offsetof(CSaleRecord, Total));
    sums.Subtotal += subtotal;
    sums.Cost += cost;
    sums.Taxes += taxes;
    sums.Handling += handling;
    sums.Total += total;
    return Row({FormatDateTime(Header<CDateTime>(record, offsetof(CSaleRecord, SaleTime)), 0), Money(subtotal),
                Money(cost), Money(subtotal - cost), Money(taxes), Money(handling), Money(total)});
}

// Writes one row per item. The date, invoice number and staff name stand on the first row and the
// taxes and total on the last, so an invoice with a single line carries them all on one row. The
// sums come from the invoice record, once per invoice, not from its lines.
std::string LineRows(const uint8_t* record, const std::vector<CDetailLine>& lines, CDetailSums& sums) {
    const double taxes = Taxes(record);
    const double total = Money(record, offsetof(CSaleRecord, Total));
    sums.Subtotal += Money(record, offsetof(CSaleRecord, Subtotal));
    sums.Taxes += taxes;
    sums.Total += total;
    std::string rows;
    for (size_t n = 0; n < lines.size(); ++n) {
        const CDetailLine& line = lines[n];
        const bool last = n + 1 == lines.size();
        const std::string qty = FormatQty(line.Qty), price = FormatNumber(line.Price);
        if (n == 0) {
            rows += FormatDateTime(Header<CDateTime>(record, offsetof(CSaleRecord, SaleTime)), 0) + "\t" +
                    std::to_string(Header<int32_t>(record, offsetof(CSaleRecord, InvoiceNumber))) + "\t" + qty + "\t" +
                    line.Item + "\t" + line.Description + "\t" +
                    StaffName(Header<uint8_t>(record, offsetof(CSaleRecord, Staff))) + "\t" + price;
        } else {
            // Two empty cells stand in for the date and the invoice number, and one more for the
            // staff name, so the item cells stay under their headings.
            rows += "\t\t" + qty + "\t" + line.Item + "\t" + line.Description + "\t\t" + price;
        }
        rows += last ? "\t" + Money(taxes) + "\t" + Money(total) + "\r\n" : "\r\n";
    }
    return rows;
}

// The two customer details: the invoices between the first of the from date and the last of the
// to date, read once; the customer's finished sales among them written as they come.
bool CustomerSalesFields(DetailKind kind, CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                         CReportFields& fields) {
    // These two calls find the range of record positions before the file is opened below. They
    // only narrow what has to be read; whether a sale belongs to the period is decided per record
    // by Within.
    const int32_t first = FindInvoiceByDateLinear(from);
    const int32_t last = ScanInvoicesForReport(to, first);
    uint16_t customer = 0;
    if (!FindReportCustomer(name, pickedId, customer)) {
        AfxMessageBox(kCustomerNotFound);
        return false;
    }
    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;
    // "Sold" is taken after "Invoices": with writers denied "Invoices", no sale changes its lines.
    CFile sold;
    int32_t soldCount = 0;
    // Opened only when item lines are wanted. If the open fails or the header is cut short,
    // soldCount stays 0 and LinesOf returns no lines; otherwise the header's count is clamped with
    // the help of the file's length.
    if (kind == DetailKind::Lines &&
        LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) == 0) {
        CSoldHeader header{};
        if (sold.Read(&header, sizeof header) == sizeof header) soldCount = kSoldFile.Clamp(header.Count, sold.GetLength());
    }

    const std::string party = Word(kTermCustomer);
    fields.Title = party + " Detail\r\n" + DateLine(from, to) + "\r\n" + party + ": " + name + "\r\n\r\n";
    // The cells must match the rows in number and order: seven for SaleRow and nine for LineRows.
    if (kind == DetailKind::Sales)
        fields.Header = Row({Word(kTermDate), "Subtotal", Word(kTermCost), Word(kTermProfit), Word(kTermTax),
                             Word(kTermHandling), Word(kTermTotal)});
    else
        fields.Header = Row({Word(kTermDate), Word(kTermRecord), Word(kTermQty), Word(kTermItemNumber),
                             Word(kTermDescription), Word(kTermStaff), Word(kTermPrice), Word(kTermTax),
                             Word(kTermTotal)});
    fields.Body.clear();

    CDetailSums sums;
    {
        CPassProgress progress(last - first);
        CBlockReader records(invoices);
        // Built for both kinds, but used only by LinesOf, which is called only for item lines.
        CBlockReader lines(sold);
        // The range was found before this open, so it is capped at the last record of the count
        // read with the open file. With a count of 0 the end is at most -1.
        const int32_t end = std::min(last, count - 1);
        for (int32_t i = first; i <= end; ++i) {
            progress.At(i - first);
            // An invoice that cannot be read is passed over.
            const uint8_t* record = records.At(kInvoicesFile.Offset(i), sizeof(CInvoice));
            // The date is checked even inside the range, so a record lying between first and last
            // but dated outside the period is not counted.
            if (!record || Header<uint16_t>(record, offsetof(CSaleRecord, Customer)) != customer || !Finished(record) ||
                !Within(record, from, to))
                continue;
            fields.Body += kind == DetailKind::Sales ? SaleRow(record, sums)
                                                     : LineRows(record, LinesOf(record, soldCount, lines), sums);
        }
    }

    if (kind == DetailKind::Sales) {
        fields.Body += "\t__\t__\t__\t__\t__\t__--\r\n";
        fields.Body += Row({"Totals:", Money(sums.Subtotal), Money(sums.Cost), Money(sums.Subtotal - sums.Cost),
                            Money(sums.Taxes), Money(sums.Handling), Money(sums.Total)});
        fields.AlignLeftUpTo(1);
        fields.Slot = kSlotCustomerDetail;
    } else {
        fields.Body += "\t__\t__\t__\t__\t__\t__\t__\t__--\r\n";
        // Six leading tabs put the subtotal into the seventh column, under the price, with the
        // taxes and the total in the two columns after it.
        fields.Body += "\t\t\t\t\t\t" + Money(sums.Subtotal) + "\t" + Money(sums.Taxes) + "\t" + Money(sums.Total) + "\t\r\n";
        // Position 2 is the quantity and 6 to 8 are price, tax and total; these take 2 and the
        // text columns take 0. AlignLeftUpTo is not used here because the quantity stands between
        // text columns.
        constexpr uint8_t kAligns[kReportColumns] = {0, 0, 2, 0, 0, 0, 2, 2, 2, 2};
        std::memcpy(fields.Aligns, kAligns, sizeof kAligns);
        fields.Slot = kSlotCustomerProductDetail;
    }
    fields.Chart = nullptr;
    return true;
}

// How many products the sums and the index in memory both hold.
size_t ProductsHeld(const CProductSums& sums) {
    // Call with the product index locked, as both callers do. The index can change between sizing
    // the sums and walking them, and the smallest size keeps a position valid in all of them: sums
    // for 500 products and an index of 503 give 500.
    return std::min({sums.Size(), size_t{ProductIndex.Count}, ProductIndexEntries.size(), ProductSummaries.size()});
}

// A quantity sum is "nothing" when what was bought and returned cancels out; float quantities
// summed leave a trace of rounding behind.
bool NoQuantity(double quantity) { return quantity > -1e-6 && quantity < 1e-6; }

enum class Grouping { Category, Supplier };

struct CGroupSums {
    std::string Label;
    double ListAmount = 0, Cost = 0, Discount = 0, Quantity = 0;
};

// Works in two stages: the scan sums the customer's lines per product, then the products are
// folded into groups by category or supplier id and written in the order of the list. The same
// loop fills the body and the chart, so both hold the same groups.
bool CustomerGroupFields(Grouping grouping, CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                         CChartTable& chart, CReportFields& fields) {
    // Cleared before anything can fail, so a refused report leaves no entries of an earlier one in
    // the caller's chart.
    chart.Clear();
    uint16_t customer = 0;
    if (!FindReportCustomer(name, pickedId, customer)) {
        AfxMessageBox(kNoCustomerTable);
        return false;
    }
    CProductSums sums;
    if (!sums.Allocate()) return false;

    const bool bySupplier = grouping == Grouping::Supplier;
    const std::string party = Word(kTermCustomer), group = Word(bySupplier ? kTermSupplier : kTermCategory);
    fields.Title = party + " Purchases By " + group + "\r\n\r\nCustomer: " + name + "\r\n" + DateLine(from, to) + "\r\n";
    fields.Header = Word(kTermDescription) + "\t" + Word(kTermTotal) + "\r\n";
    ScanCustomerByProduct(from, to, CLineSums{sums.ListAmount, sums.Cost, sums.Discount, sums.Quantity, {}}, customer);

    // One pass over the products; each entry then takes the sums of its id.
    std::vector<CGroupSums> byId(256);
    {
        std::lock_guard lock(ProductIndexMutex());
        const size_t count = ProductsHeld(sums);
        for (size_t at = 0; at < count; ++at) {
            const CProductSummary& product = ProductSummaries[at];
            // Products with the same id share an element: list amounts of 10.00 and 15.00 in one
            // category become 25.00 there.
            CGroupSums& t = byId[bySupplier ? product.Vendor : product.Category];
            t.ListAmount += sums.ListAmount[at];
            t.Cost += sums.Cost[at];
            t.Discount += sums.Discount[at];
            t.Quantity += sums.Quantity[at];
        }
    }
    std::vector<CGroupSums> groups;
    {
        // The product lock was released at the end of the block above, so this function does not
        // hold both mutexes at once. Only ids found in the list become groups.
        const CListTable& list = bySupplier ? VendorList : CatList;
        std::lock_guard lock(CListTable::ListTableMutex());
        for (int i = 0; i < list.InUse(); ++i) {
            CGroupSums t = byId[list.IDs[i]];
            const std::string entry = list.EntryName(i);
            t.Label = entry.empty() ? (bySupplier ? "none" : "no category") : entry;
            groups.push_back(std::move(t));
        }
    }

    fields.Body.clear();
    double chartTotal = 0;
    std::vector<std::pair<std::string, double>> entries;
    for (const CGroupSums& t : groups) {
        // A group of three bought and three returned has a quantity of 0 and gets neither a row
        // nor a chart entry.
        if (NoQuantity(t.Quantity)) continue;
        // The chart's room limits the body too. Stopping here keeps the next writes inside Labels
        // and Values.
        if (entries.size() == std::size(chart.Values)) break;
        // With a list amount of 100.00, a discount of 10.00 and a cost of 60.00, "Gross" shows
        // 90.00 and profit 30.00. The chart and the percentages use the 100.00, the amount before
        // the discount.
        const double list = RoundCents(t.ListAmount), discount = RoundCents(t.Discount), cost = RoundCents(t.Cost);
        const double net = RoundCents(list - discount);
        const size_t k = entries.size();
        SetFieldText(chart.Labels[k], t.Label);
        chart.Values[k] = static_cast<float>(list);
        chartTotal += list;
        entries.emplace_back(t.Label, list);
        fields.Body += t.Label + "\r\nList Price\t" + Money(list) + "\r\nDiscounted\t" + Money(discount) + "\r\nGross\t" +
                       Money(net) + "\r\n" + Word(kTermCost) + "\t" + Money(cost) + "\r\n" + Word(kTermProfit) + "\t" +
                       Money(net - cost) + "\r\n\r\n";
    }
    chart.Count = static_cast<int32_t>(entries.size());
    chart.Total = static_cast<float>(chartTotal);
    // The chart's title holds 29 characters: longer words are cut there.
    SetFieldText(chart.Title, party + " By " + group + " Chart");

    fields.Body += "Sales Percentages:\r\n";
    // Groups with a list amount of 0 get no percentage line. Amounts of 75.00 and 25.00 show 75
    // and 25; if the amounts cancel out to a total of 0, Percent leaves the number empty.
    for (const auto& [label, value] : entries)
        if (value != 0) fields.Body += label + "\t" + Percent(value, chartTotal) + "\r\n";
    fields.AlignLeftUpTo(1);
    fields.Chart = &chart;
    fields.Slot = bySupplier ? kSlotCustomerBySupplier : kSlotCustomerByCategory;
    return true;
}

// The five sums of every customer slot.
struct CCustomerSums {
    std::vector<double> Subtotal, Cost, Taxes, Total;
    std::vector<int32_t> Sales;

    // One zeroed element per customer of the index, brought up to date first. When memory runs
    // out nothing is held and the low-memory message has been shown.
    [[nodiscard]] bool Allocate() {
        size_t count = 0;
        {
            // The count is taken under the same lock as the refresh. The lock is then dropped
            // before the vectors are sized, so the index may differ later; CustomerNames allows
            // for that.
            std::lock_guard lock(CustomerIndexMutex);
            RefreshCustomerIndex(false);
            count = CustomerIndex.Count;
        }
        try {
            for (std::vector<double>* sums : {&Subtotal, &Cost, &Taxes, &Total}) sums->assign(count, 0);
            Sales.assign(count, 0);
        } catch (const std::bad_alloc&) {
            // Swapping with an empty vector gives the memory back, where clear() would keep the
            // capacity. It also drops the vectors that were already sized when a later one failed.
            for (std::vector<double>* sums : {&Subtotal, &Cost, &Taxes, &Total}) std::vector<double>().swap(*sums);
            std::vector<int32_t>().swap(Sales);
            AfxMessageBox(kLowMemory);
            return false;
        }
        return true;
    }
    // Allocate must have succeeded first, as it sizes the vectors handed over here. The sales
    // count goes ahead of Total, unlike the order in which this struct declares them.
    void Scan(CDateTime from, CDateTime to) { ScanCustomerTotals(from, to, CPartySums{Subtotal, Cost, Taxes, Sales, Total}); }
    size_t Size() const { return Sales.size(); }
};

// The index names of the slots the sums hold, as the index holds them (upper case).
std::vector<std::string> CustomerNames(size_t slots) {
    // Copies the names in one hold of the lock, so the callers can format their rows without it.
    // An index that has shrunk yields fewer names than slots, which is why the callers loop over
    // the names and not over the sums.
    std::lock_guard lock(CustomerIndexMutex);
    const size_t count = std::min({slots, size_t{CustomerIndex.Count}, CustomerEntries.size()});
    std::vector<std::string> names(count);
    for (size_t s = 0; s < count; ++s) names[s] = FieldText(CustomerEntries[s].NameKey);
    return names;
}

// FormatNumberD of the many zeros of customers who bought nothing, made once.
class CMoneyTexts {
public:
    std::string operator()(double amount) const {
        // Testing the rounded amount sends tiny residues to the ready-made text as well. A
        // negative zero also compares equal to 0, so it prints like any other zero.
        const double cents = RoundCents(amount);
        return cents == 0 ? Zero : FormatNumberD(cents);
    }

private:
    std::string Zero = FormatNumberD(0);
};

}  // namespace

// The picked id counts only while its entry still carries the given name; otherwise the name alone
// decides. The name is upper-cased for the comparison because the index keys are held that way.
// The lock spans the refresh and the lookups, since a slot number means something only while the
// index stays unchanged. When nothing is found, customer is left as it was.
bool FindReportCustomer(const std::string& name, uint16_t pickedId, uint16_t& customer) {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    uint16_t slot = 0;
    // Two customers of one name are told apart by the one the prompt picked.
    if (pickedId != 0 && FindCustomerSlotById(pickedId, slot) &&
        FieldText(CustomerEntries[slot].NameKey) == AnsiUpper(name)) {
        customer = pickedId;
        return true;
    }
    if (!FindCustomerSlotByName(name, slot)) return false;
    customer = CustomerEntries[slot].Id;
    return true;
}

bool CustomerDetailFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                          CReportFields& fields) {
    return CustomerSalesFields(DetailKind::Sales, from, to, name, pickedId, fields);
}

bool CustomerProductDetailFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                                 CReportFields& fields) {
    return CustomerSalesFields(DetailKind::Lines, from, to, name, pickedId, fields);
}

// Groups by hour of the day over the whole period: sales at 14:05 on one day and 14:50 on the next
// both count in the 2 o'clock row. It goes through the file from the first record and lets Within
// pick the period. If "Invoices" cannot be opened, the 24 rows are still written, with zeros.
void CustomersPerHourFields(CDateTime from, CDateTime to, CReportFields& fields) {
    fields.Title = "Number of Customers by Hour\r\n" + DateLine(from, to) + "\r\n\r\n";
    fields.Header = Word(kTermTime) + "\tCount\t" + Word(kTermSales) + "\r\n";
    int32_t counts[24] = {};
    double sums[24] = {};

    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) == 0) {
        CPassProgress progress(count);
        CBlockReader records(invoices);
        for (int32_t i = 0; i < count; ++i) {
            progress.At(i);
            const uint8_t* record = records.At(kInvoicesFile.Offset(i), sizeof(CInvoice));
            if (!record || !Finished(record) || !Within(record, from, to)) continue;
            CDateTime::Parts parts;
            // The hour is used as an array index below, so a time that cannot be split or an hour
            // outside 0 to 23 skips the sale.
            if (!Header<CDateTime>(record, offsetof(CSaleRecord, SaleTime)).GetParts(parts) || parts.Hour < 0 ||
                parts.Hour > 23)
                continue;
            // A sale that never asked how many it served served one.
            const uint8_t served = Header<uint8_t>(record, offsetof(CSaleRecord, CustomersServed));
            counts[parts.Hour] += served == 0 ? 1 : served;
            sums[parts.Hour] += Money(record, offsetof(CSaleRecord, Total));
        }
        invoices.Close();
    }

    fields.Body.clear();
    int32_t allCount = 0;
    double allSum = 0;
    for (int h = 0; h < 24; ++h) {
        // Turns the 24-hour value into a 12-hour clock: 0 and 12 both give 12, and 13 gives 1,
        // which the label pads to "01:00". The AM/PM text tells the two halves of the day apart.
        const int clock = h % 12 == 0 ? 12 : h % 12;
        const std::string label = (clock < 10 ? "0" : "") + std::to_string(clock) + ":00 " + LocaleAmPmText(h);
        fields.Body += label + "\t" + std::to_string(counts[h]) + "\t" + Money(sums[h]) + "\r\n";
        allCount += counts[h];
        allSum += sums[h];
    }
    fields.Body += "\r\n" + Word(kTermTotal) + "\t" + std::to_string(allCount) + "\t" + Money(allSum) + "\r\n";
    fields.AlignLeftUpTo(2);
    fields.Slot = kSlotCustomersPerHour;
    fields.Chart = nullptr;
}

// Looks the customer up before the sums are allocated, so an unknown name costs no scan. The rows
// follow the order of the product index.
bool CustomerByProductFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                             CReportFields& fields) {
    uint16_t customer = 0;
    if (!FindReportCustomer(name, pickedId, customer)) {
        AfxMessageBox(kCouldNotFindCustomer);
        return false;
    }
    CProductSums sums;
    if (!sums.Allocate()) return false;
    fields.Title = Word(kTermCustomer) + " Purchases By Product\r\n" + DateLine(from, to) + "\r\nSearch: " + name + "\r\n";
    fields.Header = Row({Word(kTermItemNumber), Word(kTermDescription), Word(kTermSold), Word(kTermTotal),
                         Word(kTermProfit)});
    ScanCustomerByProduct(from, to, CLineSums{sums.ListAmount, sums.Cost, sums.Discount, sums.Quantity, {}}, customer);

    fields.Body.clear();
    double quantity = 0, netSum = 0, profitSum = 0;
    {
        // Held through the whole walk because item numbers and descriptions are read straight from
        // the index, and their positions must keep matching those of the sums.
        std::lock_guard lock(ProductIndexMutex());
        const size_t count = ProductsHeld(sums);
        for (size_t at = 0; at < count; ++at) {
            if (NoQuantity(sums.Quantity[at])) continue;
            // A list amount of 50.00 less a discount of 5.00 gives a net of 45.00; with a cost of
            // 30.00 the profit is 15.00. The totals add these rounded values, so they agree with
            // the printed rows.
            const double net = RoundCents(sums.ListAmount[at] - sums.Discount[at]);
            const double profit = RoundCents(net - sums.Cost[at]);
            fields.Body += Row({FieldText(ProductIndexEntries[at].ItemNumber), FieldText(ProductSummaries[at].Description),
                                FormatQtyD(sums.Quantity[at]), Money(net), Money(profit)});
            quantity += sums.Quantity[at];
            netSum += net;
            profitSum += profit;
        }
    }
    fields.Body += "\r\n" + Row({"Totals:", "", FormatQtyD(quantity), Money(netSum), Money(profitSum)});
    fields.AlignLeftUpTo(1);
    fields.Slot = kSlotCustomerByProduct;
    fields.Chart = nullptr;
    return true;
}

bool CustomerByCategoryFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                              CChartTable& chart, CReportFields& fields) {
    return CustomerGroupFields(Grouping::Category, from, to, name, pickedId, chart, fields);
}

bool CustomerBySupplierFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                              CChartTable& chart, CReportFields& fields) {
    return CustomerGroupFields(Grouping::Supplier, from, to, name, pickedId, chart, fields);
}

bool CustomerSummaryFields(CDateTime from, CDateTime to, CReportFields& fields) {
    CCustomerSums sums;
    if (!sums.Allocate()) return false;
    fields.Title = "Customers Sales Summary\r\n\r\n" + DateLine(from, to) + "\r\n";
    fields.Header = Row({Word(kTermCustomer), "Sales", "Subtotal", Word(kTermCost), Word(kTermProfit), Word(kTermTax),
                         Word(kTermHandling), Word(kTermTotal)});
    sums.Scan(from, to);

    // Every slot is its own customer's row, the first as well; sales without a customer are in none.
    const std::vector<std::string> names = CustomerNames(sums.Size());
    const CMoneyTexts money;
    double subtotal = 0, cost = 0, taxes = 0, total = 0;
    // Wider than the 32-bit counts it adds up, so the sum over many customers has room.
    int64_t sales = 0;
    fields.Body.clear();
    // About 64 bytes are set aside per row to spare repeated regrowth of the text; longer rows
    // still fit, as the string grows when needed.
    fields.Body.reserve(names.size() * 64);
    for (size_t s = 0; s < names.size(); ++s) {
        // Handling has no sum of its own and is what remains of the total: 108.50 less a subtotal
        // of 100.00 and taxes of 6.00 leaves 2.50. The totals row works it out the same way.
        fields.Body += Row({names[s], FormatQtyD(sums.Sales[s]), money(sums.Subtotal[s]), money(sums.Cost[s]),
                            money(sums.Subtotal[s] - sums.Cost[s]), money(sums.Taxes[s]),
                            money(sums.Total[s] - sums.Subtotal[s] - sums.Taxes[s]), money(sums.Total[s])});
        subtotal += sums.Subtotal[s];
        cost += sums.Cost[s];
        taxes += sums.Taxes[s];
        total += sums.Total[s];
        sales += sums.Sales[s];
    }
    fields.Body += "\t__\t__\t__\t__\t__\t__\t__--\r\n";
    fields.Body += Row({"Totals:", FormatQtyD(static_cast<double>(sales)), money(subtotal), money(cost),
                        money(subtotal - cost), money(taxes), money(total - subtotal - taxes), money(total)});
    fields.AlignLeftUpTo(2);
    fields.Slot = kSlotCustomerSummary;
    fields.Chart = nullptr;
    return true;
}

// Ranks in a single pass over the customers, holding no more than the best 20 in the chart table.
// The body is then written from the chart, and the rest of the total becomes one closing entry.
bool TopCustomersFields(CDateTime from, CDateTime to, CChartTable& chart, CReportFields& fields) {
    chart.Clear();
    CCustomerSums sums;
    if (!sums.Allocate()) return false;
    sums.Scan(from, to);
    const std::string party = Word(kTermCustomer);
    fields.Title = "Best " + party + "\r\n\r\n" + DateLine(from, to) + "\r\n\r\n";
    fields.Header = Word(kTermDescription) + "\t%\t" + Word(kTermTotal) + "\r\n";

    // The chart is the ranking: the largest subtotals, an earlier customer ahead of a later one
    // of the same subtotal; the total covers every customer, listed or not.
    const std::vector<std::string> names = CustomerNames(sums.Size());
    double chartTotal = 0;
    for (size_t s = 0; s < names.size(); ++s) {
        // Compared as a float because the chart stores floats. A double of 0.7 is greater than 0.7
        // held as a float, so comparing the two types would let an equal subtotal push out an
        // earlier customer.
        const float subtotal = static_cast<float>(sums.Subtotal[s]);
        chartTotal += sums.Subtotal[s];
        // Until 20 are held, each customer is appended, even with a subtotal of 0. After that a
        // newcomer takes the last place, and only if its subtotal is strictly larger.
        int at = chart.Count;
        if (chart.Count == kTopCustomers) {
            if (!(subtotal > chart.Values[kTopCustomers - 1])) continue;
            at = kTopCustomers - 1;
        } else {
            ++chart.Count;
        }
        SetFieldText(chart.Labels[at], names[s]);
        chart.Values[at] = subtotal;
        // Must follow each insertion: the test above takes the last place to be the smallest
        // value, which holds only while the table is sorted from largest to smallest.
        SortNamedValues(chart, true);
    }

    fields.Body.clear();
    double listed = 0;
    for (int i = 0; i < chart.Count; ++i) {
        if (chart.Labels[i][0] == 0) SetFieldText(chart.Labels[i], "no customer");
        const double value = RoundCents(chart.Values[i]);
        fields.Body += Row({FieldText(chart.Labels[i]), Percent(value, chartTotal), Money(value)});
        listed += value;
    }
    // With a total of 1,000.00 and 850.00 listed, the remainder is 150.00, or 15 percent. It is
    // added after the last sort, so it stays at the end even when it is larger than the entries
    // above it.
    const double remainder = RoundCents(chartTotal - listed);
    SetFieldText(chart.Labels[chart.Count], "remaining");
    chart.Values[chart.Count] = static_cast<float>(remainder);
    ++chart.Count;
    fields.Body += Row({"(remaining)", Percent(remainder, chartTotal), Money(remainder)});
    chart.Total = static_cast<float>(chartTotal);
    SetFieldText(chart.Title, "Best " + party);

    fields.AlignLeftUpTo(1);
    fields.Chart = &chart;
    fields.Slot = kSlotTopCustomers;
    return true;
}

// ---- the reports as the back office runs them ----

namespace {

// The shared frame of the reports on one customer: prompt, build, show. Cancel ends it before any
// file is read, and a builder that returns false has its fields dropped unseen.
template <typename Fields>
void RunCustomerReport(Fields build) {
    CSalesCustomer prompt;
    if (prompt.DoModal() != IDOK) return;
    CReportFields fields;
    if (build(prompt, fields)) ShowReport(fields);
}

}  // namespace

void ReportCustomerDetail() {
    RunCustomerReport([](const CSalesCustomer& p, CReportFields& f) {
        return CustomerDetailFields(p.From, p.To, p.Customer, p.CustomerId, f);
    });
}

void ReportCustomerProductDetail() {
    RunCustomerReport([](const CSalesCustomer& p, CReportFields& f) {
        return CustomerProductDetailFields(p.From, p.To, p.Customer, p.CustomerId, f);
    });
}

void ReportCustomerByProduct() {
    RunCustomerReport([](const CSalesCustomer& p, CReportFields& f) {
        return CustomerByProductFields(p.From, p.To, p.Customer, p.CustomerId, f);
    });
}

void ReportCustomerByCategory() {
    // Declared outside the lambda because the fields keep a pointer to it; it has to live until
    // ShowReport has returned.
    CChartTable chart;
    RunCustomerReport([&chart](const CSalesCustomer& p, CReportFields& f) {
        return CustomerByCategoryFields(p.From, p.To, p.Customer, p.CustomerId, chart, f);
    });
}

void ReportCustomerBySupplier() {
    CChartTable chart;
    RunCustomerReport([&chart](const CSalesCustomer& p, CReportFields& f) {
        return CustomerBySupplierFields(p.From, p.To, p.Customer, p.CustomerId, chart, f);
    });
}

void ReportCustomersPerHour() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CReportFields fields;
    // This builder has no failure result, so the report is shown whenever the period was
    // confirmed.
    CustomersPerHourFields(range.Start, range.End, fields);
    ShowReport(fields);
}

void ReportCustomerSummary() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CReportFields fields;
    if (CustomerSummaryFields(range.Start, range.End, fields)) ShowReport(fields);
}

void ReportTopCustomers() {
    // Lives in this function for the same reason as the grouped reports' charts: ShowReport
    // reaches it through the pointer in fields.
    CChartTable chart;
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CReportFields fields;
    if (TopCustomersFields(range.Start, range.End, chart, fields)) ShowReport(fields);
}
