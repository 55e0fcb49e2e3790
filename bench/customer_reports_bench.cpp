// The customer reports over a large store: 300,000 invoices with 1,500,000 sold lines, 65,000
// products and 65,000 customers. Goals: the passes of Customer > Summary, Top Customers and
// Customers per Hour within three times the raw read of "Invoices" in the same run; one
// customer's By Product within four times the raw read of "Invoices" and "Sold". The Summary is
// timed twice: its pass alone and with the 65,000 rows of text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/customer_reports.h"
#include "reports/scanners.h"
#include "reportview/summary.h"
#include "sale/sale.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Times customer reports over one generated year of sales. The benchmarks share the store behind
// Store(), which is built on the first call: its constructor sets up Head, the number formats and
// the terms, writes the product, customer and invoice files, and only then loads what is kept in
// memory. Each benchmark calls Store() first for that effect alone, then gives TimeAgainstRawRead
// the report and the names of the files to read raw beside it. The data comes from fixed formulas
// and a fixed seed, so each run of the program gets the same sales.
constexpr int kProducts = 65000;
constexpr unsigned kCustomers = 65000;
constexpr int32_t kInvoices = 300000;
constexpr int kLinesPerInvoice = 5;

const CDateTime kFirstDay = CDateTime::FromParts(2024, 1, 1);
const CDateTime kLastDay = CDateTime::FromParts(2024, 12, 31, 23, 59, 59);

// Spreads the invoices evenly over 365 days, one about every 105 seconds, with dates that rise
// with j. The last, j = 299,999, falls late on 30 December because 2024 has 366 days, so every
// invoice lies between kFirstDay and kLastDay.
CDateTime InvoiceDate(int32_t j) { return CDateTime{kFirstDay.Value + j * (365.0 / kInvoices), CDateTime::valid}; }

struct CGeneratedStore {
    CBenchFolder Folder;

    CGeneratedStore() {
        Head = CHead();
        Head.ProductCapacity = kProducts;
        Head.CustomerCapacity = kCustomers;
        Head.QtyDecimals = 2;
        BenchMust(Head.Save() == 0, "Head.Save");
        SetUserLocale("en_US");
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            // Categories run from 1 to 200, with 325 products in each, and fit the 8-bit field.
            p.Category = static_cast<uint8_t>(n % 200 + 1);
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(n));
            SetFieldText(p.Description, "Generated product " + std::to_string(n));
        });
        WriteCustomers();
        // Invoice j for customer j % 65,000 + 1, of 12.32; five lines of random products.
        uint32_t random = 12345;
        WriteBenchInvoices(
            kInvoices, kLinesPerInvoice,
            [](CSale& sale, int32_t j) {
                sale.SaleTime = InvoiceDate(j);
                sale.Paid = 1;
                sale.Open = 0;
                // 300,000 invoices do not divide evenly among 65,000 customers: ids 1 to 40,000
                // get five each and the others four.
                sale.Customer = static_cast<uint16_t>(j % kCustomers + 1);
                sale.CustomersServed = static_cast<uint8_t>(j % 3);
                // The amounts agree with each other: 11.20 and 1.12 tax make the total of 12.32.
                sale.Subtotal = 11.20f;
                sale.Tax1 = 1.12f;
                sale.Total = 12.32f;
                sale.CostTotal = 4;
            },
            [&](CSaleItem& line, int32_t, int) {
                // The unsigned multiplication wraps at 32 bits, which is well defined. The value
                // is captured by reference and moves on with each line, so the lines of one
                // invoice differ.
                random = random * 1103515245u + 12345u;
                // The remainder is 0 to 64,999, so adding 1 gives product numbers 1 to 65,000,
                // which fit 16 bits.
                line.Product = static_cast<uint16_t>(random % kProducts + 1);
                line.Qty = static_cast<float>(random % 3 + 1);
                SetFieldText(line.ItemNumber, "SKU");
            });
        // Each of these files gets a count of zero and no records, matching invoices that name
        // none.
        for (const char* name : {"Desc2", "Serial", "Rent Items", "Message", "Notes"}) {
            CFile file;
            const int32_t zero = 0;
            BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::CreateWrite), "file.Open");
            BenchMust(file.Write(&zero, sizeof zero), "file.Write");
        }
        // The loads come last because they read the files written above.
        BenchMust(LoadProducts().empty(), "LoadProducts");
        LoadBenchCustomerIndex();
        ReadInvoiceCount(InvoiceCount);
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
            // The number in the name is one less than the id: "Customer 7", whom two of the
            // reports ask for, has id 8.
            SetFieldText(c.Name, "Customer " + std::to_string(i));
            entries[i] = MakeCustomerIndexEntry(c);
        }
        CFile index, cust;
        // The first Folder is this struct's member, the second the path inside it. Both files go
        // out of scope when the method returns, before the constructor loads the index.
        BenchMust(index.Open(Folder.Folder + "CustIdx.tlr", OpenFlags::CreateWrite), "index.Open");
        BenchMust(index.Write(&header, sizeof header), "index.Write");
        BenchMust(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof entries[0])), "index.Write");
        BenchMust(cust.Open(Folder.Folder + "Cust.tlr", OpenFlags::CreateWrite), "cust.Open");
        BenchMust(cust.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof records[0])), "cust.Write");
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

