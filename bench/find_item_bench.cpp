// The quick product search of Find Product over the store's limit of 65,000 products. Goal: one
// refill with a text that matches no product (the whole index joined and searched, no row
// listed) under 10 ms, without the list control.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/text.h"
#include "sale/product_search.h"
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

void BM_FindProductsMatchingNone(benchmark::State& state) {
    static CSearchStore store;
    for (auto _ : state) {
        const CFoundProducts found = FindProducts("no such product anywhere");
        benchmark::DoNotOptimize(found.Positions.data());
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_FindProductsMatchingNone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
