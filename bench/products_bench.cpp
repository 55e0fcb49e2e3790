// The product store at its limit of 65,000 products. Goals on a local disk: the full load under
// 0.3 s and within twice the time of reading the same bytes raw in the same run, at 6,500
// products as at 65,000; a lookup by
// item number or by product number under 10 us; a refresh when nothing changed costs one small
// header read; Delete's usage check of a list entry within twice the raw read of "Products".
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/lookup_lists.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;

// A data folder of generated products, removed afterwards.
struct CGeneratedStore {
    CBenchFolder Folder;
    explicit CGeneratedStore(int count) {
        Head.ProductCapacity = 1000;
        WriteBenchProducts(count, [](CProduct& p, int n) {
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

// The store of count products, made on first use; the data folder is pointed at it.
CGeneratedStore& Store(int count = kProducts) {
    static std::map<int, std::unique_ptr<CGeneratedStore>> stores;
    std::unique_ptr<CGeneratedStore>& store = stores[count];
    if (!store) store = std::make_unique<CGeneratedStore>(count);
    SetFieldText(LocalSet.LocalFilePath, store->Folder.Folder + "LocalFileNames.plf");
    SetFieldText(LocalSet.DataFolder, store->Folder.Folder);
    return *store;
}

// The load as start-up runs it, with its "Loading Products" progress window, against the raw
// read of both product files in the same run (goal: x_raw_read at most 2 at 6,500 products as
// at 65,000, so that the load grows in step with the store).
void BM_LoadProducts(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Store(count);
    BenchMust(LoadProducts().empty(), "LoadProducts");  // the arrays as a register holds them
    TimeAgainstRawRead(state, {"Product Index", "Products"}, [] { BenchMust(LoadProducts().empty(), "LoadProducts"); });
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadProducts)->Arg(6500)->Arg(kProducts)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same bytes as the full load reads, alone.
void BM_RawReadOfTheSameBytes(benchmark::State& state) {
    Store();
    for (auto _ : state) ReadRaw({"Product Index", "Products"});
}
BENCHMARK(BM_RawReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

// Delete's usage check of a department that no product uses: every record is read (goal:
// within twice the raw read of the same bytes).
void BM_ListEntryUsageCheck(benchmark::State& state) {
    Store();
    BenchMust(LoadProducts().empty(), "LoadProducts");
    constexpr int kDepartmentKind = 11;
    TimeAgainstRawRead(state, {"Products"}, [] {
        BenchMust(FindListEntryUse(kDepartmentKind, 200) == CListUse::Unused, "FindListEntryUse");
    });
}
BENCHMARK(BM_ListEntryUsageCheck)->UseManualTime()->Unit(benchmark::kMillisecond);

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
