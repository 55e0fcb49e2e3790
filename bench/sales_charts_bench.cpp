// The sales by hour chart's pass over a store of 300,000 invoices. Goal: within three times
// the time of reading the same file raw.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "recon/hour_charts.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/sale_record.h"

namespace {

constexpr int32_t kInvoices = 300000;
// kInvoices must be a multiple of this, because the writer emits full chunks only; here it makes
// 30.
constexpr int32_t kWriteChunk = 10000;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
// The generated dates all fall in 2024, so the range from kFirstDay to this day takes in each
// invoice and none is skipped by date.
const CDateTime kAfterAll = CDateTime::FromParts(2026, 1, 1);

struct CGeneratedInvoices {
    CBenchFolder Folder;

    CGeneratedInvoices() {
        CFile invoices;
        BenchMust(invoices.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite), "invoices.Open");
        // The file begins with the invoice count as a 32-bit integer, and the records follow
        // directly.
        BenchMust(invoices.Write(&kInvoices, sizeof kInvoices), "invoices.Write");
        auto sale = std::make_unique<CSaleRecord>();
        std::vector<CInvoice> records(kWriteChunk);
        for (int32_t base = 0; base < kInvoices; base += kWriteChunk) {
            for (int32_t i = 0; i < kWriteChunk; ++i) {
                sale->SaleTime = CDateTime{kFirstDay.Value + (base + i) * (365.0 / kInvoices), CDateTime::valid};
                // Subtotals cycle from 0 to 96, so invoice 100 gets 3 and the sums have varied
                // values to add.
                sale->Subtotal = static_cast<float>((base + i) % 97);
                CInvoice& record = records[static_cast<size_t>(i)];
                // One sale object serves for all records. Only its time and subtotal change
                // between copies, and just its leading kSaleHeaderSize bytes go into the invoice.
                std::memcpy(record.Header, static_cast<const void*>(sale.get()), kSaleHeaderSize);
                // No sold lines are written for this store. A 0 here would name the first sold
                // record, so the links are set to -1.
                for (int32_t& r : record.SoldRecord) r = -1;
            }
            BenchMust(invoices.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CInvoice))),
                      "invoices.Write");
        }
    }
};

CGeneratedInvoices& Store() {
    static CGeneratedInvoices store;
    return store;
}

void BM_SalesByHourPass(benchmark::State& state) {
    Store();
    for (auto _ : state) {
        // Fresh sums for each pass keep one iteration's results out of the next.
        CHourSums sums;
        benchmark::DoNotOptimize(GatherHourSums(kFirstDay, kAfterAll, sums));
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_SalesByHourPass)->Unit(benchmark::kMillisecond);

void BM_RawReadOfTheInvoices(benchmark::State& state) {
    Store();
    // The 1 MiB buffer is allocated once, outside the timing, and reused for each read.
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        CFile file;
        // Opening inside the loop starts each pass at the beginning of the file and counts the
        // cost of opening. Reading then goes on until a call returns zero or less.
        BenchMust(file.Open(LocalSet.GetFileName("Invoices"), OpenFlags::ReadShared), "file.Open");
        while (file.Read(buffer.data(), static_cast<uint32_t>(buffer.size())) > 0) benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_RawReadOfTheInvoices)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
