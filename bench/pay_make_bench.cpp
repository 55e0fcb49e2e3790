// The advanced payment window's lists on a store of 300,000 invoices and 200,000 payments, for a
// customer with 100 unpaid invoices, each part paid, and payments on account. Goal: opening the
// window (both lists) reads each file once and stays within 3x a raw read of both files.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "accounts/pay_make.h"
#include "bench_invoices.h"
#include "bench_store.h"
#include "platform/file.h"
#include "store/localset.h"
#include "store/payments.h"

namespace {

// A store of invoices and payments is generated once, with fixed rules deciding which invoices
// customer 7 owes and which payments match them. One benchmark reads both files raw in large
// blocks, the other asks ReadPayMakeLists for both lists of that customer, and their times are
// meant to be compared. Owing is the shared rule that keeps invoices and payments consistent.
constexpr int32_t kInvoices = 300000;
constexpr int32_t kPayments = 200000;
constexpr uint16_t kCustomerCount = 2000;
constexpr uint16_t kCustomer = 7;
constexpr int32_t kOwingEvery = kInvoices / 100;  // the customer's 100 unpaid invoices

// True for 0, 3,000, 6,000 and so on up to 297,000, which makes 100 invoices.
bool Owing(int32_t invoice) { return invoice % kOwingEvery == 0; }

struct CAccountStore : CBenchFolder {
    CAccountStore() {
        WriteBenchInvoices(
            kInvoices, 1,
            [](CSale& sale, int32_t j) {
                sale.Open = 0;
                // The customer also gets the paid invoices where j % 2000 is 6, 150 of them, so
                // the unpaid ones must be told apart from his own settled sales. None of those 150
                // is a multiple of 3,000.
                sale.Customer = Owing(j) ? kCustomer : static_cast<uint16_t>(1 + j % kCustomerCount);
                sale.Total = 20;
                // Half of the 20 is still due, matching the payment of 10 generated below.
                sale.Balance = Owing(j) ? 10 : 0;
                sale.Paid = Owing(j) ? 0 : 1;
                sale.PayType = Owing(j) ? kPayTerms : kPayCash;
                sale.SaleTime = CDateTime::FromParts(2026, 1 + j % 12, 1 + j % 28, 10, 0);
            },
            [](CSaleItem&, int32_t, int) {});
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Payments"), OpenFlags::CreateWrite), "payments.Open");
        const CPaymentHeader header{kPaymentHeaderMark, kPayments};
        BenchMust(file.Write(&header, sizeof header), "payments header");
        std::vector<CPaymentRecord> records(kPayments);
        for (int32_t n = 0; n < kPayments; ++n) {
            // A payment's number equals its position in the file.
            CPaymentRecord& p = records[static_cast<size_t>(n)];
            p.PaymentNumber = n;
            p.PayType = kPayCash;
            // Every second payment pays an invoice (the owing ones half); the rest is on account.
            const int32_t invoice = n % 2 == 0 ? n / 2 * 3 : -1;
            // Even n pays invoice n / 2 * 3: payment 2,000 pays invoice 3,000, an owing one, and
            // the last, 199,998, pays 299,997, still in range. Multiples of 3,000 are also
            // multiples of 3, so each owing invoice gets exactly one payment.
            p.InvoiceNumber = invoice;
            p.Amount = invoice >= 0 && Owing(invoice) ? 10 : 20;
            p.Applied = invoice >= 0 ? 1 : 0;
            // A payment on an invoice carries that invoice's customer. The 100,000 on account are
            // spread evenly, 50 for each customer, number 7 included.
            p.CustomerId = invoice >= 0 ? static_cast<uint16_t>(Owing(invoice) ? kCustomer : 1 + invoice % kCustomerCount)
                                        : static_cast<uint16_t>(1 + (n / 2) % kCustomerCount);
            p.Date = CDateTime::FromParts(2026, 1 + n % 12, 1 + n % 28, 11, 0);
        }
        BenchMust(file.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CPaymentRecord))),
                  "payments records");
    }
};

// Built on the first call and shared by both benchmarks, so they read the same files.
CAccountStore& Store() {
    static CAccountStore store;
    return store;
}

void BM_RawReadOfInvoicesAndPayments(benchmark::State& state) {
    Store();
    // Blocks of 1 MiB keep the number of read calls small, so the baseline is mostly the cost of
    // moving the bytes.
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

void BM_OpeningForACustomerWithAHundredUnpaidInvoices(benchmark::State& state) {
    Store();
    size_t rows = 0;
    for (auto _ : state) {
        // Both list flags go into one call, as when the window opens; asking for the lists
        // separately would measure something else.
        const CPayMakeLists lists = ReadPayMakeLists(kCustomer, false, kPayMakeInvoiceList | kPayMakeUnusedList);
        rows = lists.Invoices.size() + lists.Unused.size();
        benchmark::DoNotOptimize(rows);
    }
    // Taken from the last pass; the store does not change, so it shows how many rows the measured
    // time produced.
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpeningForACustomerWithAHundredUnpaidInvoices)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
