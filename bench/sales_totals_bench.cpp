// The Sales menu's totals and Products > Detail on a generated store: 300,000 sales of 5 lines
// each over one year (1,500,000 lines). Goals: either totals routine within 3x the raw read of
// Invs.tlr; Products > Detail of the whole store under 3 s, of the last month under 0.3 s.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "reports/sales_totals.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Times two totals routines and the product detail report over one generated store. Store() writes
// that store on its first call, and the later benchmarks share it, so each one calls it before its
// timed loop to keep the generation out of the figures. The totals run through TimeAgainstRawRead
// beside "Invoices", while ProductDetail is timed by the library's own loop.
constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
const CDateTime kLastDay = CDateTime::FromParts(2024, 12, 31, 23, 59, 59);
const CDateTime kLastMonth = CDateTime::FromParts(2024, 12, 1);

struct CTotalsStore {
    CBenchFolder Folder;

    CTotalsStore() {
        Head = CHead();
        Head.QtyDecimals = 2;
        uint32_t random = 12345;
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [](CSale& sale, int32_t j) {
                // Sales lie evenly about 105 seconds apart, in rising date order. 2024 has 366
                // days, so the last sale falls late on December 30, and the range from kLastMonth
                // holds 24,657 sales (j from 275,343).
                sale.SaleTime = CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid};
                sale.Paid = 1;
                sale.Open = 0;
                sale.Subtotal = 12.32f;
                sale.Tax1 = 1.23f;
                sale.Total = 13.55f;
                sale.CostTotal = 7.40f;
            },
            [&](CSaleItem& line, int32_t, int k) {
                // The generator is captured by reference so it runs on from line to line, and
                // unsigned wrap-around makes each run draw the same store. The first draw,
                // 3554416254, gives SKU-21254, quantity 1 and price 64.49.
                random = random * 1103515245u + 12345u;
                SetFieldText(line.ItemNumber, "SKU-" + std::to_string(random % 65000));
                SetFieldText(line.Description, "Product " + std::to_string(k));
                line.Qty = static_cast<float>(random % 3 + 1);
                // Prices run from 0.99 to 100.74 in quarter steps.
                line.Price = static_cast<float>(random % 400) * 0.25f + 0.99f;
                line.TaxCode = 1;
                line.Amount = line.Price * line.Qty;
            });
        // Each of these side files holds just a four-byte zero count, as no generated line refers
        // to them.
        for (const char* name : {"Desc2", "Serial", "Rent Items", "Message", "Notes"}) {
            CFile file;
            const int32_t zero = 0;
            BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::CreateWrite), "file.Open");
            BenchMust(file.Write(&zero, sizeof zero), "file.Write");
        }
        SetUserLocale("en_US");
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        // The reset comes before the report fields are filled; the other way round it would wipe
        // the codes.
        GlobalSettings = CGlobalSettings();
        const uint8_t codes[10] = {0, 2, 4, 5, 6, 7, 8, 9, 28, 28};
        std::copy(std::begin(codes), std::end(codes), GlobalSettings.ReportFields);
    }
};

CTotalsStore& Store() {
    static CTotalsStore store;
    return store;
}

void BM_SalesPeriodYear(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Invoices"}, [] { benchmark::DoNotOptimize(SumSalesPeriod(kFirstDay, kPeriodYear)); });
    // Counts sales, not passes, so the rate reads as sales per second.
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_SalesPeriodYear)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SalesRangeYear(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Invoices"}, [] { benchmark::DoNotOptimize(SumSalesRange(kFirstDay, kLastDay)); });
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_SalesRangeYear)->Unit(benchmark::kMillisecond)->UseManualTime();

void ProductDetail(benchmark::State& state, CDateTime from) {
    Store();
    for (auto _ : state) {
        // Fresh strings for each pass, so no text or capacity carries over from the pass before.
        std::string header, body, title;
        BuildProductDetail(from, kLastDay, header, body, title);
        benchmark::DoNotOptimize(body.data());
    }
}

void BM_ProductDetailWholeStore(benchmark::State& state) { ProductDetail(state, kFirstDay); }
// Fixed at two passes instead of letting the library choose a count for so long a report.
BENCHMARK(BM_ProductDetailWholeStore)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ProductDetailLastMonth(benchmark::State& state) { ProductDetail(state, kLastMonth); }
BENCHMARK(BM_ProductDetailLastMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
