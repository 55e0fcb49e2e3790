// Every report of a year over 300,000 sales of one price, paid in cash: 4.99 (each float a hair
// below its cents) and 12.32 (a hair above). Before it is timed, each report's total of the year
// must be the sales' own, 1,497,000.00 and 3,696,000.00 to the cent; a report that gives other
// cents stops the benchmark. Timed: the whole set of reports once.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "accounts/chart_of_accounts.h"
#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "recon/recon.h"
#include "reports/cashier_reports.h"
#include "reports/daily_summary.h"
#include "reports/group_sales.h"
#include "reports/pay_type.h"
#include "reports/reports.h"
#include "reports/sales_detail.h"
#include "reports/sales_totals.h"
#include "sale/invoice_scans.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Builds a year of one-line cash sales at a single price, then runs a list of reports over it and
// compares the total each one prints with the exact sum in cents. The store fills global tables
// (Head, TCDB, TermTable, LocalSet), so it must be built before the reports are listed or run, and
// must live until they are done. The totals are cut out of the report text by CellOf and turned
// into cents by Cents. Only after all of them agree does the timed pass run the same list again.
constexpr int32_t kInvoices = 300000;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
const CDateTime kLastDay = CDateTime::FromParts(2024, 12, 31, 23, 59, 59);

// Spreads the sales evenly and in rising order, so invoice numbers follow the dates. The last one,
// j = 299,999, lies about 364.999 days after the first, still inside the range that ends with
// kLastDay.
CDateTime InvoiceDate(int32_t j) { return CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid}; }

// A year of sales of one line of one product at price, each paid by one cash payment.
struct CYearStore {
    CBenchFolder Folder;

    explicit CYearStore(float price) {
        // Starts from a default header, because the two prices run in one process and share this
        // global.
        Head = CHead();
        Head.ProductCapacity = 1000;
        Head.ReconTaxDetails = 1;
        BenchMust(Head.Save() == 0, "Head.Save");
        WriteBenchProducts(1, [](CProduct& p, int) {
            SetFieldText(p.ItemNumber, "SKU-1");
            SetFieldText(p.Description, "Generated product");
        });
        // Filled by the sale callback below, one record for each j, and written to the file in one
        // piece afterwards.
        std::vector<CPaymentRecord> payments(static_cast<size_t>(kInvoices));
        WriteBenchInvoices(
            kInvoices, 1,
            [&](CSale& sale, int32_t j) {
                sale.SaleTime = InvoiceDate(j);
                sale.Paid = 1;
                sale.Open = 0;
                sale.Cashier = 1;
                sale.Staff = 1;
                sale.Register = 1;
                sale.PayType = kPayCash;
                sale.Subtotal = sale.Total = price;
                sale.PaymentCount = 1;
                // -1 marks a slot without a payment; 0 would not do, as it is the number of the
                // first payment. Sale j then takes payment j, whose record points back to invoice
                // j.
                for (int32_t& slot : sale.SlotPayment) slot = -1;
                sale.SlotPayment[0] = j;
                sale.SlotPayType[0] = kPayCash;
                sale.SlotTendered[0] = price;
                CPaymentRecord& p = payments[static_cast<size_t>(j)];
                p.PayType = kPayCash;
                p.Register = 1;
                p.Amount = price;
                p.UntaxedSubtotal = price;
                p.InvoiceNumber = j;
                p.Applied = 1;
                p.PaymentNumber = j;
                p.Date = sale.SaleTime;
            },
            [&](CSaleItem& line, int32_t, int) {
                SetFieldText(line.ItemNumber, "SKU-1");
                line.Product = 1;
                line.Price = line.Amount = price;
            });
        CFile file;
        const CPaymentHeader header{kPaymentHeaderMark, kInvoices};
        BenchMust(file.Open(LocalSet.GetFileName("Payments"), OpenFlags::CreateWrite), "payments.Open");
        BenchMust(file.Write(&header, sizeof header), "payments.Write");
        BenchMust(file.Write(payments.data(), static_cast<uint32_t>(payments.size() * sizeof(CPaymentRecord))),
                  "payments.Write");
        for (const char* name : {"Desc2", "Serial", "Rent Items", "Message", "Notes"}) {
            CFile side;
            const int32_t zero = 0;
            BenchMust(side.Open(LocalSet.GetFileName(name), OpenFlags::CreateWrite), "side.Open");
            BenchMust(side.Write(&zero, sizeof zero), "side.Write");
        }
        BenchMust(LoadProducts().empty(), "LoadProducts");
        TCDB = CEmployeeTable();
        // The one employee has id 1, the same as Cashier and Staff in each sale and the id asked
        // of the Cashier Report.
        CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
        e.EmployeeId = 1;
        SetFieldText(e.Name, "Ann");
        // Cents reads a dot as the decimal point and drops commas, so the figures must be written
        // the US way.
        SetUserLocale("en_US");
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        LocalSet.LineWidth = 40;
        ReadInvoiceCount(InvoiceCount);
    }
};

