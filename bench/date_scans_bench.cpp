// The report date searches over a store of 300,000 invoices. Goal: each pass (every header
// read, through one open, in blocks) within three times the time of reading the same file raw.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/file.h"
#include "sale/invoice_scans.h"
#include "sale/sale.h"
#include "store/invoices.h"
#include "store/localset.h"

namespace {

constexpr int32_t kInvoices = 300000;
constexpr int32_t kWriteChunk = 10000;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
const CDateTime kAfterAll = CDateTime::FromParts(2026, 1, 1);

CDateTime InvoiceDate(int32_t j) { return CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid}; }

// The generated data folder, made once and removed at exit.
struct CGeneratedInvoices {
    CBenchFolder Folder;

    CGeneratedInvoices() {
        CFile invoices;
        BenchMust(invoices.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite), "invoices.Open");
        BenchMust(invoices.Write(&kInvoices, sizeof kInvoices), "invoices.Write");
        CSale sale;
        std::vector<CInvoice> records(kWriteChunk);
        for (int32_t base = 0; base < kInvoices; base += kWriteChunk) {
            for (int32_t i = 0; i < kWriteChunk; ++i) {
                sale.InvoiceNumber = base + i;
                sale.SaleTime = InvoiceDate(base + i);
                CInvoice& record = records[static_cast<size_t>(i)];
                std::memcpy(record.Header, &sale, kSaleHeaderSize);
                for (int32_t& r : record.SoldRecord) r = -1;
            }
            BenchMust(invoices.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CInvoice))), "invoices.Write");
        }
    }
};

CGeneratedInvoices& Store() {
    static CGeneratedInvoices store;
    return store;
}

// A date after every invoice: the search reads every header.
void BM_FindInvoiceByDateLinear(benchmark::State& state) {
    Store();
    for (auto _ : state) benchmark::DoNotOptimize(FindInvoiceByDateLinear(kAfterAll));
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_FindInvoiceByDateLinear)->Unit(benchmark::kMillisecond);

void BM_ScanInvoicesForReport(benchmark::State& state) {
    Store();
    for (auto _ : state) benchmark::DoNotOptimize(ScanInvoicesForReport(kAfterAll, 0));
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_ScanInvoicesForReport)->Unit(benchmark::kMillisecond);

// The same file read in large blocks, with nothing done to it.
void BM_RawReadOfTheInvoices(benchmark::State& state) {
    Store();
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Invoices"), OpenFlags::ReadShared), "file.Open");
        while (file.Read(buffer.data(), static_cast<uint32_t>(buffer.size())) > 0) benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_RawReadOfTheInvoices)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
