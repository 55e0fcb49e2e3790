/*
 * Builds the cashier and staff sales reports as tab-separated text and hands them to ShowReport.
 * Each Report function asks for a period, and for an employee where the report needs one, then
 * calls a Fields function that fills a CReportFields. The summaries have a scan add up the sales
 * into arrays indexed by employee, product or list entry, and then turn each used index into a
 * row. CashierReportFields instead reads the invoices itself and writes one row for each. Names
 * are copied or read under the mutex of their table, which is not held during the scans.
 */
#include "reports/cashier_reports.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "reports/scanners.h"
#include "reportview/date_range.h"
#include "reportview/sales_range.h"
#include "reportview/summary.h"
#include "resources/report_prompts.h"
#include "sale/invoice_scans.h"
#include "store/block_reader.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/products.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

constexpr int kTermCashier = 8;
constexpr int kTermStaff = 12;
constexpr int kTermDescription = 22;
constexpr int kTermSales = 25;
constexpr int kTermSubtotal = 31;
constexpr int kTermTax = 32;
constexpr int kTermHandling = 36;
constexpr int kTermTotal = 37;
constexpr int kTermProduct = 44;
constexpr int kTermCategory = 45;
constexpr int kTermSold = 59;
constexpr int kTermItemNumber = 70;
constexpr int kTermSupplier = 87;
constexpr int kTermCost = 88;
constexpr int kTermProfit = 137;

constexpr int kSlotCashierSales = 0x07;
constexpr int kSlotCashierByProduct = 0x08;
constexpr int kSlotStaffSales = 0x09;
constexpr int kSlotStaffByProduct = 0x0a;
constexpr int kSlotCashierReport = 0x12;
constexpr int kSlotCashierByCategory = 0x23;
constexpr int kSlotCashierBySupplier = 0x24;
constexpr int kSlotStaffByCategory = 0x25;
constexpr int kSlotStaffBySupplier = 0x26;

constexpr int kLastNamedPayType = 20;
constexpr int kPriceLevels = 8;
constexpr int kDateAndTime = 1;       // FormatDateTime: short date, ", " and the time without seconds
constexpr int kProgressMoves = 1000;  // a bar moved more often only costs time

// "a\tb\t...\tz" and the line's end.
std::string Row(std::initializer_list<std::string> cells, const char* end = "\r\n") {
    std::string row;
    bool first = true;
    for (const std::string& cell : cells) {
        if (!first) row += '\t';
        row += cell;
        first = false;
    }
    return row + end;
}

std::string Money(double amount) { return FormatNumberD(RoundCents(amount)); }

// Zeroed arrays of count elements; when memory runs out nothing is held and the low-memory
// message has been shown: false.
bool AllocateSums(size_t count, std::initializer_list<std::vector<double>*> sums) {
    try {
        for (std::vector<double>* s : sums) s->assign(count, 0);
    } catch (const std::bad_alloc&) {
        // Swapping with an empty vector gives the memory back, which clear() need not do. This is
        // done for all the arrays before the message box needs memory of its own.
        for (std::vector<double>* s : sums) std::vector<double>().swap(*s);
        AfxMessageBox(kLowMemory);
        return false;
    }
    return true;
}

// Moves a bar over range steps about kProgressMoves times in all.
class CThrottledProgress {
public:
    // A range of 25000 gives a step of 25. Below 1000 the division gives 0, and the lower limit of
    // 1 keeps At from dividing by zero.
    explicit CThrottledProgress(int32_t range) : Progress(NewProgress()), Step(std::max(1, range / kProgressMoves)) {
        Progress->Start(range, 0, "");
    }
    void At(int32_t n) {
        if (n % Step == 0) Progress->SetPos(n, 0);
    }

private:
    std::unique_ptr<CProgress> Progress;
    int32_t Step;
};

std::string PartyWord(SalesParty party) { return Word(party == SalesParty::Cashier ? kTermCashier : kTermStaff); }

// ---- the summaries ----

struct CEmployeeRow {
    std::string Name;
    // The position in TCDB.Employees, which is also the index into the sums of PartySalesFields.
    int Index;
};

