// The Customers window's work on a full store (65,000 customers). Goals: opening (1,000 rows)
// and a search (300 rows) within 2x inserting the same rows alone; a birthday find that matches
// every customer within 3x a raw read of the records plus inserting the rows; Unmark All, Mark
// All Listed (65,000 rows) and Delete Marked (1,000 marked) within 3x a raw read and rewrite of
// both customer files. The x_raw_read counter is the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_store.h"
#include "customers/customer_list_work.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

// Times filling, searching, marking and deleting in a customer list against the bare work
// underneath. Each benchmark builds its own CFullStore, which writes both customer files and loads
// the index, so marks and deletions do not carry over to the next one. The list benchmarks also
// open a dialog, and their raw side inserts rows worked out beforehand into the same control. The
// marking benchmarks are set against RawReadAndRewrite. Deleting uses up its own input, so it
// rebuilds the files in each iteration and keeps its own clock instead of calling TimeAgainstRaw.
constexpr unsigned kCustomers = 65000;

struct CFullStore : CBenchFolder {
    explicit CFullStore(unsigned markEvery = 0) {
        Head = CHead();
        Head.CustomerCapacity = kCustomers;
        Write(markEvery);
        // Has to follow Write, since the index is loaded from the files made there.
        LoadBenchCustomerIndex();
    }
    // Can be called again to put the files back as they were at first. The index in memory is not
    // touched, so the caller must load it again afterwards. With markEvery zero no customer is
    // marked.
    void Write(unsigned markEvery) const {
        static const char* const kSurnames[] = {"Smith", "Jones", "Brown", "Taylor", "Nielsen", "Hansen", "Miller", "Wilson"};
        CCustomerIndexHeader header;
        header.Count = kCustomers;
        // Ids run from 1 to 65,000, so the next free one is 65,001, which still fits the 16-bit
        // id.
        header.NextId = kCustomers + 1;
        std::vector<CCustomerIndexEntry> entries(kCustomers);
        std::vector<CCustomer> records(kCustomers);
        for (unsigned i = 0; i < kCustomers; ++i) {
            CCustomer& c = records[i];
            c.Id = static_cast<uint16_t>(i + 1);
            // Testing markEvery first also avoids a remainder by zero. With 65 the marked ones are
            // i = 0, 65, and so on to 64,935, which makes 1,000.
            if (markEvery && i % markEvery == 0) c.Flags |= kCustomerMarked;
            // Every eighth customer is a Smith, 8,125 in all, far more than the 300 rows a search
            // shows.
            SetFieldText(c.Name, std::string(kSurnames[i % 8]) + " " + std::to_string(i));
            SetFieldText(c.Company, "Company " + std::to_string(i % 977) + " Ltd");
            SetFieldText(c.Phone, "(55) " + std::to_string(1000000 + i * 7));
            // Days stop at 28 so that each date exists in every month. The years run from 1950 to
            // 2009, inside the range that BM_FindAllBirthdays asks for.
            c.Birthday = CDateTime::FromParts(1950 + static_cast<int>(i % 60), 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28));
            // Made last, because the entry is derived from the finished record.
            entries[i] = MakeCustomerIndexEntry(c);
        }
        CFile index, cust;
        BenchMust(index.Open(Folder + "CustIdx.tlr", OpenFlags::CreateWrite), "index.Open");
        BenchMust(index.Write(&header, sizeof header), "index.Write");
        BenchMust(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof entries[0])), "index.Write");
        BenchMust(cust.Open(Folder + "Cust.tlr", OpenFlags::CreateWrite), "cust.Open");
        BenchMust(cust.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof records[0])), "cust.Write");
    }
};

// Both customer files read through and written back in 1 MB blocks.
void RawReadAndRewrite() {
    static std::vector<char> buffer(1 << 20);
    for (const char* name : {"Customer Index", "Customers"}) {
        CFile file;
        BenchMust(file.Open(LocalSet.GetFileName(name), OpenFlags::ReadWrite), "file.Open");
        int64_t at = 0;
        // A file of 2,500,000 bytes comes in as two blocks of 1,048,576 and one of 402,848; the
        // next read returns 0 and ends the loop.
        for (uint32_t got; (got = file.Read(buffer.data(), static_cast<uint32_t>(buffer.size()))) > 0; at += got) {
            // The read left the position at the end of the block, so it goes back to the block's
            // start before writing over it.
            BenchMust(file.Seek(at, CFile::begin) == at && file.Write(buffer.data(), got), "file.Write");
            BenchMust(file.Seek(at + got, CFile::begin) == at + got, "file.Seek");
        }
    }
}

constexpr UINT IDD_BENCH_LIST = 9911;
constexpr int IDC_BENCH_LIST = 1000;
// Nothing uses this object by name: the dialog is found through IDD_BENCH_LIST, so the two ids
// must agree. The sort style makes each insert find its place in the list, a cost that both sides
// pay.
const CDialogResource ListWindow({IDD_BENCH_LIST, 0, 0, 300, 200, "Customers", DS_CENTER | WS_CAPTION, "MS Sans Serif", 8, 0,
                                  {Control("", IDC_BENCH_LIST, CtlKind::ListView,
                                           LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SORTASCENDING | WS_BORDER, 0, 0, 300, 200)}});

