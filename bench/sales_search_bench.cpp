// The Sales Control search over a large store: 300,000 invoices with 1,500,000 sold lines and
// 2,000 customers (and stores of 30,000 and 100,000 invoices for the customer search). Goals: a
// search by customer text and dates over every invoice reads headers only and reads the
// customers' lines in one pass, within three times the raw read of "Invoices";
// with an item number, within three times the raw read of "Invoices" and "Sold"; Sales Total of
// a full list of 2000 rows within twice a raw read of those invoices' records.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/application.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "sale/sales_search.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"

namespace {

constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;
constexpr unsigned kCustomers = 2000;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);

CDateTime InvoiceDate(int32_t j) { return CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid}; }

struct CGeneratedStore {
    CBenchFolder Folder;
    int32_t Invoices;

    explicit CGeneratedStore(int32_t invoices) : Invoices(invoices) {
        Head = CHead();
        Head.CustomerCapacity = kCustomers;
        WriteCustomers();
        WriteInvoices();
        LoadBenchCustomerIndex();
    }

    void WriteCustomers() const {
        CCustomerIndexHeader header;
        header.Count = kCustomers;
        header.NextId = kCustomers + 1;
        std::vector<CCustomerIndexEntry> entries(kCustomers);
        std::vector<CCustomer> records(kCustomers);
        for (unsigned i = 0; i < kCustomers; ++i) {
            CCustomer& c = records[i];
            c.Id = static_cast<uint16_t>(i + 1);
            SetFieldText(c.Name, "Customer " + std::to_string(i));
            SetFieldText(c.Company, "Company " + std::to_string(i % 97) + " Ltd");
            SetFieldText(c.Phone, "555-" + std::to_string(1000 + i));
            entries[i] = MakeCustomerIndexEntry(c);
        }
        CFile index, cust;
        BenchMust(index.Open(Folder.Folder + "CustIdx.tlr", OpenFlags::CreateWrite), "index.Open");
        BenchMust(index.Write(&header, sizeof header), "index.Write");
        BenchMust(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof entries[0])), "index.Write");
        BenchMust(cust.Open(Folder.Folder + "Cust.tlr", OpenFlags::CreateWrite), "cust.Open");
        BenchMust(cust.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof records[0])), "cust.Write");
    }

    // Invoice j holds sold records 5j to 5j + 4, dated over one year, for customer j % 2000 + 1.
    void WriteInvoices() const {
        uint32_t random = 12345;
        const int32_t count = Invoices;
        WriteBenchInvoices(
            count, kLinesPerInvoice,
            [count](CSale& sale, int32_t j) {
                sale.SaleTime = CDateTime{kFirstDay.Value + j * (365.0 / count), CDateTime::valid};
                sale.Paid = 1;
                sale.Open = 0;
                sale.Customer = static_cast<uint16_t>(j % kCustomers + 1);
            },
            [&](CSaleItem& line, int32_t, int) {
                random = random * 1103515245u + 12345u;
                SetFieldText(line.ItemNumber, "SKU-" + std::to_string(random % 65000));
            });
    }
};

// The store of that many invoices, made on first use; the data folder is pointed at it.
CGeneratedStore& Store(int32_t invoices = kInvoices) {
    static std::map<int32_t, std::unique_ptr<CGeneratedStore>> stores;
    std::unique_ptr<CGeneratedStore>& store = stores[invoices];
    if (!store) store = std::make_unique<CGeneratedStore>(invoices);
    SetFieldText(LocalSet.LocalFilePath, store->Folder.Folder + "LocalFileNames.plf");
    SetFieldText(LocalSet.DataFolder, store->Folder.Folder);
    LoadBenchCustomerIndex();
    return *store;
}

// A search that matches few sales, so that every invoice of the file is read.
int RunSearch(const CSaleSearchFields& fields) {
    CProductFilter criteria;
    BuildSaleCriteria(fields, criteria);
    CSaleTest test;
    test.DatesOn = true;
    int rows = 0;
    SearchSales(criteria, test, [&](const CSale&) { ++rows; });
    return rows;
}

CSaleSearchFields WideDates() {
    CSaleSearchFields fields;
    fields.LastTwoThousandOnly = false;
    fields.Start = kFirstDay;
    fields.End = InvoiceDate(kInvoices);
    return fields;
}

// Goal: x_raw_read at most 3 at 30,000, 100,000 and 300,000 invoices: the customers' lines
// cost little beside the headers even in a small store.
void BM_SearchByCustomerAndDates(benchmark::State& state) {
    const auto invoices = static_cast<int32_t>(state.range(0));
    Store(invoices);
    CSaleSearchFields fields = WideDates();
    fields.Address = "customer 1999,";
    TimeAgainstRawRead(state, {"Invoices"}, [&] { benchmark::DoNotOptimize(RunSearch(fields)); });
    state.SetItemsProcessed(state.iterations() * invoices);
}
BENCHMARK(BM_SearchByCustomerAndDates)->Arg(30000)->Arg(100000)->Arg(kInvoices)->UseManualTime()->Unit(benchmark::kMillisecond);

// Goal: x_raw_read at most 3.
void BM_SearchByItemNumber(benchmark::State& state) {
    Store();
    CSaleSearchFields fields = WideDates();
    fields.ItemNumber = "SKU-64999";
    TimeAgainstRawRead(state, {"Invoices", "Sold"}, [&] { benchmark::DoNotOptimize(RunSearch(fields)); });
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_SearchByItemNumber)->UseManualTime()->Unit(benchmark::kMillisecond);

// The newest 2000 invoices, listed newest first as a search lists them. Goal: x_raw_read at
// most 2, against one read of the 2000 records in a run.
void BM_SalesTotalOfAFullList(benchmark::State& state) {
    Store();
    std::vector<int32_t> listed;
    for (int32_t n = kInvoices - 1; n >= kInvoices - kSalesListRows; --n) listed.push_back(n);
    std::vector<CInvoice> records(kSalesListRows);
    TimeAgainstRaw(
        state, [&] { benchmark::DoNotOptimize(SumListedSales(listed).Total); },
        [&] {
            CFile invoices;
            BenchMust(invoices.Open(LocalSet.GetFileName("Invoices"), OpenFlags::ReadShared), "invoices.Open");
            BenchMust(invoices.Seek(kInvoicesFile.Offset(kInvoices - kSalesListRows), CFile::begin) >= 0, "invoices.Seek");
            BenchMust(invoices.Read(records.data(), static_cast<uint32_t>(records.size() * sizeof(CInvoice))) > 0,
                      "invoices.Read");
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_SalesTotalOfAFullList)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