// Copies the names, so the rows can be built without holding TCDBMutex. The cap at kEmployeeSlots
// also keeps each Index inside the sums, which have that size.
std::vector<CEmployeeRow> StoredEmployees() {
    std::vector<CEmployeeRow> rows;
    std::lock_guard lock(TCDBMutex);
    const int count = std::min<int>(TCDB.EmployeeCount, kEmployeeSlots);
    for (int i = 0; i < count; ++i) rows.push_back({FieldText(TCDB.Employees[i].Name), i});
    return rows;
}

// The part of a total that is neither subtotal nor tax, to the cent: what is below a cent is
// none, and never "-0.00".
double Handling(double total, double subtotal, double tax) {
    // A total of 112.50 with a subtotal of 100.00 and tax of 8.25 leaves 4.25.
    const double handling = RoundCents(total - subtotal - tax);
    // Negative zero compares equal to 0, so this returns a plain 0 for it.
    return handling == 0 ? 0 : handling;
}

}  // namespace

// ---- "Cashier Report" ----

CCashierDetail::CCashierDetail(CWnd*)
    : CPartyRangePrompt(IDD_CASHIER_DETAIL, -1, {true, true, true, false}) {}

BOOL CCashierDetail::OnInitDialog() {
    CDialog::OnInitDialog();
    CashierBox.SubclassDlgItem(IDC_CD_CASHIER, this);
    TCDB.FillCashierCombo(CashierBox);
    // With nobody chosen the report would follow the sales without a cashier.
    if (CashierBox.GetCount() > 0) CashierBox.SetCurSel(0);
    OpenRange(LastReportDay());
    return TRUE;
}

void CCashierDetail::OnOK() {
    ReadControls();
    const int chosen = CashierBox.GetCurSel();
    // With nothing selected the name is empty, and the callers pass it to TCDB.GetID as it is.
    Cashier = chosen < 0 ? std::string() : CashierBox.GetLBText(chosen);
    BuildDateRange();
    EndDialog(IDOK);
}

// ---- the fields ----

void PartySalesFields(SalesParty party, CDateTime from, CDateTime to, CReportFields& fields) {
    const bool staff = party == SalesParty::Staff;
    std::vector<double> subtotal(kEmployeeSlots), cost(kEmployeeSlots), taxes(kEmployeeSlots), total(kEmployeeSlots);
    std::vector<int32_t> sales(kEmployeeSlots);
    // The scans add into the vectors above through this set, and the rows below read the vectors
    // directly.
    const CPartySums sums{subtotal, cost, taxes, sales, total};
    if (staff) ScanStaffTotals(from, to, sums);
    else ScanCashierTotals(from, to, sums);

    if (staff) {
        fields.Title = Word(kTermStaff) + " Sales Summary\r\n" + DateLine(from, to) + "\r\n\r\n";
        fields.Header = Row({Word(kTermStaff), "Sales", "Sub-T", Word(kTermCost), Word(kTermProfit), Word(kTermTax),
                             Word(kTermHandling), Word(kTermTotal)});
    } else {
        fields.Title = "Cashiers Sales Summary\r\n\r\n" + DateLine(from, to) + "\r\n";
        fields.Header = Row({Word(kTermCashier), Word(kTermSales), Word(kTermSubtotal), Word(kTermCost),
                             Word(kTermProfit), Word(kTermTax), Word(kTermTotal)});
    }
    double count = 0, subtotals = 0, costs = 0, tax = 0, totals = 0;
    fields.Body.clear();
    for (const CEmployeeRow& e : StoredEmployees()) {
        const size_t at = static_cast<size_t>(e.Index);
        // Employees without a name keep their row, because their sales are part of the totals.
        const std::string name = !e.Name.empty() ? e.Name : staff ? "none" : "unlisted";
        // The cell brings its own tab, so a cashier row closes up without an empty column,
        // matching the shorter header.
        const std::string handling = staff ? Money(Handling(total[at], subtotal[at], taxes[at])) + "\t" : "";
        fields.Body += name + "\t" + FormatQtyD(sales[at]) + "\t" + Money(subtotal[at]) + "\t" + Money(cost[at]) +
                       "\t" + Money(subtotal[at] - cost[at]) + "\t" + Money(taxes[at]) + "\t" + handling +
                       Money(total[at]) + "\t\r\n";
        // The totals add the unrounded amounts and are rounded once at the end. They can differ by
        // a cent or so from the printed rows: three amounts of 0.334 print as 0.33 each but total
        // 1.00.
        count += sales[at];
        subtotals += subtotal[at];
        costs += cost[at];
        tax += taxes[at];
        totals += total[at];
    }
    if (staff) {
        fields.Body += "__\t__\t__\t__\t__\t__\t__\t__--\r\n";
        fields.Body += Row({"Totals:", FormatQtyD(count), Money(subtotals), Money(costs), Money(subtotals - costs),
                            Money(tax), Money(Handling(totals, subtotals, tax)), Money(totals)});
    } else {
        fields.Body += "\t__\t__\t__\t__\t__\t__--\r\n";
        // The added tab ends the line the way the employee rows end.
        fields.Body += Row({Word(kTermTotal), FormatQtyD(count), Money(subtotals), Money(costs),
                            Money(subtotals - costs), Money(tax), Money(totals)},
                           "\t\r\n");
    }
    fields.AlignLeftUpTo(2);
    fields.Slot = staff ? kSlotStaffSales : kSlotCashierSales;
    fields.Chart = nullptr;
}

