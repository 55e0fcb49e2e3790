#pragma once
// The report window, the date-range prompt and the pick-only customer finder belong to folders
// above the receivables: the program shell gives them here when it starts. Until then a report
// says it is not available, and the prompt and the finder are cancelled.
#include <cstdint>
#include <string>

#include "platform/datetime.h"

constexpr int kAccountsReportColumns = 10;

// A report as the receivables hand it over: title, header row, body, the alignment of each
// column (0 left, 2 right) and the report layout slot that keeps its widths and landscape flag.
struct CAccountsReport {
    std::string Title;
    std::string Header;
    std::string Body;
    uint8_t Aligns[kAccountsReportColumns] = {};
    int LayoutSlot = 0;
    // For a report printed straight away: its column widths, portrait unless Landscape.
    uint8_t Widths[kAccountsReportColumns] = {};
    bool Landscape = false;
};

struct CAccountsReportView {
    // The large report window, run modally.
    void (*Show)(const CAccountsReport& report) = nullptr;
    // The "Date Range" prompt: true after OK with the chosen first and last moments.
    bool (*AskDateRange)(CDateTime& from, CDateTime& to) = nullptr;
    // "Select Customer" that only picks: true after OK with the chosen customer.
    bool (*PickCustomer)(uint16_t& customer) = nullptr;
    // The text report printer, which asks for a printer first.
    void (*Print)(const CAccountsReport& report) = nullptr;
};
void SetAccountsReportView(const CAccountsReportView& view);

void ShowAccountsReport(const CAccountsReport& report);
bool AskAccountsDateRange(CDateTime& from, CDateTime& to);
bool PickAccountsCustomer(uint16_t& customer);
void PrintAccountsReport(const CAccountsReport& report);
