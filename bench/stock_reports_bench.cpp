// The valuation by supplier and the stock status over 65,000 products. Goal: with 250
// suppliers and 250 categories (1,000 supplier-category pairs in use) each report takes at most
// 1.2 times its time with the same products under one supplier and one category
// (counter x_one_group). The products by location over the same products in 200 locations:
// within 3 times two raw reads of "Products" (counter x_raw_read).
#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "bench_store.h"
#include "inventory/stock_reports.h"
#include "platform/text.h"
#include "reportview/report_frame.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;
// Group and location ids are stored in a uint8_t and start at 1, so neither count may go above
// 255.
constexpr int kGroups = 250;
constexpr int kLocations = 200;

uint8_t SupplierOf(int n) { return static_cast<uint8_t>(n % kGroups + 1); }
// Dividing by 4 instead of taking the remainder by 250 makes the categories cross the suppliers.
// Products 0 to 3 share category 1 but have suppliers 1 to 4, and product 251 has supplier 2 and
// category 63. The pairs repeat after 1,000 products, so each pair holds 65.
uint8_t CategoryOf(int n) { return static_cast<uint8_t>((n % 1000) / 4 + 1); }

void FillList(CListTable& list, const char* stem, int count = kGroups) {
    list.Clear();
    for (int k = 0; k < count; ++k) {
        list.IDs[k] = static_cast<uint8_t>(k + 1);
        // Names count down while ids count up: id 1 is "Supplier 250" and id 250 is "Supplier 1".
        // Order by name therefore differs from order by id.
        SetFieldText(list.Names[k], stem + std::to_string(count - k));
    }
    list.Count = static_cast<uint8_t>(count);
}

struct CGeneratedStore {
    // As a member it is constructed before the constructor body, which writes the products.
    CBenchFolder Folder;
    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        Head.TaxMode = 0;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Vendors[0] = SupplierOf(n);
            p.Category = CategoryOf(n);
            p.Options = n % 50 == 0 ? kProductService : 0;
            p.Location = static_cast<uint8_t>(n % kLocations + 1);
            p.Prices[0] = 1.0f + static_cast<float>(n % 500);
            // Stock cycles through 0 to 36 and the order point through 0 to 22, out of step, so
            // products fall on both sides of it. Product 23 has 23 against 0, product 37 has 0
            // against 14.
            p.Stock = static_cast<float>(n % 37);
            p.OrderPoint = static_cast<float>(n % 23);
            p.Cost = 0.5f + static_cast<float>(n % 300);
            p.AvgCost = n % 3 == 0 ? 0.0f : 0.4f + static_cast<float>(n % 200);
            // The largest number is 1,000,000 + 64,999 * 7 = 1,454,993, so item numbers are unique
            // and all seven digits long.
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n * 7));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
        });
        // An empty result is taken as success. The products have to be written before this call.
        BenchMust(LoadProducts().empty(), "LoadProducts");
        FillList(VendorList, "Supplier ");
        FillList(CatList, "Category ");
        FillList(LocationList, "Shelf ", kLocations);
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

// The products as generated, or all under supplier 1 and category 1.
void Group(bool spread) {
    // The lock covers the rewrite and is released on return, so it is not held while a report is
    // being built.
    std::lock_guard lock(ProductIndexMutex());
    for (int n = 0; n < kProducts; ++n) {
        // Changes the summaries in memory, not the product file. Passing true applies the formulas
        // the products were generated with, which undoes an earlier false.
        ProductSummaries[static_cast<size_t>(n)].Vendor = spread ? SupplierOf(n) : 1;
        ProductSummaries[static_cast<size_t>(n)].Category = spread ? CategoryOf(n) : 1;
    }
}

// Each iteration builds the report once per grouping, back to back, so a slow spell of the machine
// tends to affect both sums. Regrouping happens outside the clock readings and is not counted.
template <typename Build>
void TimeAgainstOneGroup(benchmark::State& state, Build build) {
    using Clock = std::chrono::steady_clock;
    Store();
    double spreadSeconds = 0, oneSeconds = 0;
    for (auto _ : state) {
        Group(true);
        const auto start = Clock::now();
        build();
        const auto built = Clock::now();
        Group(false);
        const auto oneStart = Clock::now();
        build();
        const auto oneBuilt = Clock::now();
        const double seconds = std::chrono::duration<double>(built - start).count();
        // Reports the spread build alone as the iteration's time. It takes effect because the
        // benchmarks using this helper are registered with UseManualTime.
        state.SetIterationTime(seconds);
        spreadSeconds += seconds;
        oneSeconds += std::chrono::duration<double>(oneBuilt - oneStart).count();
    }
    // The store is shared, so the spread grouping is put back for whichever benchmark runs next.
    Group(true);
    const double n = static_cast<double>(state.iterations());
    state.counters["one_group_ms"] = oneSeconds * 1000 / n;
    // A ratio of the two sums: 120 ms spread against 100 ms in one group gives 1.2, the limit of
    // the goal. The test avoids dividing by zero.
    state.counters["x_one_group"] = oneSeconds > 0 ? spreadSeconds / oneSeconds : 0;
}

void BM_ValuationBySupplier(benchmark::State& state) {
    TimeAgainstOneGroup(state, [] {
        // A new report for each build, so no iteration starts with the contents of the one before.
        CReportFields report;
        BenchMust(BuildValuationBySupplier(report), "BuildValuationBySupplier");
        benchmark::DoNotOptimize(report.Body.data());
    });
}
BENCHMARK(BM_ValuationBySupplier)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StockStatus(benchmark::State& state) {
    TimeAgainstOneGroup(state, [] {
        CReportFields report;
        std::string html;
        BenchMust(BuildStockStatusReport(report, &html), "BuildStockStatusReport");
        benchmark::DoNotOptimize(html.data());
    });
}
BENCHMARK(BM_StockStatus)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProductsByLocation(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Products", "Products"}, [] {
        CReportFields report;
        BenchMust(BuildProductsByLocation(0, report), "BuildProductsByLocation");
        benchmark::DoNotOptimize(report.Body.data());
    });
}
BENCHMARK(BM_ProductsByLocation)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