bool PartyByProductFields(SalesParty party, CDateTime from, CDateTime to, uint8_t employee, CReportFields& fields) {
    const bool staff = party == SalesParty::Staff;
    size_t count = 0;
    {
        std::lock_guard lock(ProductIndexMutex());
        // Fixes the size of the sums. The lock is let go before the scan, so the index may change
        // until it is taken again below.
        count = ProductIndex.Count;
    }
    std::vector<double> listAmount, cost, discount, quantity, commission;
    // On failure the message has been shown and fields is still untouched, so the caller shows no
    // report.
    if (!AllocateSums(count, {&listAmount, &cost, &discount, &quantity, &commission})) return false;
    const CLineSums sums{listAmount, cost, discount, quantity, commission};
    if (staff) ScanStaffByProduct(from, to, sums, employee);
    else ScanCashierByProduct(from, to, sums, employee);

    const std::string name = TCDB.GetName(employee);
    if (staff) {
        fields.Title = Word(kTermStaff) + " Sales By Product\r\n\r\n" + DateLine(from, to) + "\r\n\r\nSearch: " + name +
                       "\r\n\r\n";
        fields.Header = Row({Word(kTermItemNumber), Word(kTermDescription), Word(kTermSold), "Sub-T",
                             Word(kTermProfit), "Commission"});
    } else {
        fields.Title = Word(kTermCashier) + " Sales By " + Word(kTermProduct) + "\r\n" + DateLine(from, to) + "\r\n" +
                       Word(kTermCashier) + ": " + name + "\r\n\r\n";
        fields.Header = Row({Word(kTermItemNumber), Word(kTermDescription), Word(kTermSold), Word(kTermTotal),
                             Word(kTermProfit)});
    }

    double listed = 0, costs = 0, discounts = 0, units = 0, earned = 0;
    fields.Body.clear();
    {
        std::lock_guard lock(ProductIndexMutex());
        // Index, entries and summaries may have changed size during the scan; the smallest size
        // keeps all three kinds of access in range.
        const size_t held = std::min({count, ProductIndexEntries.size(), ProductSummaries.size()});
        std::unique_ptr<CThrottledProgress> progress;
        // For staff the pointer stays null, and the loop then moves no bar.
        if (!staff) progress = std::make_unique<CThrottledProgress>(static_cast<int32_t>(held));
        for (size_t at = 0; at < held; ++at) {
            if (progress) progress->At(static_cast<int32_t>(at));
            // The cashier's report keeps a product sold and returned at other prices; the staff
            // report only what is still sold.
            if ((staff ? quantity[at] : listAmount[at]) == 0) continue;
            // Profit comes from the discounted amount: a list amount of 20.00 less 2.50 discount
            // is 17.50, and with a cost of 9.00 the profit is 8.50.
            const double net = RoundCents(listAmount[at] - discount[at]);
            std::string row = FieldText(ProductIndexEntries[at].ItemNumber) + "\t" +
                              FieldText(ProductSummaries[at].Description) + "\t" + FormatQtyD(quantity[at]) + "\t" +
                              Money(net) + "\t" + Money(net - cost[at]);
            fields.Body += row + (staff ? "\t" + Money(commission[at]) : "") + "\r\n";
            // Only products that got a row reach this point, so the totals leave out those passed
            // over above.
            listed += listAmount[at];
            costs += cost[at];
            discounts += discount[at];
            units += quantity[at];
            earned += commission[at];
        }
    }
    const double net = RoundCents(listed - discounts);
    if (staff) {
        // The empty second cell stands under the description, which keeps the figures below their
        // own columns.
        fields.Body += "\r\n" + Row({"Totals:", "", FormatQtyD(units), Money(net), Money(net - costs), Money(earned)});
    } else {
        fields.Body += "__\t__\t__\t__\t__\t__--\r\n";
        fields.Body += Row({"Totals:", "", FormatQtyD(units), Money(net), Money(net - costs)});
    }
    fields.AlignLeftUpTo(2);
    fields.Slot = staff ? kSlotStaffByProduct : kSlotCashierByProduct;
    fields.Chart = nullptr;
    return true;
}

