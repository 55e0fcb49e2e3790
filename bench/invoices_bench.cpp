// Saving a sale and reading the newest invoice headers, as the register and the sale lists do.
// Goals on a local disk: a 10-line sale saved in under 2 ms, and stored finished (written
// through to the disk) in under 5 ms; the last 2,000 headers of a store of
// 1,000,000 invoices read in under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/invoices.h"
#include "store/localset.h"

namespace {


void FillSale(CSale& sale, int lines) {
    for (int slot = 0; slot < lines; ++slot) {
        CSaleItem& line = sale.Items[slot];
        line.Product = static_cast<uint16_t>(slot + 1);
        line.Qty = 1;
        line.Price = 4.99f;
        line.Amount = 4.99f;
        SetFieldText(line.ItemNumber, "ITEM-" + std::to_string(slot));
        SetFieldText(line.Description, "Product number " + std::to_string(slot));
    }
    SetFieldText(sale.Desc2[1], "Gift wrapped");
    SetFieldText(sale.Serial[2], "SN-000123");
    SetFieldText(sale.Message, "Thank you for shopping with us");
}

// A new invoice holding a 10-line sale, saved once; false when no invoice could be made.
bool StartTenLineSale(CSale& sale, benchmark::State& state) {
    ReadInvoiceCount(InvoiceCount);
    if (sale.NewInvoice() < 0) {
        state.SkipWithError("no invoice");
        return false;
    }
    FillSale(sale, 10);
    BenchMust(sale.Save() >= 0, "sale.Save");  // invoice 0 is a sale like any other
    return true;
}

void BM_SaveTenLineSale(benchmark::State& state) {
    CBenchFolder store;
    CSale sale;
    if (!StartTenLineSale(sale, state)) return;
    for (auto _ : state) {
        sale.Total += 0.01f;
        benchmark::DoNotOptimize(sale.Save());
    }
}
BENCHMARK(BM_SaveTenLineSale)->Unit(benchmark::kMicrosecond);

// Finishing the sale: the paid sale is stored and waits for the disk (its lines, texts and
// invoice record), since the cashier is told it is stored. Goal: under 5 ms on a local disk.
void BM_StoreFinishedTenLineSale(benchmark::State& state) {
    CBenchFolder store;
    CSale sale;
    if (!StartTenLineSale(sale, state)) return;
    sale.Open = 0;
    sale.Balance = 0;
    for (auto _ : state) {
        sale.Total += 0.01f;
        if (sale.Store() < 0) {
            state.SkipWithError("not stored");
            return;
        }
    }
}
BENCHMARK(BM_StoreFinishedTenLineSale)->Unit(benchmark::kMicrosecond);

void BM_ReadLast2000Headers(benchmark::State& state) {
    constexpr int32_t kInvoices = 1'000'000;
    constexpr int32_t kRead = 2000;
    CBenchFolder store;
    {
        // The older invoices are left as holes in the file; only the ones read are written.
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite), "file.Open");
        BenchMust(file.Write(&kInvoices, sizeof kInvoices), "file.Write");
        BenchMust(file.SetLength(kInvoicesFile.Offset(kInvoices)), "file.SetLength");
        CSale sale;
        FillSale(sale, 3);
        for (int32_t n = kInvoices - kRead; n < kInvoices; ++n) {
            sale.InvoiceNumber = n;
            file.Seek(kInvoicesFile.Offset(n), CFile::begin);
            BenchMust(file.Write(&sale, kSaleHeaderSize), "file.Write");
        }
    }
    CSale header;
    for (auto _ : state) {
        CFile file;
        int32_t count = 0;
        if (CSale::OpenInvoices(file, count, OpenFlags::ReadShared) != 0) {
            state.SkipWithError("cannot open");
            return;
        }
        for (int32_t n = count - 1; n >= count - kRead; --n) benchmark::DoNotOptimize(header.ReadHeaderAt(file, count, n));
    }
}
BENCHMARK(BM_ReadLast2000Headers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
