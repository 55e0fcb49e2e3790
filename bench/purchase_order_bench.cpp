// The purchase-order editor's product list over 65,000 products. Goal: the fill by a supplier
// that matches none, and a search that matches none, each within 3 times the raw read of
// "Products" in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_store.h"
#include "inventory/purchase_order.h"
#include "platform/application.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;
// Generated vendor ids run from 1 to 120, with 0 for an unused slot, so 250 fits the byte yet
// matches no product.
constexpr uint8_t kNoSuchSupplier = 250;

// Folder is a member, so it is constructed before the constructor body writes the product file.
// LoadProducts comes last because it needs that file.
struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Category = static_cast<uint8_t>(n % 200 + 1);
            for (int s = 0; s < 4; ++s) {
                // The first slot is filled for each product, the other three only when n is a
                // multiple of 3. Product 3 gets vendors 4, 5, 6, 7 and product 4 gets 5, 0, 0, 0;
                // at n = 117 the ids wrap to 118, 119, 120, 1.
                p.Vendors[s] = static_cast<uint8_t>(s == 0 || n % 3 == 0 ? (n + s) % 120 + 1 : 0);
                p.VendorCosts[s] = 0.5f + static_cast<float>((n + s) % 300);
                SetFieldText(p.VendorItemNumbers[s], n % 5 == 0 ? "V-" + std::to_string(n * 4 + s) : "");
            }
            // The unequal periods put stock on both sides of the order point: product 37 has 0
            // against 37, product 41 has 4 against 0.
            p.Stock = static_cast<float>(n % 37);
            p.OrderPoint = static_cast<float>(n % 41);
            p.OrderQty = static_cast<float>(n % 7);
            p.Cost = 0.5f + static_cast<float>(n % 300);
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n * 7));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
    }
};

// The static is built on the first call and shared by the benchmarks after it. Each one calls this
// before timing, so a filtered run still finds its data.
CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

void BM_FillBySupplierMatchingNone(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Products"}, [] {
        benchmark::DoNotOptimize(POFilterRows(true, kNoSuchSupplier, false, 0));
    });
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_FillBySupplierMatchingNone)->UseManualTime()->Unit(benchmark::kMillisecond);

// The phrase occurs in no generated item number, description or vendor item number, so no early
// match can shorten the search.
void BM_SearchMatchingNone(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Products"}, [] { benchmark::DoNotOptimize(POSearchRows("nothing like it")); });
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_SearchMatchingNone)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RawReadOfTheSameBytes(benchmark::State& state) {
    Store();
    for (auto _ : state) ReadRaw({"Products"});
}
BENCHMARK(BM_RawReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already chosen in the environment. It has to be set before
    // PlatformInit, as Qt reads it when the application starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    InstallBenchServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
