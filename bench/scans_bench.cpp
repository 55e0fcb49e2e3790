// The quantities scan over a large store, and the quote look-ups. A store of 300,000 invoices
// with 1,500,000 sold lines and 65,000 products. Goals: one pass of ScanQuantitiesSold, with its
// progress window, at least 20 times faster than the same scan opening "Sold" and the side files
// for every invoice, and within three times the time of reading the same bytes raw in the same
// run; ReadQuote and DeleteQuote cost a header read per quote passed, not a whole quote.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/application.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/quotes.h"
#include "store/scans.h"

namespace {

constexpr int kProducts = 65000;
constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;
constexpr int32_t kQuotes = 1000;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);

CDateTime InvoiceDate(int32_t j) { return CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid}; }

void WriteCount(const char* name, int32_t count) {
    CFile file;
    BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::CreateWrite), "file.Open");
    BenchMust(file.Write(&count, sizeof count), "file.Write");
}

// The generated data folder, made once and removed at exit.
struct CGeneratedStore {
    CBenchFolder Folder;

    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        WriteProducts();
        WriteInvoices();
        WriteQuotes();
        for (const char* name : {"Desc2", "Serial", "Rent Items", "Message", "Notes"}) WriteCount(name, 0);
        BenchMust(LoadProducts().empty(), "LoadProducts");
    }

    static void WriteProducts() {
        WriteBenchProducts(kProducts, [](CProduct& p, int n) { SetFieldText(p.ItemNumber, "SKU-" + std::to_string(n)); });
    }

    // Invoice j holds sold records 5j to 5j + 4, dated over one year.
    static void WriteInvoices() {
        uint32_t random = 12345;
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [](CSale& sale, int32_t j) {
                sale.SaleTime = InvoiceDate(j);
                sale.Paid = 1;
                sale.Open = 0;
            },
            [&](CSaleItem& line, int32_t, int) {
                random = random * 1103515245u + 12345u;
                SetFieldText(line.ItemNumber, "SKU");
                line.Product = static_cast<uint16_t>(random % kProducts + 1);
                line.Qty = static_cast<float>(random % 3 + 1);
            });
    }

    // Quotes 1 to 1,000 in order.
    static void WriteQuotes() {
        CFile quotes;
        BenchMust(quotes.Open(LocalSet.GetFileName("Quotes"), OpenFlags::CreateWrite), "quotes.Open");
        const CQuoteHeader header{kQuotes, kQuotes + 1};
        BenchMust(quotes.Write(&header, sizeof header), "quotes.Write");
        CSale quote;
        for (int32_t n = 0; n < kQuotes; ++n) {
            quote.InvoiceNumber = n + 1;
            BenchMust(quotes.Write(&quote, sizeof quote), "quotes.Write");
        }
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

// The scan as the inventory windows run it, its progress window shown and moving, against the
// raw read of "Invoices" and "Sold" in the same run (goal: x_raw_read at most 3).
void BM_ScanQuantitiesSold(benchmark::State& state) {
    Store();
    std::vector<float> quantities;
    const CDateTime last = InvoiceDate(kInvoices);
    TimeAgainstRawRead(state, {"Invoices", "Sold"}, [&] { ScanQuantitiesSold(kFirstDay, last, quantities); });
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_ScanQuantitiesSold)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same scan reading each invoice whole, opening "Sold" and the side files for every one.
void BM_ScanOpeningFilesPerInvoice(benchmark::State& state) {
    Store();
    auto sale = std::make_unique<CSale>();
    std::vector<float> quantities(kProducts);
    for (auto _ : state) {
        std::fill(quantities.begin(), quantities.end(), 0.0f);
        CFile invoices;
        int32_t count = 0;
        CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared);
        for (int32_t j = 0; j < count; ++j) {
            if (!sale->ReadNextInvoice(invoices)) continue;
            for (const CSaleItem& item : sale->Items) {
                if (item.Product == 0) continue;
                const int p = FindProductIndex(item.Product);
                if (p >= 0) quantities[static_cast<size_t>(p)] += item.Qty;
            }
        }
        benchmark::DoNotOptimize(quantities.data());
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_ScanOpeningFilesPerInvoice)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bytes the scan reads, alone.
void BM_RawReadOfTheSameBytes(benchmark::State& state) {
    Store();
    for (auto _ : state) ReadRaw({"Invoices", "Sold"});
}
BENCHMARK(BM_RawReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

// The last of 1,000 quotes: 999 header reads and one whole quote.
void BM_ReadLastQuote(benchmark::State& state) {
    Store();
    auto sale = std::make_unique<CSale>();
    for (auto _ : state) benchmark::DoNotOptimize(sale->ReadQuote(kQuotes));
}
BENCHMARK(BM_ReadLastQuote)->Unit(benchmark::kMillisecond);

// Reading every quote whole, as a search through whole images would.
void BM_ReadAllQuotesWhole(benchmark::State& state) {
    Store();
    auto sale = std::make_unique<CSale>();
    for (auto _ : state) {
        CFile quotes;
        CQuoteHeader header{};
        BenchMust(OpenQuotes(quotes, header, OpenFlags::ReadShared) == 0, "OpenQuotes");
        for (int32_t n = 0; n < header.Count; ++n) benchmark::DoNotOptimize(quotes.Read(sale.get(), sizeof(CSale)));
    }
}
BENCHMARK(BM_ReadAllQuotesWhole)->Unit(benchmark::kMillisecond);

// A quote saved behind the 1,000 and deleted again: the search passes every header.
void BM_SaveAndDeleteLastQuote(benchmark::State& state) {
    Store();
    auto sale = std::make_unique<CSale>();
    for (auto _ : state) {
        const int32_t number = sale->SaveQuote();
        benchmark::DoNotOptimize(sale->DeleteQuote(number));
    }
}
BENCHMARK(BM_SaveAndDeleteLastQuote)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