// Fills the caller's chart and leaves its address in fields, so the chart must live until the
// report has been shown. When memory runs out, neither is changed.
bool PartyByListFields(SalesParty party, bool bySupplier, CDateTime from, CDateTime to, uint8_t employee,
                       CChartTable& chart, CReportFields& fields) {
    const bool staff = party == SalesParty::Staff;
    std::vector<double> listAmount, cost, discount, quantity;
    if (!AllocateSums(kListSlots, {&listAmount, &cost, &discount, &quantity})) return false;
    // The fifth member is the commission, which the product reports pass; here it stays empty
    // because no commission is shown.
    const CLineSums sums{listAmount, cost, discount, quantity, {}};
    if (staff) {
        if (bySupplier) ScanStaffBySupplier(from, to, sums, employee);
        else ScanStaffByCategory(from, to, sums, employee);
    } else {
        if (bySupplier) ScanCashierBySupplier(from, to, sums, employee);
        else ScanCashierByCategory(from, to, sums, employee);
    }

    const std::string who = PartyWord(party);
    const std::string group = Word(bySupplier ? kTermSupplier : kTermCategory);
    const std::string name = TCDB.GetName(employee);
    // This one report words its title and chart title differently and has an extra blank line.
    const bool staffByCategory = staff && !bySupplier;
    fields.Title = (staffByCategory ? who + " " + Word(kTermSales) + " By " + group : who + " Sales By " + group) +
                   "\r\n" + DateLine(from, to) + "\r\n" + who + ": " + name + (staffByCategory ? "\r\n\r\n" : "\r\n");
    fields.Header = Row({Word(kTermDescription), Word(kTermTotal)});

    std::vector<std::string> names;
    {
        const CListTable& list = bySupplier ? VendorList : CatList;
        std::lock_guard lock(CListTable::ListTableMutex());
        // Unnamed entries are copied too. Leaving them out would shift the later names against the
        // sums, which use the same numbers.
        for (int n = 0; n < list.InUse(); ++n) names.push_back(list.EntryName(n));
    }
    chart.Clear();
    fields.Body.clear();
    std::vector<std::string> labels;
    std::vector<float> values;
    double chartTotal = 0;
    // The list may hold more names than there are sums, or fewer, so both ends are checked.
    for (size_t at = 0; at < names.size() && at < listAmount.size(); ++at) {
        if (listAmount[at] == 0) continue;
        const std::string label = !names[at].empty() ? names[at] : bySupplier ? "none" : "no category";
        const double net = RoundCents(listAmount[at] - discount[at]);
        // The supplier report of a cashier shows its units as money.
        const std::string sold = bySupplier && !staff ? Money(quantity[at]) : FormatQtyD(quantity[at]);
        fields.Body += label + "\r\n" + Word(kTermSold) + "\t" + sold + "\r\nList Price\t" + Money(listAmount[at]) +
                       "\r\nDiscounted\t" + Money(discount[at]) + "\r\nGross\t" + Money(net) + "\r\n" +
                       Word(kTermCost) + "\t" + Money(cost[at]) + "\r\n" + Word(kTermProfit) + "\t" +
                       Money(net - cost[at]) + "\r\n\r\n";
        // A name as long as its list field is cut to the 49 characters a chart label holds.
        SetFieldText(chart.Labels[chart.Count], label);
        // The chart measures the list amount before discounts, not the "Gross" of the text. Count
        // grows only for entries that are shown, so the chart has no gaps.
        chart.Values[chart.Count] = static_cast<float>(RoundCents(listAmount[at]));
        // Adds the same rounded amounts the chart values are made from, so that the shares fit the
        // whole.
        chartTotal += RoundCents(listAmount[at]);
        labels.push_back(label);
        values.push_back(chart.Values[chart.Count]);
        ++chart.Count;
    }
    chart.Total = static_cast<float>(chartTotal);
    SetFieldText(chart.Title, staffByCategory ? who + " By " + group : who + " By " + group + " Chart");

    fields.Body += "Sales Percentages:\r\n";
    // A second pass, since a share needs the finished total: values of 30 and 90 make 120 and
    // print as 25 and 75 percent.
    for (size_t n = 0; n < labels.size(); ++n) {
        // Sales and returns that cancel out leave no whole to measure against.
        const std::string share = chart.Total == 0 ? std::string() : FormatNumber(values[n] / chart.Total * 100);
        fields.Body += labels[n] + "\t" + share + "\r\n";
    }
    fields.AlignLeftUpTo(1);
    fields.Slot = staff ? (bySupplier ? kSlotStaffBySupplier : kSlotStaffByCategory)
                        : (bySupplier ? kSlotCashierBySupplier : kSlotCashierByCategory);
    fields.Chart = &chart;
    return true;
}

