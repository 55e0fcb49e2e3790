// The supplier window's usage check before a delete, on a store of 65,000 products: every
// record's four suppliers are read in one open of "Products" (goal: within twice the raw read of
// the same bytes).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_store.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/stock.h"

namespace {

constexpr int kProducts = 65000;

struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            for (int slot = 0; slot < 4; ++slot) p.Vendors[slot] = static_cast<uint8_t>((n + slot) % 200 + 1);
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n * 7));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
        });
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    SetFieldText(LocalSet.LocalFilePath, store.Folder.Folder + "LocalFileNames.plf");
    SetFieldText(LocalSet.DataFolder, store.Folder.Folder);
    return store;
}

// A supplier no product names: the whole file is read.
void BM_IsVendorUsed(benchmark::State& state) {
    Store();
    BenchMust(LoadProducts().empty(), "LoadProducts");
    TimeAgainstRawRead(state, {"Products"}, [] { BenchMust(!IsVendorUsed(250), "IsVendorUsed"); });
}
BENCHMARK(BM_IsVendorUsed)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RawReadOfTheSameBytes(benchmark::State& state) {
    Store();
    for (auto _ : state) ReadRaw({"Products"});
}
BENCHMARK(BM_RawReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
