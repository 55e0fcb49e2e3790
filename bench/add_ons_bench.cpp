// The Filter of the Add-ons window over the store's limit of 65,000 products. Goal: one
// keystroke's refill with a text that matches no product (every summary and item number joined
// and searched) under 20 ms, from the index and summaries in memory without a file read.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_store.h"
#include "platform/text.h"
#include "products/add_on_edit.h"
#include "store/head.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;

struct CFilterStore {
    CBenchFolder Folder;
    CFilterStore() {
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Prices[0] = 1.0f + n % 500;
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n * 7));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
    }
};

void BM_AddOnFilterMatchingNone(benchmark::State& state) {
    static CFilterStore store;
    for (auto _ : state) {
        bool full = false;
        const auto rows = FilterAddOnProducts("no such product anywhere", full);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_AddOnFilterMatchingNone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
