// The type-ahead search of Inventory Find over the store's limit of 65,000 products. Goal: one
// keystroke's search with a text that matches no product (every summary joined and searched) under
// 10 ms, from the index and summaries in memory without a file read.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/text.h"
#include "products/inv_find.h"
#include "store/head.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;

struct CSearchStore {
    CBenchFolder Folder;
    CSearchStore() {
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Prices[0] = 1.0f + n % 500;
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n * 7));
            SetFieldText(p.UPC, std::to_string(4000000000000LL + n));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
    }
};

void BM_InventoryFindMatchingNone(benchmark::State& state) {
    static CSearchStore store;
    for (auto _ : state) {
        const auto found = FindInventoryProducts("no such product anywhere");
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_InventoryFindMatchingNone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
