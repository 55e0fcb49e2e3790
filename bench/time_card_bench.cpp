// The time-card window's reads over a log of 400,000 punches (14.4 MB): 20 employees with two
// shifts a day each, some 27 years of punches. Goals: everyone's hours of a week, one employee's
// Summary of a year (one line a day), the Payroll of a year and one day's labour cost each read
// the log once, within 3 times the raw read of the log.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/datetime.h"
#include "platform/file.h"
#include "platform/text.h"
#include "staff/payroll.h"
#include "staff/time_card.h"
#include "store/employees.h"
#include "store/localset.h"
#include "store/timecard.h"

namespace {

// Dividing this by kPunchesPerDay gives the length of the log: 400,000 / 40 = 10,000 days,
// numbered 0 to 9999 from Base().
constexpr uint32_t kPunches = 400000;
constexpr int kEmployees = 20;
constexpr int kPunchesPerDay = 2 * kEmployees;

CDateTime Base() { return CDateTime::FromParts(2000, 1, 1, 0, 0, 0); }
// Dates are day counts, so a time of day is a fraction added on: DayOf(1, 8.0 / 24) is 08:00 on 2
// January 2000.
CDateTime DayOf(int day, double fraction = 0) { return CDateTime{Base().Value + day + fraction, CDateTime::valid}; }
// The last whole year of the log.
constexpr int kYearFirst = static_cast<int>(kPunches / kPunchesPerDay) - 400;
// Both ends count: day 9600 to day 9964 is 365 days, which leaves 35 days of punches after the
// range.
constexpr int kYearLast = kYearFirst + 364;
// 23:59:59 as a fraction of a day, so that a range ending on a day takes in that day's shifts.
constexpr double kDayEnd = 86399.0 / 86400.0;

// Folder is declared first, so it is constructed before the constructor body writes the files.
struct CGeneratedLog {
    CBenchFolder Folder;
    std::vector<CTimeCardEntry> Entries;
    CGeneratedLog() {
        // With the zone fixed, the C library's local-time conversions do not depend on the
        // machine's own setting; tzset makes it take up the new value.
        setenv("TZ", "Europe/Copenhagen", 1);
        tzset();
        TCDB.FirstDayOfWeek = 0;
        TCDB.RegularHoursPerWeek = 40;
        for (uint8_t id = 1; id <= kEmployees; ++id) {
            CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
            e.EmployeeId = id;
            e.JobStatus[0] = 2;
            e.PayRate[0] = 12.5f;
            SetFieldText(e.Name, "Employee " + std::to_string(id));
            Entries.push_back({"Employee " + std::to_string(id), id});
        }
        TCDB.Save();
        std::vector<CPunch> punches(kPunches);
        for (uint32_t n = 0; n < kPunches; ++n) {
            CPunch& p = punches[n];
            // The number n alone decides day, shift and employee: n = 65 gives day 1, shift 25 /
            // 20 = 1 (the afternoon) and employee 65 % 20 + 1 = 6.
            const int day = static_cast<int>(n / kPunchesPerDay);
            const int shift = static_cast<int>(n % kPunchesPerDay) / kEmployees;
            p.EmployeeId = static_cast<uint8_t>(n % kEmployees + 1);
            p.PayRate = 12.5f;
            p.OvertimeRate = 18.75f;
            // 08:00-12:00 and 13:00-17:30 make 8.5 hours a day, 59.5 in seven days, so every full
            // week passes the 40 regular hours.
            p.PunchIn = DayOf(day, shift == 0 ? 8.0 / 24 : 13.0 / 24);
            p.PunchOut = DayOf(day, shift == 0 ? 12.0 / 24 : 17.5 / 24);
        }
        // The count must equal the number of records written after the header.
        const CPunchLogHeader header{kPunches, 2.0f};
        CFile log;
        BenchMust(log.Open(LocalSet.GetFileName("TCLog"), OpenFlags::CreateWrite), "log.Open");
        BenchMust(log.Write(&header, sizeof header), "log.Write");
        BenchMust(log.Write(punches.data(), static_cast<uint32_t>(punches.size() * sizeof(CPunch))), "log.Write");
    }
};

// The static builds the log on the first call; later benchmarks reuse it.
CGeneratedLog& Log() {
    static CGeneratedLog log;
    return log;
}

void BM_EveryonesHoursOfAWeek(benchmark::State& state) {
    // Called before the timing starts, so that building the log is not measured.
    const auto& entries = Log().Entries;
    TimeAgainstRawRead(state, {"TCLog"}, [&] {
        benchmark::DoNotOptimize(ListHours(entries, DayOf(kYearLast - 6), DayOf(kYearLast, kDayEnd)));
    });
    // Counts the whole log, not the 280 punches of the seven days asked for, so the rate is that
    // of the scan.
    state.SetItemsProcessed(state.iterations() * kPunches);
}
BENCHMARK(BM_EveryonesHoursOfAWeek)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SummaryOfAYear(benchmark::State& state) {
    Log();
    TimeAgainstRawRead(state, {"TCLog"}, [&] {
        benchmark::DoNotOptimize(SummaryBody(7, {}, DayOf(kYearFirst), DayOf(kYearLast, kDayEnd)));
    });
    state.SetItemsProcessed(state.iterations() * kPunches);
}
BENCHMARK(BM_SummaryOfAYear)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PayrollOfAYear(benchmark::State& state) {
    Log();
    TimeAgainstRawRead(state, {"TCLog"}, [&] {
        benchmark::DoNotOptimize(PayrollBody(DayOf(kYearFirst), DayOf(kYearLast, kDayEnd)));
    });
    state.SetItemsProcessed(state.iterations() * kPunches);
}
BENCHMARK(BM_PayrollOfAYear)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaborCostOfDay(benchmark::State& state) {
    Log();
    TimeAgainstRawRead(state, {"TCLog"}, [&] {
        // One day holds just 40 punches, so the cost is nearly all in passing over the others.
        benchmark::DoNotOptimize(LaborCostOfDay(DayOf(kYearFirst), DayOf(kYearFirst, kDayEnd)));
    });
    state.SetItemsProcessed(state.iterations() * kPunches);
}
BENCHMARK(BM_LaborCostOfDay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
