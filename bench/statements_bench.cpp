// The customer statements and balances on a store of 300,000 invoices and 200,000 payments,
// against a raw read of both files. Goal: a statement and the balances of every customer each
// within 3x the raw read; Payment Activity's 1,000 newest payments read backwards in blocks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "accounts/pay_made.h"
#include "accounts/statements.h"
#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/file.h"
#include "store/localset.h"
#include "store/payments.h"

namespace {

constexpr int32_t kInvoices = 300000;
// Two of every three invoices are paid in full, 200,000 of the 300,000, so each of them gets
// exactly one payment below. Change the two counts together.
constexpr int32_t kPayments = 200000;
constexpr uint16_t kCustomerCount = 2000;

// The base class is constructed before this body runs, so the folder setup in CBenchFolder
// precedes the first file written here.
struct CReceivablesStore : CBenchFolder {
    CReceivablesStore() {
        WriteBenchInvoices(
            kInvoices, 1,
            [](CSale& sale, int32_t j) {
                sale.Open = 0;
                sale.Customer = static_cast<uint16_t>(1 + j % kCustomerCount);
                sale.Total = 20;
                // Indexes 0, 3, 6 and so on owe their whole total of 20, and Paid is set to the
                // opposite, so the two fields agree on each invoice.
                sale.Balance = j % 3 == 0 ? 20 : 0;
                sale.Paid = sale.Balance == 0 ? 1 : 0;
                sale.PayType = kPayCash;
                // Days stop at 28, which makes the date valid in every month, February included.
                sale.SaleTime = CDateTime::FromParts(2026, 1 + j % 12, 1 + j % 28, 10, 0);
            },
            [](CSaleItem&, int32_t, int) {});
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Payments"), OpenFlags::CreateWrite), "payments.Open");
        // The header carries the record count, so it has to equal the number of records written
        // after it.
        const CPaymentHeader header{kPaymentHeaderMark, kPayments};
        BenchMust(file.Write(&header, sizeof header), "payments header");
        std::vector<CPaymentRecord> records(kPayments);
        for (int32_t n = 0; n < kPayments; ++n) {
            CPaymentRecord& p = records[static_cast<size_t>(n)];
            p.PaymentNumber = n;
            p.PayType = kPayCash;
            p.Amount = 20;
            // Every invoice not owing is paid; the rest is money on account.
            const int32_t invoice = n + n / 2 + 1;
            // The formula steps over multiples of 3, the invoices still owing: n = 0, 1, 2, 3, 4
            // gives 1, 2, 4, 5, 7. The last payment, n = 199,999, gives 299,999, just inside
            // kInvoices.
            p.InvoiceNumber = invoice < kInvoices && invoice % 3 != 0 ? invoice : -1;
            p.Applied = p.InvoiceNumber >= 0 ? 1 : 0;
            // Same formula as sale.Customer, so a payment belongs to the customer of the invoice
            // it pays. Invoice 2,006 and its payment both go to customer 7.
            p.CustomerId = static_cast<uint16_t>(1 + (p.InvoiceNumber >= 0 ? p.InvoiceNumber : n) % kCustomerCount);
            p.Date = CDateTime::FromParts(2026, 1 + n % 12, 1 + n % 28, 11, 0);
        }
        BenchMust(file.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CPaymentRecord))),
                  "payments records");
    }
};

// Built on the first call and shared by every benchmark here. Each one calls it ahead of its
// timing loop, which keeps the cost of writing the files out of the results.
CReceivablesStore& Store() {
    static CReceivablesStore store;
    return store;
}

std::vector<uint16_t> AllCustomers() {
    std::vector<uint16_t> ids;
    // The counter has the width of the ids, so kCustomerCount must stay below 65,535; at that
    // value id would wrap to 0 and the loop would not end.
    for (uint16_t id = 1; id <= kCustomerCount; ++id) ids.push_back(id);
    return ids;
}

void BM_RawReadOfInvoicesAndPayments(benchmark::State& state) {
    Store();
    // Allocated once outside the loop, so the baseline measures opening and reading, not memory
    // allocation.
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        for (const char* name : {"Invoices", "Payments"}) {
            CFile file;
            BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::ReadShared), "raw open");
            while (file.Read(block.data(), static_cast<uint32_t>(block.size())) > 0) {
            }
        }
    }
}
BENCHMARK(BM_RawReadOfInvoicesAndPayments)->Unit(benchmark::kMillisecond);

void BM_StatementOfOneCustomer(benchmark::State& state) {
    Store();
    // Customer 7 has the invoices at indexes 6, 2,006, 4,006 and so on: 150 in all, 50 of them
    // owing. DoNotOptimize keeps the compiler from dropping the unused result.
    for (auto _ : state) benchmark::DoNotOptimize(CustomerStatement(7, CDateTime::Invalid()));
}
BENCHMARK(BM_StatementOfOneCustomer)->Unit(benchmark::kMillisecond);

void BM_BalancesOfEveryCustomer(benchmark::State& state) {
    Store();
    const std::vector<uint16_t> ids = AllCustomers();
    for (auto _ : state) benchmark::DoNotOptimize(CustomerBalances(ids));
}
BENCHMARK(BM_BalancesOfEveryCustomer)->Unit(benchmark::kMillisecond);

void BM_PaymentActivityNewest(benchmark::State& state) {
    Store();
    // The range encloses 2026, the year of every generated payment, so the dates exclude none of
    // them.
    for (auto _ : state)
        benchmark::DoNotOptimize(PayMadeRows(-1, CDateTime::FromParts(2020, 1, 1), CDateTime::FromParts(2030, 1, 1)));
}
BENCHMARK(BM_PaymentActivityNewest)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
