#pragma once
// What the reports share: the fields a report hands to its window, the showing step that keeps
// the report's layout slot, and the common texts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "reportview/reportprinter.h"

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
    // Columns first to last (1-based, included) show their cells whole: they are kept at least
    // as wide as their longest cell of the header and the body, whatever the slot holds.
    void FitColumns(int first, int last);
    // The widths FitColumns asks for, in widths of "0"; 0 asks nothing.
    uint8_t LeastWidths[kReportColumns] = {};
};

// Reads the slot into the fields, runs the window and stores the slot again, whatever closed it.
void ShowReport(CReportFields& fields);

// The window step of ShowReport; an empty one puts the report windows back. Returns the step
// it replaces.
using ReportWindow = std::function<void(CReportFields& fields)>;
ReportWindow SetReportWindow(ReportWindow window);

// Asks for a printer and prints the report with the fields' widths, alignments and page
// direction; the fields keep their CRs.
void PrintFields(const CReportFields& fields);
// The printing step of PrintFields; an empty one puts the report printer back. Returns the step
// it replaces.
using ReportPrinting = std::function<void(const CReportFields& fields)>;
ReportPrinting SetReportPrinting(ReportPrinting printing);

// Term n of the store's words.
std::string Word(int term);
// "from - to" in short dates.
std::string DateLine(CDateTime from, CDateTime to);