// The cents of a figure as a report writes it ("$1,497,000.00", "  1,497,000.00"); -1 when none.
long long Cents(const std::string& text) {
    // Keeps digits and dots only: "$1,497,000.00" becomes 1497000.00. Text without a digit or dot
    // gives -1, which matches no expected total.
    std::string digits;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
    double value = 0;
    if (digits.empty() || std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        return -1;
    // Rounds rather than truncates, since a product such as 4.35 * 100 comes out just below 435 in
    // a double.
    return std::llround(value * 100);
}

// Cell n of the first line of text that starts with start.
std::string CellOf(const std::string& text, const std::string& start, size_t n) {
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.rfind(start, 0) != 0) continue;
        size_t from = 0;
        // Each step moves just past the next tab. Cells count from 0, so in "Total\t5.00\t7.00"
        // cell 1 is 5.00 and cell 2 is 7.00.
        for (size_t k = 0; k < n && from != std::string::npos; ++k) from = line.find('\t', from) + 1;
        if (from == 0 || from == std::string::npos) return "";
        // For the last cell find returns npos, and substr then takes the rest of the line. A
        // carriage return left there does no harm, as Cents drops it.
        return line.substr(from, line.find('\t', from) - from);
    }
    return "";
}

// Each call of Figure builds its report anew, so the same entry serves both the check and the
// timing. An empty string means the report or its figure could not be had, and the check fails on
// it.
struct CYearFigure {
    const char* Report;
    std::function<std::string()> Figure;  // the figure's text as the report shows it
};

