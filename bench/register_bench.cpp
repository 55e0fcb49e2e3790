// The register's sale lines list: rebuilding it for a full sale of 150 lines, each with a
// second description (304 rows with the totals), and painting it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/text.h"
#include "register/touch.h"
#include "sale/sale.h"
#include "store/head.h"
#include "terms/termtable.h"

namespace {

void FullSale(CSale& sale) {
    sale.Clear();
    sale.Open = 1;
    // Filling all kSaleItems slots gives 150 lines with two rows each, 300 in all, and the totals
    // bring the list to 304.
    for (int n = 0; n < kSaleItems; ++n) {
        CSaleItem& item = sale.Items[n];
        item.Product = static_cast<uint16_t>(n + 1);
        item.Parent = kTopLine;
        item.Qty = 1 + n % 3;
        item.Price = 2.5f + n;
        item.Amount = item.Qty * item.Price;
        item.TaxCode = n % 2;
        char text[32];
        std::snprintf(text, sizeof text, "%06d", n);
        SetFieldText(item.ItemNumber, text);
        SetFieldText(item.Description, std::string("Product of some length ") + text);
        SetFieldText(sale.Desc2[n], "Second description, blue");
    }
}

void RefreshFullSale(benchmark::State& state) {
    FullSale(CurrentSale);
    // The window is created and shown before the loop, so only the rebuild and the painting are
    // timed.
    Register.Create(0, nullptr);
    Register.ShowWindow(SW_SHOW);
    int rows = 0;
    for (auto _ : state) {
        Register.RefreshSale();
        // Painting is requested inside the loop so that its cost counts in each iteration.
        Register.SaleLines().UpdateWindow();
        rows = Register.SaleLines().GetItemCount();
    }
    // The check stands after the loop to stay out of the timing. A list of another length would
    // make the figure meaningless, so the run is reported as an error.
    if (rows != 304) state.SkipWithError("the sale did not make 304 rows");
    Register.DestroyWindow();
}
BENCHMARK(RefreshFullSale)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    InstallBenchServices();
    CBenchFolder folder;
    Head = CHead();
    // This must follow the reset of Head, which would otherwise overwrite it; the expected row
    // count relies on second descriptions being shown.
    Head.ShowDesc2 = 1;
    TermTable.BuildDefaultTerms();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
