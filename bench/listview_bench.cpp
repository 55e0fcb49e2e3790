// A report list of 65,000 rows: filling it, and scrolling through it as a window paints.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/resource.h"
#include "platform/wnd.h"

namespace {
// A dialog holding one report list is created from a local template, given three columns and
// filled with 65,000 rows. One benchmark repeats all of that, the other does it once and then
// pages through the rows, painting after each step. Unlike a plain RunBenchmarks call, main sets
// up the platform and the library itself, in an order that matters.
constexpr UINT IDD_BENCH_LIST = 9900;
constexpr int IDC_BENCH_LIST = 1000;

const CDialogResource List({
    IDD_BENCH_LIST, 0, 0, 300, 200, "Products", DS_CENTER | WS_CAPTION, "MS Sans Serif", 8, 0,
    {Control("", IDC_BENCH_LIST, CtlKind::ListView, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 0, 0, 300, 200)}});

// Expects an empty list, where inserting at i appends. Numbers are padded to six digits, so row 41
// reads "000041".
void Fill(CListCtrl& list, int rows) {
    char text[32];
    list.SetItemCount(rows);
    for (int i = 0; i < rows; ++i) {
        std::snprintf(text, sizeof text, "%06d", i);
        int row = list.InsertItem(i, text);
        list.SetItemText(row, 1, "Product name of some length");
        list.SetItemText(row, 2, "12.50");
    }
}

// The control exists only after Create, so the lookup has to follow it. The list handed back lives
// as long as the dialog.
void Prepare(CDialog& dialog, CListCtrl*& list) {
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    list = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_BENCH_LIST));
    list->InsertColumn(0, "Item#", LVCFMT_LEFT, 80);
    list->InsertColumn(1, "Description", LVCFMT_LEFT, 250);
    list->InsertColumn(2, "Price", LVCFMT_RIGHT, 70);
}

void FillRows(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh dialog each pass gives an empty list, and its creation and destruction are part
        // of the measured time.
        CDialog dialog(IDD_BENCH_LIST);
        CListCtrl* list = nullptr;
        Prepare(dialog, list);
        Fill(*list, 65000);
        benchmark::DoNotOptimize(list->GetItemCount());
    }
}
BENCHMARK(FillRows)->Unit(benchmark::kMillisecond);

void ScrollPages(benchmark::State& state) {
    CDialog dialog(IDD_BENCH_LIST);
    CListCtrl* list = nullptr;
    Prepare(dialog, list);
    Fill(*list, 65000);
    int row = 0;
    for (auto _ : state) {
        // Moves on by one page and wraps at the end: with 20 rows a page, 64,990 is followed by
        // 10, a jump back to the top.
        row = (row + list->GetCountPerPage()) % 65000;
        list->EnsureVisible(row, FALSE);
        // Paints at once; otherwise the pending paint could fall outside the pass that caused it.
        dialog.UpdateWindow();
    }
}
BENCHMARK(ScrollPages)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already chosen in the environment. This must precede
    // PlatformInit, because Qt reads the variable when the application object is made.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    InstallBenchServices();
    CBenchFolder folder;  // no file is read or written, but none could reach a real data folder
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is a mistyped option and ends
    // the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
