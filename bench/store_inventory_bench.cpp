// The multi-store inventory view on a store of 65,000 products with ten store files that each
// report every product (goal: the view within twice inserting the same rows and cells alone).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_store.h"
#include "inventory/store_inventory.h"
#include "platform/listview.h"
#include "platform/text.h"
#include "remote/paths.h"
#include "resources/store_inventory.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 65000;
constexpr int kStores = 10;

std::string ItemNumber(int n) { return "SKU-" + std::to_string(1000000 + n * 7); }

// The data folder inside the bench folder, so that the Remote folder beside it is ours too.
struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        const std::string data = Folder.Folder + "tlr/";
        std::filesystem::create_directories(data);
        SetFieldText(LocalSet.DataFolder, data);
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            SetFieldText(p.ItemNumber, ItemNumber(n));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
        });
        std::filesystem::create_directories(RemoteLocalPath(""));
        for (int s = 1; s <= kStores; ++s) {
            SetFieldText(Head.StoreNames[s], "Store " + std::to_string(s));
            std::ofstream out(InventoryFileLocal(static_cast<uint8_t>(s)), std::ios::binary);
            out << "version 3\r\ncheck 1\r\ndate 14-03-2026\r\ncount " << kProducts << "\r\n";
            for (int n = 0; n < kProducts; ++n)
                out << "PS " << ItemNumber(n) << "\r\nD Generated\r\nP 1.5\r\nQ " << (n + s) % 40 << "\r\nPE\r\n";
        }
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    BenchMust(LoadProducts().empty(), "LoadProducts");
    return store;
}

void BM_InventoryView(benchmark::State& state) {
    Store();
    for (auto _ : state) {
        CInventory view;
        view.Stores = "ALL";
        view.Create();  // OnInitDialog builds the columns and fills the view
        benchmark::DoNotOptimize(view.GetDlgItem(IDC_INV_LIST));
        view.DestroyWindow();
    }
}
BENCHMARK(BM_InventoryView)->Unit(benchmark::kMillisecond);

// The same rows and cells inserted into the same list, alone.
void BM_InsertRowsAndCellsAlone(benchmark::State& state) {
    Store();
    for (auto _ : state) {
        CDialog dialog(IDD_STORE_INVENTORY);
        dialog.Create();
        auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_INV_LIST));
        list->InsertColumn(0, "Description", LVCFMT_LEFT, 180);
        for (int s = 1; s <= kStores; ++s) list->InsertColumn(s, "Store", LVCFMT_RIGHT, 55);
        list->SetItemCount(kProducts);
        char text[32];
        for (int n = 0; n < kProducts; ++n) {
            const int row = list->InsertItem(n, "Generated product number");
            for (int s = 1; s <= kStores; ++s) {
                std::snprintf(text, sizeof text, "%.2f", static_cast<double>((n + s) % 40));
                list->SetItemText(row, s, text);
            }
        }
        dialog.DestroyWindow();
    }
}
BENCHMARK(BM_InsertRowsAndCellsAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
