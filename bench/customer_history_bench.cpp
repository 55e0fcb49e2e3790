// The customer history's refresh over a store of 300,000 invoices, each naming its message and
// notes records: the customer's sales come from the headers alone, through one open of
// "Invoices" read in blocks. Goal: within three times a raw read of "Invoices" in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "customers/cust_history.h"
#include "customers/customer_history.h"
#include "customers/customer_windows.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "terms/termtable.h"

namespace {

constexpr int32_t kInvoices = 300'000;
constexpr uint16_t kCustomers = 5000;
constexpr uint16_t kTimedCustomer = 77;

void WriteCount(const char* name, int32_t count) {
    CFile file;
    BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::CreateWrite), "file.Open");
    BenchMust(file.Write(&count, sizeof count), "file.Write");
}

// The generated data folder, made once and removed at exit.
struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        Head = CHead();
        TermTable.BuildDefaultTerms();
        WriteBenchInvoices(
            kInvoices, 1,
            [](CSale& sale, int32_t j) {
                sale.Open = 0;
                sale.Customer = static_cast<uint16_t>(j % kCustomers);
                sale.MessageRecord = j;
                sale.NotesRecord = j;
                sale.Total = 2.5f;
            },
            [](CSaleItem&, int32_t, int) {});
        for (const char* name : {"Desc2", "Serial", "Rent Items", "Message", "Notes"}) WriteCount(name, 0);
    }
};

void UseStore() { static CGeneratedStore store; }

void BM_CustomerSales(benchmark::State& state) {
    UseStore();
    std::vector<CCustomerSaleRow> rows;
    TimeAgainstRawRead(state, {"Invoices"}, [&] { BenchMust(ReadCustomerSales(kTimedCustomer, rows), "ReadCustomerSales"); });
    if (rows.size() != kInvoices / kCustomers) state.SkipWithError("the customer's sales were not all found");
}
BENCHMARK(BM_CustomerSales)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole window refresh: the list rebuilt, the current sale's lines and the figures.
void BM_HistoryRefresh(benchmark::State& state) {
    UseStore();
    CurrentSale.Clear();
    CurrentSale.Customer = kTimedCustomer;
    CurrentSale.InvoiceNumber = kInvoices - kCustomers + kTimedCustomer;
    auto* window = static_cast<CCustHistory*>(CreateCustomerHistoryWindow(nullptr));
    TimeAgainstRawRead(state, {"Invoices"}, [&] { window->Refresh(); });
    window->DestroyWindow();
}
BENCHMARK(BM_HistoryRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