std::vector<CYearFigure> YearFigures() {
    // Read from the term table, so the store must exist by now. The lambdas below copy the text
    // because they outlive this function.
    const std::string total = TermTable.Term(37);
    return {
        {"Sales Summary", [] {
             CReportFields f;
             SalesSummaryFields(kFirstDay, kLastDay, kLastDay, f);
             return CellOf(f.Body, "Totals\t", 6);
         }},
        {"Sales Summary payments", [total] {
             CReportFields f;
             SalesSummaryFields(kFirstDay, kLastDay, kLastDay, f);
             // The search starts at the "<ln>" mark so that an earlier line with the same label is
             // not taken. Without the mark, substr throws std::out_of_range.
             return CellOf(f.Body.substr(f.Body.find("<ln>")), total + "\t", 1);
         }},
        {"Sales Summary (mailed)", [] {
             std::string text, html;
             BuildDailySales(kFirstDay, kLastDay, text, html);
             return CellOf(text, "Totals\t", 6);
         }},
        {"Sales totals", [] {
             const auto f = SumSalesRange(kFirstDay, kLastDay);
             return f ? FormatNumberD(f->Total) : std::string();
         }},
        {"Sales Detail", [total] {
             int32_t first = 0, last = 0;
             InvoiceRange(kFirstDay, kLastDay, first, last);
             const uint8_t codes[10] = {1, 8, 0, 0, 0, 0, 0, 0, 0, 0};
             CReportFields f;
             if (!SalesDetailFields(kFirstDay, kLastDay, first, last, codes, f)) return std::string();
             // Looks only at what follows the last blank line of the body.
             return CellOf(f.Body.substr(f.Body.rfind("\r\n\r\n")), total + "\t", 1);
         }},
        {"Cashiers Sales Summary", [total] {
             CReportFields f;
             PartySalesFields(SalesParty::Cashier, kFirstDay, kLastDay, f);
             return CellOf(f.Body, total + "\t", 6);
         }},
        {"Staff Sales Summary", [] {
             CReportFields f;
             PartySalesFields(SalesParty::Staff, kFirstDay, kLastDay, f);
             return CellOf(f.Body, "Totals:\t", 7);
         }},
        {"Cashier Report", [] {
             CReportFields f;
             if (!CashierReportFields(1, kFirstDay, kLastDay, f)) return std::string();
             return CellOf(f.Body, "Total \t", 1);
         }},
        {"Product Summary", [] {
             std::string header, body, title;
             BuildProductSummary(kFirstDay, kLastDay, 0, header, body, title);
             // This line starts with a tab, so cell 0 is empty, the label is cell 1 and the figure
             // wanted is the third cell after it.
             return CellOf(body, "\tTotals:\t", 4);
         }},
        {"Group Sales", [] {
             std::vector<CGroupRow> rows;
             if (!BuildGroupSales(kFirstDay, kLastDay, {}, {false, false, false, false}, rows) || rows.empty())
                 return std::string();
             // With a single product sold, the first row already carries the sales of the whole
             // year.
             return rows.front()[6];
         }},
        {"Chart of Accounts", [] {
             CReportFields f;
             if (!BuildChartOfAccounts(kFirstDay, kLastDay, f)) return std::string();
             return CellOf(f.Body, "Goods:\t", 1);
         }},
        {"Sales By Pay Type", [] {
             CReportFields f;
             SalesByPayTypeFields(0, kFirstDay, kLastDay, f);
             // The row is found by its count of sales, so this text must change together with
             // kInvoices.
             return CellOf(f.Body.substr(f.Body.find("__\t")), "300000\t", 4);
         }},
        {"Tax report's drawer section", [] {
             CRecon recon;
             recon.Drawer = 0;
             recon.FirstSale = FindInvoiceByDateLinear(kFirstDay);
             return CellOf(recon.BuildReport(kFirstDay, kLastDay), "Total\t", 1);
         }},
    };
}

// Every report's year against the sales' own cents; stops the benchmark when one differs.
void CheckTheYear(const char* price, long long want) {
    for (const CYearFigure& figure : YearFigures()) {
        const auto start = std::chrono::steady_clock::now();
        const std::string shown = figure.Figure();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Printed before the comparison, so that a wrong figure is on the screen when the
        // benchmark stops.
        std::fprintf(stderr, "%-6s %-30s %-16s %8.0f ms\n", price, figure.Report, shown.c_str(), ms);
        if (Cents(shown) != want) {
            std::fprintf(stderr, "%s gives %s for a year of sales of %s, not %.2f\n", figure.Report, shown.c_str(),
                         price, static_cast<double>(want) / 100);
            std::abort();
        }
    }
}

void BM_EveryReportOfTheYear(benchmark::State& state, float price, const char* name, long long want) {
    // Built anew for each price and kept to the end of the function, unlike a static store: the
    // reports read the globals and files it sets up.
    const CYearStore store(price);
    CheckTheYear(name, want);
    const std::vector<CYearFigure> figures = YearFigures();
    for (auto _ : state)
        for (const CYearFigure& figure : figures) benchmark::DoNotOptimize(figure.Figure());
}
// 4.99f is about 4.98999977, so adding it 300,000 times unrounded gives about 1,496,999.93, seven
// cents short. The expected total is 300,000 * 499 cents.
BENCHMARK_CAPTURE(BM_EveryReportOfTheYear, 4.99, 4.99f, "4.99", 149700000LL)->Unit(benchmark::kMillisecond)->Iterations(1);
// 12.32f is about 12.3199997; an unrounded sum would come to about 3,695,999.91 instead of
// 3,696,000.00.
BENCHMARK_CAPTURE(BM_EveryReportOfTheYear, 12.32, 12.32f, "12.32", 369600000LL)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
