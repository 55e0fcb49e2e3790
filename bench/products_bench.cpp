// The product store at its limit of 65,000 products. Goals on a local disk: the full load under
// 0.3 s and within twice the time of reading the same bytes raw in the same run; a lookup by
// item number or by product number under 10 us; a refresh when nothing changed costs one small
// header read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;

// A data folder of 65,000 generated products, removed afterwards.
struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Department = static_cast<uint8_t>(n % 20 + 1);
            p.Category = static_cast<uint8_t>(n % 200 + 1);
            p.Prices[0] = 1.0f + n % 500;
            p.Stock = static_cast<float>(n % 37);
            SetFieldText(p.ItemNumber, ItemNumber(n));
            SetFieldText(p.UPC, std::to_string(4000000000000LL + n));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
        });
    }
    static std::string ItemNumber(int n) { return "SKU-" + std::to_string(1000000 + n * 7); }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

// The load as start-up runs it, with its "Loading Products" progress window, against the raw
// read of both product files in the same run (goal: x_raw_read at most 2).
void BM_LoadProducts(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Product Index", "Products"}, [] { BenchMust(LoadProducts().empty(), "LoadProducts"); });
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_LoadProducts)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same bytes as the full load reads, alone.
void BM_RawReadOfTheSameBytes(benchmark::State& state) {
    Store();
    for (auto _ : state) ReadRaw({"Product Index", "Products"});
}
BENCHMARK(BM_RawReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_FindByItemNumber(benchmark::State& state) {
    Store();
    BenchMust(LoadProducts().empty(), "LoadProducts");
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindProductByItemNumber(CGeneratedStore::ItemNumber(n)));
        n = (n + 7919) % kProducts;
    }
}
BENCHMARK(BM_FindByItemNumber)->Unit(benchmark::kMicrosecond);

void BM_FindByProductNumber(benchmark::State& state) {
    Store();
    BenchMust(LoadProducts().empty(), "LoadProducts");
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindProductIndex(static_cast<uint16_t>(n + 1)));
        n = (n + 7919) % kProducts;
    }
}
BENCHMARK(BM_FindByProductNumber)->Unit(benchmark::kMicrosecond);

// A missing item number: the answer a linear walk would take longest to give.
void BM_FindMissingItemNumber(benchmark::State& state) {
    Store();
    BenchMust(LoadProducts().empty(), "LoadProducts");
    for (auto _ : state) benchmark::DoNotOptimize(FindProductByItemNumber("NO-SUCH-ITEM"));
}
BENCHMARK(BM_FindMissingItemNumber)->Unit(benchmark::kMicrosecond);

// The refresh before every product operation, when no register changed anything.
void BM_RefreshUnchanged(benchmark::State& state) {
    Store();
    BenchMust(LoadProducts().empty(), "LoadProducts");
    for (auto _ : state) RefreshProductIndex();
}
BENCHMARK(BM_RefreshUnchanged)->Unit(benchmark::kMicrosecond);

// A read by item number ignoring case: the refresh, the hashed lookup and one record read.
void BM_ReadByItemNumber(benchmark::State& state) {
    Store();
    BenchMust(LoadProducts().empty(), "LoadProducts");
    CProduct product;
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(product.ReadByItemNumber(AnsiLower(CGeneratedStore::ItemNumber(n))));
        n = (n + 7919) % kProducts;
    }
}
BENCHMARK(BM_ReadByItemNumber)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
