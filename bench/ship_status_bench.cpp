// "Shipping Status" beside 300,000 stored invoices: the newest 3,000 headers are read through
// one open of "Invoices", no side file. Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "print/ship_status.h"

namespace {

// Times ShipStatusRows from June 1 over a store built once, in a static that outlives the
// library's repeated calls of the benchmark, and reports the row count of the last pass.
constexpr int32_t kInvoices = 300000;

struct CShippingStore : CBenchFolder {
    CShippingStore() {
        WriteBenchInvoices(
            kInvoices, 1,
            [](CSale& sale, int32_t j) {
                sale.Open = 0;
                sale.Paid = 1;
                sale.Total = 20;
                // Months run 1 to 12 and days 1 to 28, so every date exists, even in February.
                // Seven of any twelve consecutive sales ship on or after June 1.
                sale.ShipDate = CDateTime::FromParts(2026, 1 + j % 12, 1 + j % 28);
            },
            [](CSaleItem&, int32_t, int) {});
    }
};

void BM_ShipStatusFromTheFirstOfJune(benchmark::State& state) {
    static CShippingStore store;
    size_t rows = 0;
    std::vector<CShipStatusRow> listed;
    for (auto _ : state) {
        BenchMust(ShipStatusRows(CDateTime::FromParts(2026, 6, 1), false, false, listed), "rows");
        rows = listed.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ShipStatusFromTheFirstOfJune)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
