#pragma once
// The report windows, the date-range prompt and the report printer belong to the sales
// reports, which lie above the stock folder: the program shell gives them here when it starts.
// Until then a report says it is not available and the prompt is cancelled.
#include <cstdint>
#include <string>

#include "platform/datetime.h"

constexpr int kStockReportColumns = 10;
constexpr uint8_t kStockAlignLeft = 0;
constexpr uint8_t kStockAlignRight = 2;

// A report as the stock folder hands it over: title, header row, body, the alignment of each
// column and the report layout slot that keeps its widths and landscape flag.
struct CStockReport {
    std::string Title;
    std::string Header;
    std::string Body;
    uint8_t Aligns[kStockReportColumns] = {};
    int LayoutSlot = 0;
};

// A list printed as a report: widths in characters, the alignments and the page's direction.
struct CStockPrint {
    std::string Title;
    std::string Header;
    std::string Body;
    uint8_t Widths[kStockReportColumns] = {};
    uint8_t Aligns[kStockReportColumns] = {};
    bool Landscape = false;
};

struct CStockReportView {
    // The large report window, run modally.
    void (*Show)(const CStockReport& report) = nullptr;
    // The "Date Range" prompt: true after OK with the chosen first and last moments.
    bool (*AskDateRange)(CDateTime& from, CDateTime& to) = nullptr;
    // Asks for a printer and prints.
    void (*Print)(const CStockPrint& print) = nullptr;
    // The "Supplier" chooser: true after OK with the chosen supplier's id, 0 for all.
    bool (*AskSupplier)(uint8_t& supplier) = nullptr;
};
void SetStockReportView(const CStockReportView& view);

void ShowStockReport(const CStockReport& report);
bool AskStockDateRange(CDateTime& from, CDateTime& to);
void PrintStockList(const CStockPrint& print);
bool AskStockSupplier(uint8_t& supplier);
