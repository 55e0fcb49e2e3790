// The time clock's reads. Goals: the out-of-stock list's "Out" over 65,000 products (one open of
// "Products") within 3 times the raw read of "Products"; an employee's hours over a time-card log
// of 400,000 punches (14.4 MB, one read) within 3 times the raw read of the log; the time clock's
// refill of 20 employees over the same log (one read for all) within 3 times the raw read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/low_stock.h"
#include "staff/time_clock.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/timecard.h"

namespace {

constexpr int kProducts = 65000;
constexpr uint32_t kPunches = 400000;

struct CGeneratedStore {
    CBenchFolder Folder;
    CGeneratedStore() {
        Head.ProductCapacity = 1000;
        // One product in 650 is out of stock: the list stays below its limit and reads them all.
        WriteBenchProducts(kProducts, [](CProduct& p, int n) {
            p.Stock = n % 650 == 0 ? 0.0f : static_cast<float>(1 + n % 37);
            p.Prices[0] = 1.0f + static_cast<float>(n % 500);
            SetFieldText(p.ItemNumber, "SKU-" + std::to_string(1000000 + n * 7));
            SetFieldText(p.Description, "Generated product number " + std::to_string(n));
        });
        BenchMust(LoadProducts().empty(), "LoadProducts");
        // Ten employees taking turns, a shift a day each, and ten more who never punched.
        for (uint8_t id = 1; id <= 20; ++id) {
            CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
            e.EmployeeId = id;
            e.JobStatus[0] = 2;
            SetFieldText(e.Name, "Employee " + std::to_string(id));
        }
        std::vector<CPunch> punches(kPunches);
        for (uint32_t n = 0; n < kPunches; ++n) {
            CPunch& p = punches[n];
            p.EmployeeId = static_cast<uint8_t>(n % 10 + 1);
            p.PayRate = 12.5f;
            p.OvertimeRate = 18.75f;
            p.PunchIn = CDateTime{40000.0 + n / 10 + 0.33, 0};
            p.PunchOut = CDateTime{40000.0 + n / 10 + 0.70, 0};
        }
        const CPunchLogHeader header{kPunches, 2.0f};
        CFile log;
        BenchMust(log.Open(LocalSet.GetFileName("TCLog"), OpenFlags::CreateWrite), "log.Open");
        BenchMust(log.Write(&header, sizeof header), "log.Write");
        BenchMust(log.Write(punches.data(), static_cast<uint32_t>(punches.size() * sizeof(CPunch))), "log.Write");
    }
};

CGeneratedStore& Store() {
    static CGeneratedStore store;
    return store;
}

void BM_OutOfStockRows(benchmark::State& state) {
    Store();
    TimeAgainstRawRead(state, {"Products"}, [] { benchmark::DoNotOptimize(OutOfStockRows()); });
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_OutOfStockRows)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HoursInRange(benchmark::State& state) {
    Store();
    const CDateTime from{40000.0, 0}, to{40000.0 + kPunches / 10, 0};
    TimeAgainstRawRead(state, {"TCLog"}, [&] { benchmark::DoNotOptimize(CPunch::HoursInRange("Employee 7", from, to)); });
    state.SetItemsProcessed(state.iterations() * kPunches);
}
BENCHMARK(BM_HoursInRange)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TimeClockRefill(benchmark::State& state) {
    Store();
    TCDB.Save();
    const CDateTime today{40000.0 + kPunches / 20, 0};
    TimeAgainstRawRead(state, {"TCLog"}, [&] { benchmark::DoNotOptimize(TimeClockRows(false, today)); });
    state.SetItemsProcessed(state.iterations() * kPunches);
}
BENCHMARK(BM_TimeClockRefill)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
