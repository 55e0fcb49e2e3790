#include "reportview/report_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "reportview/summary.h"
#include "reportview/summary_lrg.h"
#include "store/globalsettings.h"
#include "terms/datetext.h"
#include "terms/termtable.h"

namespace {

// The report's own alignments, widths and landscape byte go to either window and come back.
template <class Window>
void RunReportWindow(Window& window, CReportFields& fields) {
    window.Title = fields.Title;
    window.Header = fields.Header;
    window.Body = fields.Body;
    std::memcpy(window.Aligns, fields.Aligns, sizeof window.Aligns);
    std::memcpy(window.Widths, fields.Widths, sizeof window.Widths);
    window.Landscape = fields.Landscape;
    window.DoModal();
    std::memcpy(fields.Widths, window.Widths, sizeof fields.Widths);
    fields.Landscape = window.Landscape;
}

void ShowInReportWindow(CReportFields& fields) {
    if (!fields.Chart) {
        CSummaryLrg window;
        RunReportWindow(window, fields);
        return;
    }
    CSummary window;
    window.Chart = fields.Chart;
    RunReportWindow(window, fields);
}

ReportWindow& CurrentWindow() {
    static ReportWindow window = ShowInReportWindow;
    return window;
}

}  // namespace

void CReportFields::AlignLeftUpTo(int left) {
    for (int c = 0; c < kReportColumns; ++c) Aligns[c] = c < left ? kAlignLeft : kAlignRight;
}

ReportWindow SetReportWindow(ReportWindow window) {
    ReportWindow previous = std::move(CurrentWindow());
    CurrentWindow() = window ? std::move(window) : ReportWindow(ShowInReportWindow);
    return previous;
}

void ShowReport(CReportFields& fields) {
    int widths[kReportColumns] = {};
    int landscape = 0;
    if (GlobalSettings.GetColumns(fields.Slot, widths, landscape)) {
        for (int c = 0; c < kReportColumns; ++c) fields.Widths[c] = static_cast<uint8_t>(std::clamp(widths[c], 0, 255));
        fields.Landscape = static_cast<uint8_t>(std::clamp(landscape, 0, 255));
    }
    CurrentWindow()(fields);
    for (int c = 0; c < kReportColumns; ++c) widths[c] = fields.Widths[c];
    (void)GlobalSettings.SetColumns(fields.Slot, widths, fields.Landscape);
}

double RoundCents(double amount) { return std::floor(amount * 100 + 0.5) / 100; }

std::string Word(int term) { return TermTable.Term(term); }

std::string DateLine(CDateTime from, CDateTime to) { return FormatDateTime(from, 0) + " - " + FormatDateTime(to, 0); }
