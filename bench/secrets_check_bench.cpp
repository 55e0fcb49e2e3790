// Telling an employee apart by password alone checks the entered text against every stored
// password hash: 256 employees must take under 0.1 s. The hash cost is set toward that budget
// (384 KiB and one pass: about 75 ms for 256 checks here). A stored hash edited to name a far
// higher cost is refused without being worked out: well under a millisecond.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/crypto.h"
#include "store/secrets.h"

namespace {

void FindAmongAllEmployees(benchmark::State& state) {
    CBenchFolder folder;
    std::vector<std::string> names;
    for (int e = 0; e < 256; ++e) {
        names.push_back("Employee " + std::to_string(e));
        SetPassword(names.back(), "pass" + std::to_string(e));
    }
    for (auto _ : state) {
        // No one has this password: every hash is tried.
        benchmark::DoNotOptimize(FindPassword(names, "nobody's"));
    }
}
BENCHMARK(FindAmongAllEmployees)->Unit(benchmark::kMillisecond);

void RefuseAnEditedCostlyHash(benchmark::State& state) {
    std::string hash;
    HashPassword("pass", hash);
    // 256 MiB and six passes: a second and 256 MiB per check if it were worked out.
    const auto m = hash.find("m="), comma = hash.find(',', m);
    hash.replace(m, comma - m, "m=262144");
    hash.replace(hash.find("t="), 3, "t=6");
    for (auto _ : state) benchmark::DoNotOptimize(VerifyPassword(hash, "pass"));
}
BENCHMARK(RefuseAnEditedCostlyHash)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