// Lists one cashier's paid invoices within the period, one row each, with their sum below. The
// invoice numbers first and last only limit how much of the file is read; each record is still
// tested on its own.
bool CashierReportFields(uint8_t cashier, CDateTime from, CDateTime to, CReportFields& fields) {
    const int32_t first = FindInvoiceByDateLinear(from);
    const int32_t last = ScanInvoicesForReport(to, first);
    const std::string name = TCDB.GetName(cashier);
    CFile invoices;
    int32_t count = 0;
    // Nothing has been put into fields yet, so the caller can simply drop the report.
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;

    std::string levels[kPriceLevels];
    {
        std::lock_guard lock(HeadMutex);
        // Copied once, so HeadMutex is not held while the invoices are read.
        for (int n = 0; n < kPriceLevels; ++n) levels[n] = FieldText(Head.PriceLevelNames[n]);
    }
    double running = 0;
    fields.Body.clear();
    {
        // The bar runs over the whole file and At gets the record number, so a late period starts
        // it part of the way along.
        CThrottledProgress progress(count);
        // The inner block ends the reader's life before the file it reads from is closed.
        CBlockReader records(invoices);
        // A negative first starts at record 0, and count stops the loop at the end of the file. A
        // last below the start gives no rows and a total of zero.
        for (int32_t n = std::max(first, 0); n <= last && n < count; ++n) {
            progress.At(n);
            // An invoice that cannot be read is passed over, not taken for the one before it.
            const uint8_t* record = records.At(kInvoicesFile.Offset(n), sizeof(CInvoice));
            if (!record) continue;
            // The fields are picked out of the raw bytes at the offsets of CSaleRecord, so the
            // stored invoice must have these fields at the same places.
            const CDateTime date = FieldAt<CDateTime>(record, offsetof(CSaleRecord, SaleTime));
            if (FieldAt<uint8_t>(record, offsetof(CSaleRecord, Cashier)) != cashier) continue;
            if (FieldAt<uint8_t>(record, offsetof(CSaleRecord, Paid)) == 0) continue;
            // Both ends of the period count as inside, to the time of day. An invalid start or end
            // shuts out every invoice.
            if (!date.IsValid() || !from.IsValid() || !to.IsValid() || date.Value < from.Value || date.Value > to.Value)
                continue;
            // The stored float is only near the cent: 19.99 is held as about 19.98999977 and
            // becomes 19.99 again here.
            const double total = RoundCents(FieldAt<float>(record, offsetof(CSaleRecord, Total)));
            const uint8_t payKind = FieldAt<uint8_t>(record, offsetof(CSaleRecord, PayType));
            const uint8_t level = FieldAt<uint8_t>(record, offsetof(CSaleRecord, PriceLevel));
            // Values past the named pay types and the eight price levels name nothing.
            const std::string payType = payKind <= kLastNamedPayType ? PayTypeName(payKind) : "";
            const int32_t number = FieldAt<int32_t>(record, offsetof(CSaleRecord, InvoiceNumber));
            fields.Body += std::to_string(number) + "\t" + FormatNumberD(total) + "\t" + payType + "\t" +
                           (level < kPriceLevels ? levels[level] : "") + "\t  " + FormatDateTime(date, kDateAndTime) +
                           "\r\n";
            // Adds the rounded amounts, so this total agrees with the rows printed above it.
            running += total;
        }
    }
    invoices.Close();
    fields.Body += "\r\nTotal \t" + Money(running) + "\r\n";
    fields.Title = "Cashier Report: " + name + "\r\n" + FormatDateTime(from, kDateAndTime) + " - " +
                   FormatDateTime(to, kDateAndTime) + "\r\n\r\n";
    fields.Header = "Sale#\tAmount\tPayment Type\tCustomer Type\tTime\r\n";
    // Sets an alignment for each report column, although the rows fill only the first five; the
    // amount is the one right-aligned among them.
    constexpr uint8_t kAligns[kReportColumns] = {kAlignLeft, kAlignRight, kAlignLeft, kAlignLeft, kAlignLeft,
                                                 kAlignLeft, kAlignRight, kAlignRight, kAlignRight, kAlignRight};
    std::copy(std::begin(kAligns), std::end(kAligns), fields.Aligns);
    fields.Slot = kSlotCashierReport;
    fields.Chart = nullptr;
    return true;
}

