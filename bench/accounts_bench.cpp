// The bookkeeping accounts' lookups as the account windows and the Z-out use them, on a chart
// of 10,000 accounts. Goal: the name of the last account in under 1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/localset.h"
#include "bench_store.h"

namespace {

constexpr int kAccounts = 10000;

// The base class is built first, so LocalSet already points at the temporary folder when the body
// asks for the file name. The header must come before the records, as both share one file.
struct CChartOfAccounts : CBenchFolder {
    CChartOfAccounts() {
        CAccHeader header;
        header.Count = kAccounts;
        // The loop below takes numbers 1 to 10,000, which leaves 10,001 as the next.
        header.NextNumber = kAccounts + 1;
        std::vector<CAccount> records(kAccounts);
        for (int i = 0; i < kAccounts; ++i) {
            records[static_cast<size_t>(i)].Number = static_cast<uint16_t>(i + 1);
            // Types run round 1 to 5: i = 7 gives 1 + 2 = 3.
            records[static_cast<size_t>(i)].Type = static_cast<uint8_t>(1 + i % 5);
            SetFieldText(records[static_cast<size_t>(i)].Name, "Account " + std::to_string(i + 1));
        }
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Accounts"), OpenFlags::CreateWrite), "Acc.tlr open");
        BenchMust(file.Write(&header, sizeof header), "Acc.tlr header");
        BenchMust(file.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CAccount))), "Acc.tlr records");
    }
};

void BM_NameOfTheLastAccount(benchmark::State& state) {
    CChartOfAccounts chart;
    // Numbers rise with position, so kAccounts is the last record, the furthest for a search from
    // the front.
    for (auto _ : state) benchmark::DoNotOptimize(AccountNameOf(kAccounts));
}
BENCHMARK(BM_NameOfTheLastAccount)->Unit(benchmark::kMicrosecond);

void BM_NumberOfTheLastName(benchmark::State& state) {
    CChartOfAccounts chart;
    // The stored name is "Account 10000", so this text differs from it in case.
    const std::string name = "ACCOUNT " + std::to_string(kAccounts);
    for (auto _ : state) benchmark::DoNotOptimize(AccountNumberOf(name));
}
BENCHMARK(BM_NumberOfTheLastName)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
