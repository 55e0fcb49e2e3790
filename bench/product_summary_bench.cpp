// Products > Summary on a store of 65,000 products whose item numbers run in reverse index
// order, every product listed. Goal: the text after the scan, the sort by item number included,
// in under 100 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_store.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/product_summary.h"
#include "store/head.h"
#include "store/products.h"
#include "terms/numbers.h"

namespace {

constexpr int kProducts = 65000;

struct CSummaryStore {
    CBenchFolder Folder;
    CProductSums Sums;

    CSummaryStore() {
        Head.ProductCapacity = 1000;
        Head.QtyDecimals = 2;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            char item[16];
            std::snprintf(item, sizeof item, "SKU-%05d", kProducts - 1 - n);
            SetFieldText(p.ItemNumber, item);
            SetFieldText(p.Description, std::string("Product ") + item);
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
        SetUserLocale("en_US");
        InitNumberFormats();
        BenchMust(Sums.Allocate(), "Allocate");
        // Sums as a year of sales leaves them, to the cent.
        for (size_t n = 0; n < Sums.Size(); ++n) {
            Sums.ListAmount[n] = static_cast<double>(n % 977) * 1.25;
            Sums.Discount[n] = static_cast<double>(n % 13) * 0.5;
            Sums.Cost[n] = static_cast<double>(n % 977) * 0.75;
            Sums.Quantity[n] = static_cast<double>(n % 41);
        }
    }
};

CSummaryStore& Store() {
    static CSummaryStore store;
    return store;
}

void BM_ProductSummaryAllProducts(benchmark::State& state) {
    CSummaryStore& store = Store();
    for (auto _ : state) benchmark::DoNotOptimize(ProductSummaryBody(store.Sums, true));
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_ProductSummaryAllProducts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
