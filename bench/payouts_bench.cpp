// "Payouts" over a payment file of 300,000 payments, one in fifty a pay-out. Goal: one open,
// blocks read backwards, within 3x a raw read of the file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "store/localset.h"
#include "store/payments.h"
#include "tender/payouts.h"

namespace {

// Writes one "Payments" file of generated records, then times PayoutRows over it for a whole year
// and for one month, beside a plain block read of the same file. The file is made on the first
// call of Store and shared by the three benchmarks. Each calls Store before its timed loop, so
// that writing the file stays out of the times.
constexpr int32_t kPayments = 300000;

struct CPaymentStore : CBenchFolder {
    CPaymentStore() {
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Payments"), OpenFlags::CreateWrite), "payments.Open");
        const CPaymentHeader header{kPaymentHeaderMark, kPayments};
        BenchMust(file.Write(&header, sizeof header), "payments header");
        std::vector<CPaymentRecord> records(kPayments);
        for (int32_t n = 0; n < kPayments; ++n) {
            CPaymentRecord& p = records[static_cast<size_t>(n)];
            p.PaymentNumber = n;
            // Payments 0, 50, 100 and so on are pay-outs, 6,000 in all. As 50 and 12 are both
            // even, they fall in odd months only: payment 50 gets month 3 and day 23.
            p.PayType = n % 50 == 0 ? kPayPayOut : kPayCash;
            p.Amount = p.PayType == kPayPayOut ? -5 : 20;
            // Days stop at 28, so the date exists in every month.
            p.Date = CDateTime::FromParts(2026, 1 + n % 12, 1 + n % 28, 11, 0);
        }
        BenchMust(file.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CPaymentRecord))),
                  "payments records");
    }
};

CPaymentStore& Store() {
    static CPaymentStore store;
    return store;
}

void BM_RawReadOfPayments(benchmark::State& state) {
    Store();
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Payments"), OpenFlags::ReadShared), "raw open");
        // Ends at the first read that returns nothing. The block is allocated once, outside the
        // timed loop.
        while (file.Read(block.data(), static_cast<uint32_t>(block.size())) > 0) {
        }
    }
}
BENCHMARK(BM_RawReadOfPayments)->Unit(benchmark::kMillisecond);

void BM_PayoutsOfTheWholeYear(benchmark::State& state) {
    Store();
    size_t rows = 0;
    for (auto _ : state) {
        double total = 0;
        rows = PayoutRows(CDateTime::FromParts(2026, 1, 1), CDateTime::FromParts(2026, 12, 31, 23, 59, 59), total).size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PayoutsOfTheWholeYear)->Unit(benchmark::kMillisecond);

// One month's payouts lie spread over the whole file, so nearly all of it is walked.
void BM_PayoutsOfOneMonth(benchmark::State& state) {
    Store();
    size_t rows = 0;
    for (auto _ : state) {
        double total = 0;
        // March holds 1,000 pay-outs, one in every 300 records: payments 50, 350, 650 and so on.
        rows = PayoutRows(CDateTime::FromParts(2026, 3, 1), CDateTime::FromParts(2026, 3, 31, 23, 59, 59), total).size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PayoutsOfOneMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
