// "Activity Log" over a log of 1,000,000 entries (24 MB), a year of about 2,740 entries a day.
// Goal: a refill of the window's list, at each keystroke or choice, in under 100 ms; the count
// of a day's voids and deletions reads only the log's recent end.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_store.h"
#include "platform/listview.h"
#include "platform/locale.h"
#include "resources/activity_log.h"
#include "staff/activity_rows.h"
#include "staff/log_dlg.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/head.h"
#include "terms/termtable.h"

namespace {

constexpr uint32_t kEntries = 1000000;
const CDateTime kFirstDay = CDateTime::FromParts(2025, 1, 1);
const CDateTime kDay = CDateTime::FromParts(2025, 7, 1, 12, 0);
const CDateTime kLastDay = CDateTime::FromParts(2025, 12, 31, 0, 0);

struct CLogStore {
    CBenchFolder Folder;
    CLogStore() {
        SetUserLocale("en_US");
        Head = CHead();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
        for (uint8_t id = 1; id <= 20; ++id) {
            CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
            e.EmployeeId = id;
            SetFieldText(e.Name, "Employee " + std::to_string(id));
        }
        std::vector<uint8_t> bytes(sizeof(CActivityLogHeader) + size_t{kEntries} * sizeof(CActivityEntry));
        const CActivityLogHeader header{kActivityLogMark, kEntries};
        std::memcpy(bytes.data(), &header, sizeof header);
        for (uint32_t n = 0; n < kEntries; ++n) {
            CActivityEntry e{};
            e.Register = static_cast<uint8_t>(n % 4 + 1);
            e.Code = static_cast<uint8_t>(n * 7 % 107);
            e.Employee = static_cast<uint8_t>(n % 21);
            e.User = static_cast<uint8_t>(n % 20 + 1);
            e.Result = n % 13 != 0;
            e.InvoiceNumber = static_cast<int32_t>(n / 3);
            e.Date = CDateTime{kFirstDay.Value + n * (365.0 / kEntries), CDateTime::valid};
            std::memcpy(bytes.data() + sizeof header + size_t{n} * sizeof e, &e, sizeof e);
        }
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName("Log"), OpenFlags::CreateWrite), "log.Open");
        BenchMust(file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), "log.Write");
    }
};

CLogStore& Store() {
    static CLogStore store;
    return store;
}

// The window's refill of its list: the day's entries (every activity, stopping at 1,001 rows)
// and the entries of one sale (a whole pass over the log).
void BM_RefillTheWindowsList(benchmark::State& state, const char* recordText) {
    Store();
    CLogDlg log;
    log.Day = kDay;
    log.Create();
    auto* list = static_cast<CListCtrl*>(log.GetDlgItem(IDC_AL_LIST));
    for (auto _ : state) {
        log.FillList(*list, kDay, recordText);
        benchmark::DoNotOptimize(list->GetItemCount());
    }
    log.DestroyWindow();
}
BENCHMARK_CAPTURE(BM_RefillTheWindowsList, day, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefillTheWindowsList, sale, "123456")->Unit(benchmark::kMillisecond);

// A filter that lists few rows reads the whole log.
void BM_RowsOfOneActivity(benchmark::State& state) {
    Store();
    std::vector<CActivityRow> rows;
    for (auto _ : state) {
        ActivityRows(kDay, "", 82, rows);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_RowsOfOneActivity)->Unit(benchmark::kMillisecond);

void BM_CountTheLastDaysVoids(benchmark::State& state) {
    Store();
    uint16_t voids = 0, deletions = 0;
    for (auto _ : state) {
        CountVoidsAndDeletions(kLastDay, CDateTime{kLastDay.Value + 1, CDateTime::valid}, 4, voids, deletions);
        benchmark::DoNotOptimize(voids + deletions);
    }
}
BENCHMARK(BM_CountTheLastDaysVoids)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
