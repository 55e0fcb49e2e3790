// Totalling the register's sale. Goals: a full sale of 150 lines totalled in under 200 us;
// adding one line to a sale and totalling its 20 lines in under 50 us. The totals count each
// product's quantity once a pass and keep the products they read while their change stamps
// hold, so a pass reads the shared product file only for products that changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"

namespace {

constexpr int kProducts = 5000;

// A data folder of generated products with quantity tiers, removed afterwards.
struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.TaxID = static_cast<uint8_t>(n % 2 ? 1 : 4);
            p.Category = static_cast<uint8_t>(n % 20 + 1);
            p.Prices[0] = 1.99f + n % 50;
            p.QtyTiers[0] = 3;
            p.DiscountPercents[0] = 5;
            p.QtyTiers[1] = 10;
            p.DiscountPercents[1] = 8;
            p.SalePercent = 10;
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(100000 + n));
            SetFieldText(p.Description, "Generated product " + std::to_string(n));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
        Head.TaxMode = 0;
        Head.TaxRate1 = 8.25f;
        Head.TaxRate2 = 5;
        Head.Tax2OnTax1 = 1;
        Head.ItemDiscountMode = 2;
        Head.HappyHourDays1 = 0x7f;
        Head.HappyHourStart1 = CDateTime{0.0, 0};
        Head.HappyHourEnd1 = CDateTime{0.999, 0};
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

void PutLine(CSale& sale, int slot, uint16_t product, float qty) {
    CSaleItem& line = sale.Items[slot];
    line.Clear();
    line.Product = product;
    line.Qty = qty;
    line.Price = 1.99f + (product - 1) % 50;
    line.TaxCode = (product - 1) % 2 ? 1 : 4;
    line.Category = static_cast<uint8_t>((product - 1) % 20 + 1);
    line.MinuteAdded = static_cast<uint8_t>(slot);
    SetFieldText(line.ItemNumber, "SKU-" + std::to_string(100000 + product - 1));
    SetFieldText(line.Description, "Generated product");
}

std::unique_ptr<CSale> SaleOf(int lines, bool oneProduct) {
    auto sale = std::make_unique<CSale>();
    sale->SetTaxRates();
    sale->Flags = kSaleClubDiscount;
    sale->SaleDiscountPercent = 5;
    for (int slot = 0; slot < lines; ++slot)
        PutLine(*sale, slot, static_cast<uint16_t>(oneProduct ? 7 : slot * 31 + 1), static_cast<float>(slot % 4 + 1));
    return sale;
}

void BM_TotalFullSale(benchmark::State& state) {
    Store();
    auto sale = SaleOf(kSaleItems, false);
    sale->CalcTotals();
    for (auto _ : state) {
        sale->CalcTotals();
        benchmark::DoNotOptimize(sale->Total);
    }
}
BENCHMARK(BM_TotalFullSale)->Unit(benchmark::kMicrosecond);

// Every line of one product: the quantity of the product is still counted once a pass.
void BM_TotalFullSaleOfOneProduct(benchmark::State& state) {
    Store();
    auto sale = SaleOf(kSaleItems, true);
    sale->CalcTotals();
    for (auto _ : state) {
        sale->CalcTotals();
        benchmark::DoNotOptimize(sale->Total);
    }
}
BENCHMARK(BM_TotalFullSaleOfOneProduct)->Unit(benchmark::kMicrosecond);

void BM_AddLineAndRetotalTwenty(benchmark::State& state) {
    Store();
    auto sale = SaleOf(19, false);
    sale->CalcTotals();
    uint16_t next = 2000;
    for (auto _ : state) {
        PutLine(*sale, 19, next, 1);
        sale->CalcTotals();
        benchmark::DoNotOptimize(sale->Total);
        state.PauseTiming();
        sale->ClearItem(19);
        next = static_cast<uint16_t>(next % 4000 + 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddLineAndRetotalTwenty)->Unit(benchmark::kMicrosecond);

// The added line's product has not been read by this register before: its record is read once.
void BM_AddLineOfANewProductAndRetotalTwenty(benchmark::State& state) {
    Store();
    auto sale = SaleOf(19, false);
    sale->CalcTotals();
    uint16_t next = 1000;
    for (auto _ : state) {
        PutLine(*sale, 19, next++, 1);
        sale->CalcTotals();
        benchmark::DoNotOptimize(sale->Total);
        state.PauseTiming();
        sale->ClearItem(19);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddLineOfANewProductAndRetotalTwenty)->Iterations(kProducts - 1000)->Unit(benchmark::kMicrosecond);

// A buy-one-get-one line of 1.5 units, which whole free units cannot balance: the balancing
// stops as soon as it comes back to where it started.
void BM_TotalAPartQuantityOfABuyOneGetOneLine(benchmark::State& state) {
    Store();
    auto sale = SaleOf(20, false);
    sale->Items[0].Qty = 1.5f;
    sale->Items[0].Flags = 0x01;
    sale->CalcTotals();
    for (auto _ : state) {
        sale->CalcTotals();
        benchmark::DoNotOptimize(sale->Total);
    }
}
BENCHMARK(BM_TotalAPartQuantityOfABuyOneGetOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
