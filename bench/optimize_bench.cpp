// The optimize points' advances run at every finished sale, so they must cost about the same in
// a large store as in a new one: from the stored point to the first open record. Goals on a
// local disk, in a store of 100,000 invoices and 100,000 payments: each advance after a sale in
// under 1 ms; a whole payment rescan from 0 (the Reset of the "Optimize Numbers" window) in
// under 100 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "bench_store.h"
#include "store/optimize.h"
#include "tender/payments.h"

namespace {

constexpr int32_t kRecords = 100000;

struct CScratchStore : CBenchFolder {
    CScratchStore() {
        WriteInvoices();
        WritePayments();
    }

    void Write(const std::string& name, const void* bytes, size_t size) const {
        CFile file;
        BenchMust(file.Open(Folder + name, OpenFlags::CreateWrite), "file.Open");
        BenchMust(file.Write(bytes, static_cast<uint32_t>(size)), "file.Write");
    }

    // Every invoice paid but the last, the register's open sale.
    void WriteInvoices() const {
        std::vector<uint8_t> bytes(kInvoicesFile.Offset(kRecords), 0);
        std::memcpy(bytes.data(), &kRecords, sizeof kRecords);
        for (int32_t n = 0; n < kRecords - 1; ++n) bytes[kInvoicesFile.Offset(n)] = 1;
        Write("Invs.tlr", bytes.data(), bytes.size());
    }

    // Every payment applied but the last.
    void WritePayments() const {
        std::vector<uint8_t> bytes(PaymentOffset(kRecords), 0);
        const CPaymentHeader header{kPaymentHeaderMark, kRecords};
        std::memcpy(bytes.data(), &header, sizeof header);
        for (int32_t n = 0; n < kRecords; ++n) {
            CPayment payment{};
            payment.Applied = n < kRecords - 1 ? 1 : 0;
            payment.Amount = 10;
            std::memcpy(bytes.data() + PaymentOffset(n), &payment, sizeof payment);
        }
        Write("Pymnt.tlr", bytes.data(), bytes.size());
    }
};

void BM_InvoicesAdvanceAfterASale(benchmark::State& state) {
    CScratchStore store;
    COptSales::Advance();
    for (auto _ : state) {
        COptSales::Lower(kRecords - 2);
        COptSales::Advance();
    }
}
BENCHMARK(BM_InvoicesAdvanceAfterASale)->Unit(benchmark::kMicrosecond);

void BM_PaymentsAdvanceAfterASale(benchmark::State& state) {
    CScratchStore store;
    COptPay::Advance();
    for (auto _ : state) {
        COptPay::Lower(kRecords - 2);
        COptPay::Advance();
    }
}
BENCHMARK(BM_PaymentsAdvanceAfterASale)->Unit(benchmark::kMicrosecond);

void BM_PaymentsRescanFromZero(benchmark::State& state) {
    CScratchStore store;
    for (auto _ : state) {
        COptPay::Lower(0);
        COptPay::Advance();
    }
}
BENCHMARK(BM_PaymentsRescanFromZero)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
