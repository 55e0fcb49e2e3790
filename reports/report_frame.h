#pragma once
// What the sales reports share: the fields a report hands to its window, the showing step that
// keeps the report's layout slot, the per-product sums of a period and the common texts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "reports/reportprinter.h"
#include "reports/scanners.h"

struct CChartTable;

constexpr const char* kLowMemory = "Low Memory!\n\nCan not perform request.";

// A report as its window gets it. Widths and Landscape come from layout slot Slot when it is
// shown and go back into it when the window closes.
struct CReportFields {
    std::string Title;
    std::string Header;
    std::string Body;
    uint8_t Aligns[kReportColumns] = {};
    uint8_t Widths[kReportColumns] = {};
    uint8_t Landscape = 0;
    int Slot = 0;
    // The report window with its chart (a count of 0 draws none); null: the large window.
    const CChartTable* Chart = nullptr;

    // Column 1 up to column left (1-based, included) left, the rest right.
    void AlignLeftUpTo(int left);
};

// Reads the slot into the fields, runs the window and stores the slot again, whatever closed it.
void ShowReport(CReportFields& fields);

// The window step of ShowReport; an empty one puts the report windows back. Returns the step
// it replaces.
using ReportWindow = std::function<void(CReportFields& fields)>;
ReportWindow SetReportWindow(ReportWindow window);

// The four sums of every product position over a period, as the product sales scanner adds them.
struct CProductSums {
    std::vector<double> ListAmount;
    std::vector<double> Cost;
    std::vector<double> Discount;
    std::vector<double> Quantity;

    // One zeroed element per product of the index. When memory runs out nothing is held and the
    // low-memory message has been shown: false.
    [[nodiscard]] bool Allocate();
    void Scan(CDateTime from, CDateTime to);
    size_t Size() const { return Quantity.size(); }
};

// Money rounded to the cent, so that a difference of sums never shows as "-0.00".
double RoundCents(double amount);
// Term n of the store's words.
std::string Word(int term);
// "from - to" in short dates.
std::string DateLine(CDateTime from, CDateTime to);
