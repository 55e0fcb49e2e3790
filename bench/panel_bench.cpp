// The register's panel and entry box among 65,000 products. Goals: the category buttons of 255
// categories filled in one pass over the summaries, and a scanned code taken by the entry box to
// its line selected on screen in a 20-line sale, each under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_store.h"
#include "platform/text.h"
#include "register/entry.h"
#include "register/panel.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/lists.h"
#include "terms/termtable.h"

namespace {

constexpr int kProducts = 65000;
constexpr int kCategories = 254;  // a list holds 254 entries; with category 0 that is 255

struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        // Inside the bench folder: the word table is written where the data folder says.
        Head = CHead();
        TermTable.BuildDefaultTerms();
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Category = static_cast<uint8_t>(n % (kCategories + 1));
            p.Prices[0] = 1.99f + n % 50;
            p.Stock = 100000;
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n * 7));
            SetFieldText(p.UPC, std::to_string(4000000000000LL + n));
            SetFieldText(p.Description, "Generated product " + std::to_string(n));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
        CatList.Clear();
        for (int c = 1; c <= kCategories; ++c) {
            const int n = CatList.Count++;
            CatList.IDs[n] = static_cast<uint8_t>(c);
            SetFieldText(CatList.Names[n], "Category " + std::to_string(c));
        }
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

void BM_FillCategoryButtons(benchmark::State& state) {
    Store();
    CategoryButtonCount = 18;
    ProductButtonCount = 12;
    std::string captions[kPanelButtons];
    for (auto _ : state) {
        FillCategoryTables(captions);
        benchmark::DoNotOptimize(CategoryTotal);
    }
    if (CategoryTotal != kCategories) state.SkipWithError("not every category counted");
}
BENCHMARK(BM_FillCategoryButtons)->Unit(benchmark::kMillisecond);

// The window's entry box: the code typed, its focus lost, the line stacked and selected.
void BM_ScanToSelectedLine(benchmark::State& state) {
    Store();
    CurrentSale.Clear();
    CurrentSale.Open = 1;
    for (int n = 0; n < 20; ++n)
        CurrentSale.AddProduct("SKU-" + std::to_string(1000000 + (n * 3001) * 7), -1, 0, 1.0f, 0, kTopLine);
    const std::string code = std::to_string(4000000000000LL + 19 * 3001);
    Register.Create(0, nullptr);
    Register.ShowWindow(SW_SHOW);
    for (auto _ : state) {
        Register.SetDlgItemText(IDC_TOUCH_ENTRY, code);
        TakeEntry(Register);
        Register.SaleLines().UpdateWindow();
    }
    if (SelectedLine != 19) state.SkipWithError("the scan did not select its line");
    Register.DestroyWindow();
}
BENCHMARK(BM_ScanToSelectedLine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
