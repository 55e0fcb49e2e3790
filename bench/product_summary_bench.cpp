// Products > Summary with every product listed, on a generated store: 65,000 products whose
// item numbers run against index order, and 300,000 sales of 5 lines each over one year. Goal:
// the text after the scan, the sort by item number included, in under 100 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/product_summary.h"
#include "reports/product_sums.h"
#include "store/head.h"
#include "store/products.h"
#include "terms/numbers.h"

namespace {

// Times only the making of the Product Summary text from sums that are already there. The store's
// constructor writes products and invoices, loads the products and scans the year into Sums; the
// benchmark then formats these sums again and again. The store is static, so the long scan runs
// once, before the timed loop.
constexpr int kProducts = 65000;
constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
const CDateTime kLastDay = CDateTime::FromParts(2024, 12, 31, 23, 59, 59);

// Ranges from 0.99 to 100.74 in steps of a quarter; product 5 costs 2.24.
float PriceOf(int product) { return static_cast<float>(product % 400) * 0.25f + 0.99f; }

struct CSummaryStore {
    CBenchFolder Folder;
    CProductSums Sums;

    CSummaryStore() {
        Head = CHead();
        Head.ProductCapacity = 1000;
        Head.QtyDecimals = 2;
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            char item[16];
            // Index 0 gets SKU-64999 and the last index SKU-00000. The padding to five digits
            // makes text order equal number order, so the sort has to turn the whole list round.
            std::snprintf(item, sizeof item, "SKU-%05d", kProducts - 1 - n);
            SetFieldText(p.ItemNumber, item);
            SetFieldText(p.Description, std::string("Product ") + item);
        });
        // A fixed seed gives the same sales in every run, as long as the lines are filled in the
        // same order.
        uint32_t random = 12345;
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [](CSale& sale, int32_t j) {
                sale.SaleTime = CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid};
                sale.Paid = 1;
                sale.Open = 0;
            },
            [&](CSaleItem& line, int32_t, int) {
                random = random * 1103515245u + 12345u;
                // Drops the low eight bits, which repeat after short cycles in a generator of this
                // kind.
                const int product = static_cast<int>((random >> 8) % kProducts);
                SetFieldText(line.ItemNumber, "SKU");
                // Product numbers start at 1, and the highest, 65,000, still fits in 16 bits.
                line.Product = static_cast<uint16_t>(product + 1);
                line.Qty = static_cast<float>(random % 3 + 1);
                line.Price = PriceOf(product);
                line.Cost = line.Price * 0.6f;
                line.Discount = random % 7 == 0 ? 10.0f : 0.0f;
                // Needs price, quantity and discount set first: 2 of product 5 at 10 percent off
                // give 2.24 * 2 * 90 / 100 = 4.032.
                line.Amount = line.Price * line.Qty * (100 - line.Discount) / 100;
            });
        for (const char* name : {"Desc2", "Serial", "Rent Items", "Message", "Notes"}) {
            CFile file;
            const int32_t zero = 0;
            BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::CreateWrite), "file.Open");
            BenchMust(file.Write(&zero, sizeof zero), "file.Write");
        }
        BenchMust(LoadProducts().empty(), "LoadProducts");
        SetUserLocale("en_US");
        InitNumberFormats();
        // The sums need their memory before the scan can add to them.
        BenchMust(Sums.Allocate(), "Allocate");
        Sums.Scan(kFirstDay, kLastDay);
    }
};

CSummaryStore& Store() {
    static CSummaryStore store;
    return store;
}

void BM_ProductSummaryAllProducts(benchmark::State& state) {
    CSummaryStore& store = Store();
    for (auto _ : state) benchmark::DoNotOptimize(ProductSummaryBody(store.Sums, true));
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_ProductSummaryAllProducts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
