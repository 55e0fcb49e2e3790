// The List Builder adding 65,000 customers to its list: within 2x inserting the same rows alone
// (x_insert). Its Search All is asked beside SQLite in bench/sqlite_peer_bench.cpp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_store.h"
#include "customers/list_builder.h"
#include "customers/list_builder_dlg.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/customers.h"
#include "store/head.h"

namespace {

// One generated customer store, built on first use, serves the whole run. A pass opens two
// identical list windows and times two spans: reading, filtering and adding the customers through
// CListBuilderRows, then inserting ready-made texts into the second list. The first span is the
// reported time, and the ratio of the two totals becomes x_insert. The count has to stay below
// 65,536 because ids are 16-bit.
constexpr unsigned kCustomers = 65000;

// Writes the customer file and its index from the same records, so the two agree. Folder is a
// member and thus exists before the constructor body needs its path.
struct CListStore {
    CBenchFolder Folder;

    CListStore() {
        // Starts from default settings, so that nothing set earlier carries over; the capacity
        // must come after this reset.
        Head = CHead();
        Head.CustomerCapacity = kCustomers;
        CCustomerIndexHeader header;
        header.Count = kCustomers;
        header.NextId = kCustomers + 1;
        std::vector<CCustomerIndexEntry> entries(kCustomers);
        std::vector<CCustomer> records(kCustomers);
        for (unsigned i = 0; i < kCustomers; ++i) {
            CCustomer& c = records[i];
            c.Id = static_cast<uint16_t>(i + 1);
            SetFieldText(c.Name, "Customer " + std::to_string(i));
            SetFieldText(c.Email, "customer" + std::to_string(i) + "@example.com");
            // Counts run from 0 to 39 and the total follows from them: i = 41 gives 1 purchase and
            // 37.50, i = 39 gives 39 and 1,462.50.
            c.PurchaseCount = static_cast<uint16_t>(i % 40);
            c.PurchaseTotal = static_cast<float>(i % 40) * 37.5f;
            c.Balance = static_cast<float>(i % 100);
            // Made last, since the entry is derived from the filled record.
            entries[i] = MakeCustomerIndexEntry(c);
        }
        CFile index, cust;
        BenchMust(index.Open(Folder.Folder + "CustIdx.tlr", OpenFlags::CreateWrite), "index.Open");
        BenchMust(index.Write(&header, sizeof header), "index.Write");
        BenchMust(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof entries[0])), "index.Write");
        BenchMust(cust.Open(Folder.Folder + "Cust.tlr", OpenFlags::CreateWrite), "cust.Open");
        BenchMust(cust.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof records[0])), "cust.Write");
        // Both files are closed before the index is loaded, so the load finds them complete.
        cust.Close();
        index.Close();
        LoadBenchCustomerIndex();
    }
};

// The library may call a benchmark function several times while it settles the iteration count;
// the static builds the store once for all those calls.
CListStore& Store() {
    static CListStore store;
    return store;
}

// ---- adding the rows ----

constexpr UINT IDD_BENCH_LIST = 9901;
constexpr int IDC_BENCH_LIST = 1000;
// The dialogs below are created by number alone, so the number here must match the one they pass.
const CDialogResource ListWindow({
    IDD_BENCH_LIST, 0, 0, 400, 200, "List Builder", DS_CENTER | WS_CAPTION, "MS Sans Serif", 8, 0,
    {Control("", IDC_BENCH_LIST, CtlKind::ListView, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 0, 0, 400, 200)}});

// The cast is unchecked and relies on the template making this control a list view. The pointer
// belongs to the dialog and is valid no longer than it. Columns are added here because the
// template has none.
CListCtrl* OpenList(CDialog& dialog) {
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_BENCH_LIST));
    for (int c = 0; c < kListBuilderColumns; ++c) list->InsertColumn(c, "Column", LVCFMT_LEFT, 60);
    return list;
}

// Adding every customer (no filter, as Search All without one) against inserting the same rows'
// texts, made beforehand, into a list of their own.
void BM_AddRows(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Store();
    std::vector<uint16_t> ids;
    // A short result would make both sides of the ratio cover fewer rows, so the count is checked
    // as well as the outcome.
    BenchMust(SearchAllCustomers(CSalesFilter{}, ids) == CSearchResult::Listed && ids.size() == kCustomers, "ids");
    std::vector<std::vector<std::string>> texts;
    // The texts are made before the loop, so the baseline pays for insertion but not for reading
    // or formatting.
    BenchMust(ReadCustomersOf(ids, [&](const CCustomer& c) { texts.push_back(ListBuilderRow(c)); }), "texts");
    const CListBuilderFilter filter;
    double work = 0, alone = 0;
    for (auto _ : state) {
        // Both dialogs live until the end of the pass, so their destruction falls after the last
        // clock reading.
        CDialog first(IDD_BENCH_LIST);
        CListCtrl* list = OpenList(first);
        const auto start = Clock::now();
        // Constructed after the clock starts, so any setup it does counts as the List Builder's
        // work.
        CListBuilderRows rows(*list);
        BenchMust(ReadCustomersOf(ids,
                                  [&](const CCustomer& c) {
                                      if (PassesCustomerFilter(c, filter)) rows.Add(c);
                                  }),
                  "ReadCustomersOf");
        const auto added = Clock::now();
        // Sits between the two timed spans and adds to neither. It also proves that the default
        // filter let every customer through.
        BenchMust(list->GetItemCount() == static_cast<int>(kCustomers), "rows");
        CDialog second(IDD_BENCH_LIST);
        CListCtrl* plain = OpenList(second);
        const auto begin = Clock::now();
        for (const auto& row : texts) {
            const int r = plain->InsertItem(plain->GetItemCount(), row[0]);
            for (int c = 1; c < kListBuilderColumns; ++c) plain->SetItemText(r, c, row[static_cast<size_t>(c)]);
        }
        const auto inserted = Clock::now();
        const double seconds = std::chrono::duration<double>(added - start).count();
        // With manual time the library sees just this span; the plain insertion shows up in the
        // counters alone.
        state.SetIterationTime(seconds);
        work += seconds;
        alone += std::chrono::duration<double>(inserted - begin).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["insert_ms"] = alone * 1000 / n;
    // A ratio of totals over all passes: 600 ms of work against 400 ms of insertion gives 1.5. A
    // zero baseline gives 0 instead of a division by zero.
    state.counters["x_insert"] = alone > 0 ? work / alone : 0;
}
BENCHMARK(BM_AddRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
