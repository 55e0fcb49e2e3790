// The register's navigation list and its next-sale search over a store of 300,000 invoices,
// each with a message and notes record: both read the 308-byte headers of one open
// "Invoices" and no side file. Goal: the list rebuilt in under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/file.h"
#include "platform/text.h"
#include "register/sales_list.h"
#include "register/touch.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "terms/termtable.h"

namespace {

constexpr int32_t kInvoices = 300'000;
constexpr int32_t kWritten = 500;

// The older invoices are left as holes in the file; only the newest, which the list reaches,
// are written. Every fifth is open and every one names its message and notes records.
void WriteInvoices() {
    CFile file;
    BenchMust(file.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite), "file.Open");
    BenchMust(file.Write(&kInvoices, sizeof kInvoices), "file.Write");
    BenchMust(file.SetLength(kInvoicesFile.Offset(kInvoices)), "file.SetLength");
    auto sale = std::make_unique<CSale>();
    sale->Clear();
    for (int32_t n = kInvoices - kWritten; n < kInvoices; ++n) {
        sale->InvoiceNumber = n;
        sale->Open = n % 5 == 0 ? 1 : 0;
        sale->Total = 12.5f;
        sale->MessageRecord = n;
        sale->NotesRecord = n;
        SetFieldText(sale->Name, "Window seat");
        file.Seek(kInvoicesFile.Offset(n), CFile::begin);
        BenchMust(file.Write(sale.get(), kSaleHeaderSize), "file.Write");
    }
}

void BM_RefreshSalesList(benchmark::State& state) {
    LocalSet.ListFlags = 0x20;  // Show Navigate window
    CurrentSale.Clear();
    CurrentSale.InvoiceNumber = kInvoices - 1;
    Register.Create(0, nullptr);
    int rows = 0;
    for (auto _ : state) {
        Register.RebuildSalesList();
        rows = Register.Navigation().GetItemCount();
    }
    if (rows != kSalesListRows) state.SkipWithError("the list did not fill");
    Register.DestroyWindow();
}
BENCHMARK(BM_RefreshSalesList)->Unit(benchmark::kMillisecond);

void BM_NewSaleSearch(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReusableSaleCandidates());
}
BENCHMARK(BM_NewSaleSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    InstallBenchServices();
    CBenchFolder folder;
    Head = CHead();
    TermTable.BuildDefaultTerms();
    WriteInvoices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