// ---- the builders ----

namespace {

void ShowPartySales(SalesParty party) {
    CSalesRange range;
    // Cancelling ends here, before anything is scanned.
    if (range.DoModal() != IDOK) return;
    CReportFields fields;
    PartySalesFields(party, range.Start, range.End, fields);
    ShowReport(fields);
}

// The employee and the period, from the party's own prompt; false when cancelled.
bool AskEmployee(SalesParty party, uint8_t& employee, CDateTime& from, CDateTime& to) {
    if (party == SalesParty::Cashier) {
        CCashierDetail prompt;
        if (prompt.DoModal() != IDOK) return false;
        // The prompt gives a name, while the scans need the employee's number. The three outputs
        // are written only after OK.
        employee = TCDB.GetID(prompt.Cashier);
        from = prompt.From;
        to = prompt.To;
        return true;
    }
    CSalespersonRange prompt;
    if (prompt.DoModal() != IDOK) return false;
    employee = TCDB.GetID(prompt.Salesperson);
    from = prompt.From;
    to = prompt.To;
    return true;
}

void ShowPartyByProduct(SalesParty party) {
    uint8_t employee = 0;
    CDateTime from, to;
    if (!AskEmployee(party, employee, from, to)) return;
    CReportFields fields;
    if (PartyByProductFields(party, from, to, employee, fields)) ShowReport(fields);
}

void ShowPartyByList(SalesParty party, bool bySupplier) {
    uint8_t employee = 0;
    CDateTime from, to;
    if (!AskEmployee(party, employee, from, to)) return;
    // Declared before fields and kept to the end of the function, since fields points into the
    // chart while ShowReport runs.
    auto chart = std::make_unique<CChartTable>();
    CReportFields fields;
    if (PartyByListFields(party, bySupplier, from, to, employee, *chart, fields)) ShowReport(fields);
}

}  // namespace

void ReportCashierSales() { ShowPartySales(SalesParty::Cashier); }
void ReportCashierByProduct() { ShowPartyByProduct(SalesParty::Cashier); }
void ReportCashierByCategory() { ShowPartyByList(SalesParty::Cashier, false); }
void ReportCashierBySupplier() { ShowPartyByList(SalesParty::Cashier, true); }
void ReportStaffSales() { ShowPartySales(SalesParty::Staff); }
void ReportStaffByProduct() { ShowPartyByProduct(SalesParty::Staff); }
void ReportStaffByCategory() { ShowPartyByList(SalesParty::Staff, false); }
void ReportStaffBySupplier() { ShowPartyByList(SalesParty::Staff, true); }

void CashierReport(uint8_t cashier, CDateTime from, CDateTime to) {
    // A cashier other than 0 is reported for the dates passed in, without a prompt. For 0 the
    // prompt replaces both the cashier and the dates.
    if (cashier == 0) {
        CCashierDetail prompt;
        if (prompt.DoModal() != IDOK) return;
        cashier = TCDB.GetID(prompt.Cashier);
        from = prompt.From;
        to = prompt.To;
    }
    CReportFields fields;
    if (CashierReportFields(cashier, from, to, fields)) ShowReport(fields);
}
