// Ringing up at the register among 65,000 products. Goal: adding a product that stacks onto a
// line of a 20-line sale, the totals included, under 100 us. The lookup by code, the stacking
// search and the totals pass each touch the store's memory only; the one product read is the
// record of the product found.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/text.h"
#include "sale/add_item.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;

std::string ItemNumber(int n) { return "SKU-" + std::to_string(1000000 + n * 7); }

struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.TaxID = static_cast<uint8_t>(n % 2 ? 1 : 4);
            p.Category = static_cast<uint8_t>(n % 200 + 1);
            p.Prices[0] = 1.99f + n % 50;
            p.Stock = 1000;
            SetFieldText(p.ItemNumber, ItemNumber(n));
            SetFieldText(p.UPC, std::to_string(4000000000000LL + n));
            SetFieldText(p.Description, "Generated product " + std::to_string(n));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
        Head.TaxRate1 = 8.25f;
        Head.TaxRate2 = 5;
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

// Twenty lines of products spread over the store; the product added stacks onto the last.
void BM_AddStackingProductToTwentyLines(benchmark::State& state) {
    Store();
    auto sale = std::make_unique<CSale>();
    sale->SetTaxRates();
    for (int line = 0; line < 20; ++line)
        if (sale->AddProduct(ItemNumber(line * 3211 % kProducts), -1, kAddSale, 1, 0, kTopLine) != line)
            state.SkipWithError("the sale was not filled");
    const std::string code = ItemNumber(19 * 3211 % kProducts);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sale->AddProduct(code, -1, kAddSale, 1, 0, kTopLine));
        benchmark::DoNotOptimize(sale->Total);
    }
}
BENCHMARK(BM_AddStackingProductToTwentyLines)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
