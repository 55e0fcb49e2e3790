// A punch at the time clock: the employee table read and written whole and the punch into a
// time-card log of 400,000 punches, with ten of twenty employees clocked in. One employee clocks
// in and out by turns, a minute apart. Goal: a punch costs within a few percent of a punch that
// does not finish punches a stop left behind (compared in one run, old code against new).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/employees.h"
#include "store/localset.h"
#include "store/timecard.h"

namespace {

constexpr uint32_t kPunches = 400000;
constexpr int kEmployees = 20;
constexpr int kClockedIn = 10;

struct CPunchingStore {
    CBenchFolder Folder;
    CDateTime Time{45000.0, 0};
    CPunchingStore() {
        TCDB = CEmployeeTable();
        for (uint8_t id = 1; id <= kEmployees; ++id) {
            CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
            e.EmployeeId = id;
            e.JobStatus[0] = 2;
            e.PayRate[0] = 12.5f;
            e.WeeklySalary[0] = 1;  // no job to choose
            SetFieldText(e.Name, "Employee " + std::to_string(id));
        }
        // Closed shifts, then the open ones of employees 11 to 20 at the end of the log.
        std::vector<CPunch> punches(kPunches);
        for (uint32_t n = 0; n < kPunches; ++n) {
            CPunch& p = punches[n];
            const bool open = n >= kPunches - kClockedIn;
            p.EmployeeId = static_cast<uint8_t>(open ? kEmployees - (kPunches - 1 - n) : n % 10 + 1);
            p.State = open ? 1 : 0;
            p.PayRate = 12.5f;
            p.PunchIn = CDateTime{40000.0 + n / 10 + 0.33, 0};
            p.PunchOut = open ? CDateTime::Invalid() : CDateTime{40000.0 + n / 10 + 0.70, 0};
            if (open) {
                CEmployee& e = TCDB.Employees[p.EmployeeId - 1];
                e.ClockedIn = 1;
                e.OpenPunchRecord = n;
                e.LastPunch = p.PunchIn;
            }
        }
        TCDB.Save();
        const CPunchLogHeader header{kPunches, 2.0f};
        CFile log;
        BenchMust(log.Open(LocalSet.GetFileName("TCLog"), OpenFlags::CreateWrite), "log.Open");
        BenchMust(log.Write(&header, sizeof header), "log.Write");
        BenchMust(log.Write(punches.data(), static_cast<uint32_t>(punches.size() * sizeof(CPunch))), "log.Write");
        BenchMust(log.Flush(), "log.Flush");
    }
};

void BM_Punch(benchmark::State& state) {
    CPunchingStore store;
    for (auto _ : state) {
        store.Time.Value += 1.0 / 1440;
        const CEmployee seen = TCDB.Employees[0];
        BenchMust(TCDB.StorePunch(seen, 0, store.Time, false) == CEmployeeTable::PunchStored::Punched, "StorePunch");
    }
}
BENCHMARK(BM_Punch)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
