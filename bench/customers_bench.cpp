// The customer index of a full store (65,000 customers), as the windows and the caller-ID
// listener use it. Goals: a search of the customer list in under 50 ms, a find by phone or by
// name in under 10 ms, loading the whole index in under 0.3 s, and a keystroke in "Select
// Customer" (the index refreshed with nothing changed, the search, 300 sorted rows) within twice
// the time of inserting those rows alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "customers/customer_find.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "resources/customer_find.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"
#include "bench_store.h"

namespace {

constexpr unsigned kCustomers = 65000;

// A data folder of its own holding both customer files, removed afterwards.
struct CScratchStore : CBenchFolder {
    CScratchStore() {
        Head = CHead();
        Head.CustomerCapacity = kCustomers;
        WriteFiles();
        LoadBenchCustomerIndex();
    }

    void WriteFiles() const {
        static const char* const kSurnames[] = {"Smith", "Jones", "Brown", "Taylor", "Nielsen", "Hansen", "Miller", "Wilson"};
        CCustomerIndexHeader header;
        header.Count = kCustomers;
        header.NextId = kCustomers + 1;
        std::vector<CCustomerIndexEntry> entries(kCustomers);
        std::vector<CCustomer> records(kCustomers);
        for (unsigned i = 0; i < kCustomers; ++i) {
            CCustomer& c = records[i];
            c.Id = static_cast<uint16_t>(i + 1);
            SetFieldText(c.Name, std::string(kSurnames[i % 8]) + " " + std::to_string(i));
            SetFieldText(c.Company, "Company " + std::to_string(i % 977) + " Ltd");
            SetFieldText(c.Phone, "(55) " + std::to_string(1000000 + i * 7));
            SetFieldText(c.CustomerIdText, "C" + std::to_string(i));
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

constexpr UINT IDD_BENCH_CUSTOMERS = 9901;
constexpr int IDC_BENCH_CUSTOMERS = 1000;
const CDialogResource CustomerList({
    IDD_BENCH_CUSTOMERS, 0, 0, 300, 200, "Customers", DS_CENTER | WS_CAPTION, "MS Sans Serif", 8, 0,
    {Control("", IDC_BENCH_CUSTOMERS, CtlKind::ListView, LVS_REPORT | LVS_SORTASCENDING | WS_BORDER, 0, 0, 300, 200)}});

// The customer list window's search, into a sorted report list: the text of state.range(0)
// names a search that fills the list to its limit or one that tests every entry and finds none.
void BM_SearchCustomerList(benchmark::State& state) {
    CScratchStore store;
    CDialog dialog(IDD_BENCH_CUSTOMERS);
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_BENCH_CUSTOMERS));
    for (int column = 0; column < 4; ++column) list->InsertColumn(column, "", LVCFMT_LEFT, 70);
    const std::string text = state.range(0) ? "smith" : "nothing like it";
    for (auto _ : state) benchmark::DoNotOptimize(SearchCustomerList(*list, text));
    dialog.DestroyWindow();
}
BENCHMARK(BM_SearchCustomerList)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One keystroke in the finder's search box, timed against filling its sorted list with the
// same rows, made beforehand.
void BM_FinderKeystroke(benchmark::State& state) {
    CScratchStore store;
    CCustomerFind finder;
    finder.Create(IDD_CUSTOMER_FIND);
    finder.SetDlgItemText(IDC_CF_SEARCH, "smith");
    auto* list = static_cast<CListCtrl*>(finder.GetDlgItem(IDC_CF_LIST));
    const std::vector<CCustomerListRow> rows = SearchCustomerRows("smith");
    TimeAgainstRaw(
        state, [&] { finder.SendMessage(CCustomerFind::kTypeAheadMessage); }, [&] { FillCustomerRows(*list, rows); });
    if (rows.size() != kCustomerSearchRowLimit || list->GetItemCount() != static_cast<int>(rows.size()))
        state.SkipWithError("the list did not fill");
    finder.DestroyWindow();
}
BENCHMARK(BM_FinderKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FindCustomerByPhone(benchmark::State& state) {
    CScratchStore store;
    const std::string last = " (55) " + std::to_string(1000000 + (kCustomers - 1) * 7) + " ";
    for (auto _ : state) {
        uint16_t slot = 0;
        benchmark::DoNotOptimize(FindCustomerByPhone(last, slot));
    }
}
BENCHMARK(BM_FindCustomerByPhone)->Unit(benchmark::kMillisecond);

void BM_FindCustomerSlotByName(benchmark::State& state) {
    CScratchStore store;
    const std::string last = "brown " + std::to_string(kCustomers - 6);  // near the end
    for (auto _ : state) {
        uint16_t slot = 0;
        benchmark::DoNotOptimize(FindCustomerSlotByName(last, slot));
    }
}
BENCHMARK(BM_FindCustomerSlotByName)->Unit(benchmark::kMillisecond);

void BM_LoadCustomerIndex(benchmark::State& state) {
    CScratchStore store;
    for (auto _ : state) RefreshCustomerIndex(true);
}
BENCHMARK(BM_LoadCustomerIndex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
