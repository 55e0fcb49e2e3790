// Products > Group Sales on a generated store: 65,000 products with a size and a color each,
// 300,000 sales of 5 lines over one year. Goal: the table of the year separated by size and
// color within 4 x a raw read of the invoices, their lines and the products.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/group_sales.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/products.h"
#include "terms/numbers.h"

namespace {

// Times BuildGroupSales over a full generated year, beside a raw read of the three files its goal
// is measured against. Both benchmarks call Store() before their loops, so they share one data
// folder and its generation is never timed. The constructor's order matters: the size and color
// lists come first because products store their IDs, and the products are loaded once their file
// is written.
constexpr int kProducts = 65000;
constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;
constexpr int kSizes = 200, kColors = 200;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
const CDateTime kLastDay = CDateTime::FromParts(2024, 12, 31, 23, 59, 59);

struct CGroupStore {
    CBenchFolder Folder;

    CGroupStore() {
        Head = CHead();
        Head.ProductCapacity = 1000;
        Head.QtyDecimals = 2;
        CListTable sizes, colors;
        for (int n = 0; n < kSizes; ++n) sizes.Add("Size " + std::to_string(n), "", 0, "Mod 1");
        for (int n = 0; n < kColors; ++n) colors.Add("Color " + std::to_string(n), "", 0, "Mod 2");
        WriteBenchProducts(kProducts, [&](CProduct& p, int n) {
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(n));
            p.Stock = static_cast<float>(n % 17);
            p.ModChoices[0] = sizes.IDs[n % kSizes];
            // The color moves on after each full round of sizes, giving 200 x 200 = 40,000
            // different pairs. Product 39,999 has the last size and color, and product 40,000
            // starts again at the first of both.
            p.ModChoices[1] = colors.IDs[(n / kSizes) % kColors];
        });
        // The fixed seed gives the same sales on every run, so timings can be compared. The lambda
        // captures it by reference, so the sequence carries on from line to line.
        uint32_t random = 12345;
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [](CSale& sale, int32_t j) {
                // Invoices are spread evenly, about 105 seconds apart. The last falls just short
                // of 365 days after the first, and 2024 has 366, so all lie between kFirstDay and
                // kLastDay.
                sale.SaleTime = CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid};
                sale.Paid = 1;
                sale.Open = 0;
                sale.SaleDiscountPercent = j % 5 == 0 ? 5.0f : 0.0f;
            },
            [&](CSaleItem& line, int32_t, int) {
                random = random * 1103515245u + 12345u;
                const int product = static_cast<int>((random >> 8) % kProducts);
                SetFieldText(line.ItemNumber, "SKU");
                // Products are numbered from 1 here, and the highest, 65,000, still fits in 16
                // bits.
                line.Product = static_cast<uint16_t>(product + 1);
                line.Qty = static_cast<float>(random % 3 + 1);
                line.Price = 4.99f;
                line.Amount = line.Price * line.Qty;
            });
        // Each of these files holds just a 4-byte zero and no records.
        for (const char* name : {"Desc2", "Serial", "Rent Items", "Message", "Notes"}) {
            CFile file;
            const int32_t zero = 0;
            BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::CreateWrite), "file.Open");
            BenchMust(file.Write(&zero, sizeof zero), "file.Write");
        }
        BenchMust(LoadProducts().empty(), "LoadProducts");
        SetUserLocale("en_US");
        InitNumberFormats();
    }
};

CGroupStore& Store() {
    static CGroupStore store;
    return store;
}

void BM_RawReadInvoicesSoldProducts(benchmark::State& state) {
    Store();
    for (auto _ : state) ReadRaw({"Invoices", "Sold", "Products"});
}
BENCHMARK(BM_RawReadInvoicesSoldProducts)->Unit(benchmark::kMillisecond);

void BM_GroupSalesBySizeAndColor(benchmark::State& state) {
    Store();
    std::vector<CGroupRow> rows;
    for (auto _ : state) {
        BenchMust(BuildGroupSales(kFirstDay, kLastDay, {}, {true, true, false, false}, rows), "BuildGroupSales");
        benchmark::DoNotOptimize(rows.data());
    }
    // The row count comes from the last pass and shows beside the time how large a table was
    // built.
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_GroupSalesBySizeAndColor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