// ScanCustomerTotals into the Summary's five arrays: the Summary's and Top Customers' pass.
void BM_CustomerTotalsPass(benchmark::State& state) {
    Store();
    // Made before the timing, so that the clock covers the scan and not the allocation of five
    // arrays of 65,000 slots.
    std::vector<double> subtotal(kCustomers), cost(kCustomers), taxes(kCustomers), total(kCustomers);
    std::vector<int32_t> sales(kCustomers);
    TimeAgainstRawRead(state, {"Invoices"}, [&] {
        ScanCustomerTotals(kFirstDay, kLastDay, CPartySums{subtotal, cost, taxes, sales, total});
        // Marks the result as used, so that the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(total.data());
    });
}
BENCHMARK(BM_CustomerTotalsPass)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole Summary: the pass and 65,000 rows of eight cells.
void BM_CustomerSummary(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Invoices"}, [&] {
        // New in each run, so every run builds its text from nothing.
        CReportFields fields;
        BenchMust(CustomerSummaryFields(kFirstDay, kLastDay, fields), "CustomerSummaryFields");
        benchmark::DoNotOptimize(fields.Body.data());
    });
}
BENCHMARK(BM_CustomerSummary)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TopCustomers(benchmark::State& state) {
    Store();
    CChartTable chart;
    TimeAgainstRawRead(state, {"Invoices"}, [&] {
        CReportFields fields;
        BenchMust(TopCustomersFields(kFirstDay, kLastDay, chart, fields), "TopCustomersFields");
        benchmark::DoNotOptimize(fields.Body.data());
    });
}
BENCHMARK(BM_TopCustomers)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CustomersPerHour(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Invoices"}, [&] {
        CReportFields fields;
        // Sales go on round the clock at about 34 invoices an hour, so every hour of the day has
        // some.
        CustomersPerHourFields(kFirstDay, kLastDay, fields);
        benchmark::DoNotOptimize(fields.Body.data());
    });
}
BENCHMARK(BM_CustomersPerHour)->UseManualTime()->Unit(benchmark::kMillisecond);

// One customer's purchases per product over the year.
void BM_CustomerByProduct(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Invoices", "Sold"}, [&] {
        CReportFields fields;
        // This customer has the five invoices j = 7, 65,007, 130,007, 195,007 and 260,007, so 25
        // sold lines out of 1,500,000. The raw side still reads both files whole.
        BenchMust(CustomerByProductFields(kFirstDay, kLastDay, "Customer 7", 0, fields), "CustomerByProductFields");
        benchmark::DoNotOptimize(fields.Body.data());
    });
}
BENCHMARK(BM_CustomerByProduct)->UseManualTime()->Unit(benchmark::kMillisecond);

// One customer's sold lines over the year: the two date searches and the pass.
void BM_CustomerProductDetail(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Invoices", "Sold"}, [&] {
        CReportFields fields;
        // The same 25 lines, lying in five places far apart in "Sold".
        BenchMust(CustomerProductDetailFields(kFirstDay, kLastDay, "Customer 7", 0, fields),
                  "CustomerProductDetailFields");
        benchmark::DoNotOptimize(fields.Body.data());
    });
}
BENCHMARK(BM_CustomerProductDetail)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
