// Telling an employee apart by password alone checks the entered text against every stored
// password hash: 256 employees must take well under 0.1 s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_store.h"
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

}  // namespace

BENCHMARK_MAIN();
