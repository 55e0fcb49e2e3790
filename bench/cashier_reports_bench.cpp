// The cashier and sales staff reports over a large store: 300,000 invoices over one year with
// 1,500,000 sold lines, 65,000 products in 200 categories, eight employees. Goals: a summary
// within 3 x the raw read of "Invoices"; one employee's sales by product, category or supplier
// within 4 x the raw read of "Invoices" and "Sold"; the cashier's report of the last day within
// 3 x the raw read of "Invoices".
#include <benchmark/benchmark.h>

#include <string>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/text.h"
#include "reports/cashier_reports.h"
#include "reportview/summary.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;
constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;
constexpr int kEmployees = 8;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);

// Invoices lie 365 / 300,000 of a day apart, about 105 seconds, and their dates rise with their
// numbers.
CDateTime InvoiceDate(int32_t j) { return CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid}; }

// Folder is the first member, so the files written by the constructor go to the temporary folder.
// Products, sold lines, categories and employees are generated with matching ids, so that the
// reports can join them.
struct CGeneratedStore {
    CBenchFolder Folder;

    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        BenchMust(Head.Save() == 0, "Head.Save");
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Category = static_cast<uint8_t>(n % 200 + 1);
            p.Vendors[0] = static_cast<uint8_t>(n % 50 + 1);
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(n));
            SetFieldText(p.Description, "Generated product " + std::to_string(n));
        });
        // A fixed seed gives the same lines at each run of the program, which keeps the timings
        // comparable. The line filler holds it by reference, so the sequence runs on from line to
        // line.
        uint32_t random = 12345;
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [](CSale& sale, int32_t j) {
                sale.SaleTime = InvoiceDate(j);
                sale.Paid = 1;
                sale.Open = 0;
                sale.Cashier = static_cast<uint8_t>(j % kEmployees + 1);
                // The staff member changes every three invoices and the cashier at each one, so
                // the two groupings differ: invoice 10 has cashier 3 and staff 4. Each employee
                // still gets 37,500 invoices in either role.
                sale.Staff = static_cast<uint8_t>((j / 3) % kEmployees + 1);
                // The header agrees with the lines: five at 2.50 make 12.50, five costs of 1 make
                // 5, and 12.50 plus 1.25 tax is 13.75.
                sale.Subtotal = 12.5f;
                sale.Tax1 = 1.25f;
                sale.CostTotal = 5;
                sale.Total = 13.75f;
                sale.PayType = 1;
            },
            [&](CSaleItem& line, int32_t, int) {
                random = random * 1103515245u + 12345u;
                const int product = static_cast<int>((random >> 8) % kProducts);  // the low bits repeat soon
                SetFieldText(line.ItemNumber, "SKU");
                // product counts from 0 and product numbers from 1. Category and supplier follow
                // the same rule as the product records above: product 1270 gives number 1271,
                // category 71 and supplier 21.
                line.Product = static_cast<uint16_t>(product + 1);
                line.Category = static_cast<uint8_t>(product % 200 + 1);
                line.Supplier = static_cast<uint8_t>(product % 50 + 1);
                // WriteBenchInvoices has already set quantity 1 and price 2.50, so the amount is
                // 2.50.
                line.Amount = line.Price * line.Qty;
                line.Cost = 1;
                line.Commission = 10;
            });
        BenchMust(LoadProducts().empty(), "LoadProducts");
        CatList = CListTable();
        for (int n = 0; n < 200; ++n) {
            CatList.IDs[n] = static_cast<uint8_t>(n + 1);
            SetFieldText(CatList.Names[n], "Category " + std::to_string(n + 1));
        }
        CatList.Count = 200;
        TCDB = CEmployeeTable();
        // Ids 1 to 8, the same range the invoices use for cashier and staff.
        for (int n = 0; n < kEmployees; ++n) {
            CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
            e.EmployeeId = static_cast<uint8_t>(n + 1);
            SetFieldText(e.Name, "Employee " + std::to_string(n + 1));
        }
    }
};