// The window's sorted list of four columns.
struct CListWindow {
    CDialog Dialog{IDD_BENCH_LIST};
    // Belongs to the dialog, so it must not be used after DestroyWindow.
    CListCtrl* List = nullptr;
    CListWindow() {
        Dialog.Create();
        Dialog.ShowWindow(SW_SHOW);
        List = static_cast<CListCtrl*>(Dialog.GetDlgItem(IDC_BENCH_LIST));
        const int widths[4] = {120, 78, 105, 0};
        for (int column = 0; column < 4; ++column) List->InsertColumn(column, "", LVCFMT_LEFT, widths[column]);
    }
    ~CListWindow() { Dialog.DestroyWindow(); }
};

// Opening: every customer to the row limit, against inserting the same rows.
void BM_OpenCustomerList(benchmark::State& state) {
    CFullStore store;
    CListWindow window;
    const auto rows = CustomerListRows(0);
    TimeAgainstRaw(state, [&] { FillCustomerList(*window.List, 0); }, [&] { FillCustomerRows(*window.List, rows); });
}
BENCHMARK(BM_OpenCustomerList)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SearchCustomers(benchmark::State& state) {
    CFullStore store;
    CListWindow window;
    const auto rows = SearchCustomerRows("smith");
    TimeAgainstRaw(state, [&] { SearchCustomerList(*window.List, "smith"); },
                   [&] { FillCustomerRows(*window.List, rows); });
}
BENCHMARK(BM_SearchCustomers)->UseManualTime()->Unit(benchmark::kMillisecond);

// A birthday range that every customer lies in.
void BM_FindAllBirthdays(benchmark::State& state) {
    CFullStore store;
    CListWindow window;
    const CDateTime from = CDateTime::FromParts(1900, 1, 1), to = CDateTime::FromParts(2100, 1, 1);
    std::vector<CCustomerListRow> rows;
    // Checked before the timing: the range must take in all 65,000 customers, and these rows are
    // what the raw side inserts.
    BenchMust(BirthdayRows(CBirthdayFind::Range, from, to, rows) && rows.size() == kCustomers, "BirthdayRows");
    TimeAgainstRaw(
        state,
        [&] {
            // A new vector in each run, so that growing it counts as part of the find.
            std::vector<CCustomerListRow> found;
            BenchMust(BirthdayRows(CBirthdayFind::Range, from, to, found), "BirthdayRows");
            FillCustomerRows(*window.List, found);
        },
        [&] {
            ReadRaw({"Customers"});
            FillCustomerRows(*window.List, rows);
        });
}
BENCHMARK(BM_FindAllBirthdays)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UnmarkAllCustomers(benchmark::State& state) {
    CFullStore store;
    // No customer in this store is marked, yet the count must be 65,000: it stands for all
    // customers, not for marks removed.
    TimeAgainstRaw(state, [] { BenchMust(UnmarkAllCustomers() == kCustomers, "UnmarkAllCustomers"); }, RawReadAndRewrite);
}
BENCHMARK(BM_UnmarkAllCustomers)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MarkAllListed(benchmark::State& state) {
    CFullStore store;
    std::vector<uint16_t> ids;
    for (unsigned i = 1; i <= kCustomers; ++i) ids.push_back(static_cast<uint16_t>(i));
    TimeAgainstRaw(state, [&] { BenchMust(MarkListedCustomers(ids) == kCustomers, "MarkListedCustomers"); },
                   RawReadAndRewrite);
}
BENCHMARK(BM_MarkAllListed)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1,000 marked customers spread over the file; the files are made again before each delete.
void BM_DeleteMarkedCustomers(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    CFullStore store(kCustomers / 1000);
    double workSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        // The delete takes away the marked customers, so the files and the index are made again,
        // before the clock starts.
        store.Write(kCustomers / 1000);
        LoadBenchCustomerIndex();
        const auto start = Clock::now();
        unsigned failed = 0;
        BenchMust(DeleteMarkedCustomers(failed) == 1000 && failed == 0, "DeleteMarkedCustomers");
        const auto deleted = Clock::now();
        // Runs on the files as the delete left them.
        RawReadAndRewrite();
        const auto raw = Clock::now();
        const double seconds = std::chrono::duration<double>(deleted - start).count();
        // With manual time the library reports only the seconds given here, which leaves out the
        // rebuild and the raw pass.
        state.SetIterationTime(seconds);
        workSeconds += seconds;
        rawSeconds += std::chrono::duration<double>(raw - deleted).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_read_ms"] = rawSeconds * 1000 / n;
    // The ratio of the summed times, not the mean of each iteration's ratio, so one odd iteration
    // weighs less.
    state.counters["x_raw_read"] = rawSeconds > 0 ? workSeconds / rawSeconds : 0;
}
BENCHMARK(BM_DeleteMarkedCustomers)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
