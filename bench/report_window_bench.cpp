// The large report window with 1,500,000 rows, against inserting the same cells into a list
// view directly: reading the report text should cost little beside the list's own work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_store.h"
#include "platform/application.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "reportview/summary_lrg.h"
#include "resources/report_windows.h"

namespace {
constexpr int kRows = 1500000;

struct CBenchReport {
    std::string Header = "Ekspedient\tSalg\tTotal\r\n";
    std::string Body;
    std::vector<std::string> Cells;  // three a row
    CBenchReport() {
        char line[64];
        for (int i = 0; i < kRows; ++i) {
            std::snprintf(line, sizeof line, "Cashier %07d", i);
            Cells.emplace_back(line);
            std::snprintf(line, sizeof line, "%d.00", i % 1000);
            Cells.emplace_back(line);
            std::snprintf(line, sizeof line, "%d.%02d", i % 5000, i % 100);
            Cells.emplace_back(line);
            Body += Cells[Cells.size() - 3] + "\t" + Cells[Cells.size() - 2] + "\t" + Cells.back() + "\r\n";
        }
    }
};

const CBenchReport& Report() {
    static const CBenchReport report;
    return report;
}

void LargeReportWindow(benchmark::State& state) {
    const CBenchReport& report = Report();
    for (auto _ : state) {
        CSummaryLrg window;
        window.Header = report.Header;
        window.Body = report.Body;
        for (uint8_t& w : window.Widths) w = 10;
        window.Create();
        benchmark::DoNotOptimize(window.GetDlgItem(IDC_SUMMARY_LIST));
        window.DestroyWindow();
    }
}
BENCHMARK(LargeReportWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows and cells, split beforehand, straight into the list of the same template.
void ListViewDirectly(benchmark::State& state) {
    const CBenchReport& report = Report();
    for (auto _ : state) {
        CDialog dialog(IDD_SUMMARY_LRG);
        dialog.Create();
        auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_SUMMARY_LIST));
        for (int c = 0; c < 3; ++c) list->InsertColumn(c, "Column", c ? LVCFMT_RIGHT : LVCFMT_LEFT, 70);
        list->SetRedraw(FALSE);
        for (int r = 0; r < kRows; ++r) {
            list->InsertItem(r, report.Cells[static_cast<size_t>(3 * r)]);
            list->SetItemText(r, 1, report.Cells[static_cast<size_t>(3 * r + 1)]);
            list->SetItemText(r, 2, report.Cells[static_cast<size_t>(3 * r + 2)]);
        }
        list->SetRedraw(TRUE);
        benchmark::DoNotOptimize(list->GetItemCount());
        dialog.DestroyWindow();
    }
}
BENCHMARK(ListViewDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    InstallBenchServices();
    CBenchFolder folder;  // the report window reads the store settings of this empty folder
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
