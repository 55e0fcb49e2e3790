// The "Products" window's fills over 65,000 products. Goals: a search that matches nothing
// within 3 times the raw read of "Products" in the same run; List All (1,001 rows of 32 cells)
// within twice the time of inserting those rows alone into the same list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "products/product_list.h"
#include "store/head.h"
#include "store/products.h"

namespace {

// Times two ways of filling a product list control: a search that finds nothing and List All. The
// generated store is built once, on first use, while each list benchmark opens its own dialog with
// an empty list. The search is set against a raw read of the file, and List All against inserting
// the same finished rows, so that each ratio compares times from one run. Both use manual time, so
// only the part handed over as iteration time counts.
constexpr int kProducts = 65000;
constexpr UINT IDD_BENCH_PRODUCTS = 9901;
constexpr int IDC_BENCH_PRODUCT_LIST = 1000;

// Defined at namespace scope, so it exists before CProductsList creates a dialog by this id.
// LVS_SORTASCENDING asks the list to keep its rows in text order, which makes sorting part of both
// fills.
const CDialogResource Window({IDD_BENCH_PRODUCTS, 0, 0, 495, 318, "Products", DS_CENTER | WS_CAPTION, "MS Sans Serif", 8, 0,
                              {Control("", IDC_BENCH_PRODUCT_LIST, CtlKind::ListView,
                                       LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING | WS_BORDER, 0, 113, 495, 205)}});

struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Department = static_cast<uint8_t>(n % 20 + 1);
            p.Category = static_cast<uint8_t>(n % 200 + 1);
            // Prices run from 1 to 500 and wrap: product 499 gets 500 at level 0 and 1 at level 1.
            for (int level = 0; level < 6; ++level) p.Prices[level] = 1.0f + static_cast<float>((n + level) % 500);
            p.Stock = static_cast<float>(n % 37);
            p.Cost = 0.5f + static_cast<float>(n % 300);
            // The number has seven digits up to the last product, 1454993, so text order equals
            // number order.
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n * 7));
            SetFieldText(p.UPC, std::to_string(4000000000000LL + n));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
            SetFieldText(p.CustomTexts[0], "Author " + std::to_string(n % 900));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

// The window's list with its 32 columns.
struct CProductsList {
    CDialog Dialog{IDD_BENCH_PRODUCTS};
    CListCtrl* List = nullptr;
    CProductsList() {
        Dialog.Create();
        Dialog.ShowWindow(SW_SHOW);
        // The control can be fetched only after Create, and the cast relies on the resource
        // declaring it as a ListView.
        List = static_cast<CListCtrl*>(Dialog.GetDlgItem(IDC_BENCH_PRODUCT_LIST));
        for (int n = 0; n < kProductListColumns; ++n) List->InsertColumn(n, "Column", LVCFMT_LEFT, 50);
    }
};

void BM_SearchMatchingNone(benchmark::State& state) {
    Store();
    CProductsList list;
    CProductFilter filter;
    // Generated item numbers start with "SKU-" and descriptions with "Generated", so no row is
    // inserted and the time is that of the search alone.
    SetFieldText(filter.ItemNumber, "no such item");
    SetFieldText(filter.Description, "nothing like it");
    TimeAgainstRawRead(state, {"Products"}, [&] { benchmark::DoNotOptimize(SearchProductList(*list.List, filter, 0)); });
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_SearchMatchingNone)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RawReadOfTheSameBytes(benchmark::State& state) {
    Store();
    for (auto _ : state) ReadRaw({"Products"});
}
BENCHMARK(BM_RawReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

// The rows List All shows, inserted alone: the list's own share of the fill.
void InsertRows(CListCtrl& list, const std::vector<CProductRow>& rows) {
    // Without this the rows would pile up from round to round. The clearing counts as part of the
    // insertion time.
    list.DeleteAllItems();
    list.SetItemCount(kProductGroupRows);
    for (const CProductRow& row : rows) InsertProductRow(list, row);
}

std::vector<CProductRow> ListAllRows(CListCtrl& list) {
    // Takes the rows from a real fill and reads back the cells, so the insertion alone handles
    // exactly the same texts.
    FillProductList(list, true);
    std::vector<CProductRow> rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        CProductRow row;
        for (int c = 0; c < kProductListColumns; ++c) row[c] = list.GetItemText(r, c);
        rows.push_back(row);
    }
    return rows;
}

// List All against inserting its rows alone, in turns (goal: x_insert_alone at most 2).
void BM_ListAll(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Store();
    CProductsList list;
    const std::vector<CProductRow> rows = ListAllRows(*list.List);
    double fillSeconds = 0, insertSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        FillProductList(*list.List, true);
        const auto filled = Clock::now();
        // Both halves start from a full list: the fill finds the rows of the previous insertion,
        // and the insertion those of the fill.
        InsertRows(*list.List, rows);
        const auto inserted = Clock::now();
        const double seconds = std::chrono::duration<double>(filled - start).count();
        // Only the fill is reported as the time; the insertion goes into the counters. A fill of
        // 30 ms and an insertion of 20 ms give x_insert_alone 1.5.
        state.SetIterationTime(seconds);
        fillSeconds += seconds;
        insertSeconds += std::chrono::duration<double>(inserted - filled).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["insert_alone_ms"] = insertSeconds * 1000 / n;
    state.counters["x_insert_alone"] = insertSeconds > 0 ? fillSeconds / insertSeconds : 0;
}
BENCHMARK(BM_ListAll)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a value already set by the user. It must come before PlatformInit,
    // since Qt reads the variable when the application starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    InstallBenchServices();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so what is left here is a mistyped one.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