// Built at the first call and shared by all the benchmarks here. Each calls it before its timing
// loop, so the generation isn't timed.
CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

// One step past the last invoice, exactly 365 days after kFirstDay, so the range from kFirstDay
// takes in every invoice. It must stay below kFirstDay, because these constants are set in the
// order they are written.
const CDateTime kLastDay = InvoiceDate(kInvoices);

void BM_CashierSummary(benchmark::State& state) {
    Store();
    CReportFields fields;
    TimeAgainstRawRead(state, {"Invoices"},
                       [&] { PartySalesFields(SalesParty::Cashier, kFirstDay, kLastDay, fields); });
    // Checked once after the timing, on the last run's report: 300,000 sales at a subtotal of
    // 12.50 come to 3,750,000.00. A report that skipped invoices would be fast but would stop
    // here.
    BenchMust(fields.Body.find("\t300,000.00\t3,750,000.00\t") != std::string::npos, "every sale is counted");
}
BENCHMARK(BM_CashierSummary)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StaffSummary(benchmark::State& state) {
    Store();
    CReportFields fields;
    TimeAgainstRawRead(state, {"Invoices"}, [&] { PartySalesFields(SalesParty::Staff, kFirstDay, kLastDay, fields); });
}
BENCHMARK(BM_StaffSummary)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CashierByProduct(benchmark::State& state) {
    Store();
    CReportFields fields;
    // The lines are in "Sold" and the invoice's date and employee in "Invoices", so the raw read
    // covers both files.
    TimeAgainstRawRead(state, {"Invoices", "Sold"}, [&] {
        // A report that fails stops the program instead of being timed as a quick one.
        BenchMust(PartyByProductFields(SalesParty::Cashier, kFirstDay, kLastDay, 1, fields), "by product");
    });
}
BENCHMARK(BM_CashierByProduct)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StaffByProduct(benchmark::State& state) {
    Store();
    CReportFields fields;
    TimeAgainstRawRead(state, {"Invoices", "Sold"}, [&] {
        BenchMust(PartyByProductFields(SalesParty::Staff, kFirstDay, kLastDay, 1, fields), "by product");
    });
}
BENCHMARK(BM_StaffByProduct)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CashierByCategory(benchmark::State& state) {
    Store();
    CReportFields fields;
    CChartTable chart;
    TimeAgainstRawRead(state, {"Invoices", "Sold"}, [&] {
        BenchMust(PartyByListFields(SalesParty::Cashier, false, kFirstDay, kLastDay, 1, chart, fields), "by category");
    });
    // Employee 1 has 37,500 invoices and so 187,500 lines, spread by the generator over all 200
    // categories. The chart is reused from run to run and must still count exactly 200 after the
    // last.
    BenchMust(chart.Count == 200, "every category sold");
}
BENCHMARK(BM_CashierByCategory)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StaffBySupplier(benchmark::State& state) {
    Store();
    CReportFields fields;
    CChartTable chart;
    TimeAgainstRawRead(state, {"Invoices", "Sold"}, [&] {
        // The true picks suppliers where the benchmark above passes false for categories.
        BenchMust(PartyByListFields(SalesParty::Staff, true, kFirstDay, kLastDay, 1, chart, fields), "by supplier");
    });
}
BENCHMARK(BM_StaffBySupplier)->UseManualTime()->Unit(benchmark::kMillisecond);

// The report at a log-out: the last day's sales of one cashier.
void BM_CashierReportOfTheLastDay(benchmark::State& state) {
    Store();
    CReportFields fields;
    // The day before kLastDay holds about 822 invoices, some 103 of them cashier 1's, while the
    // raw read still goes through all 300,000.
    const CDateTime from{kLastDay.Value - 1, CDateTime::valid};
    TimeAgainstRawRead(state, {"Invoices"}, [&] {
        BenchMust(CashierReportFields(1, from, kLastDay, fields), "cashier report");
    });
}
BENCHMARK(BM_CashierReportOfTheLastDay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
