#pragma once
// "Sales": the totals of a set of sales as the caller summed them, with the averages and the
// gross markup the window works out itself, and their printout.
#include <cstdint>
#include <string>

#include "platform/datetime.h"
#include "platform/wnd.h"
#include "reportview/reportprinter.h"

// The caller sets Title, the amounts as locale number texts, SalesCount as a whole number and
// Cost, then runs the window; the others are the window's.
class CSalesCalc2 : public CDialog {
public:
    explicit CSalesCalc2(CWnd* parent = nullptr);

    double Cost = 0;
    std::string ProfitAverage;
    std::string SaleAverage;
    std::string Handling;
    std::string GrossMargin;
    std::string SalesCount;
    std::string GrossProfit;
    std::string SubtotalTaxed;
    std::string Tax2;
    std::string Total;
    std::string TotalCost;
    std::string Title;  // may hold line breaks
    std::string SubtotalUntaxed;
    std::string Tax1;
    std::string Tax3;

    // The averages over the count, the markup over the cost and the cost as text; a count or
    // a cost of 0 gives 0.
    void WorkOutFigures();

protected:
    BOOL OnInitDialog() override;
    void OnPrint();
    DECLARE_MESSAGE_MAP()
};

// The totals as the report printer takes them, printed on day today.
struct CSalesTotalsPrintout {
    std::string Title;
    std::string Header;
    std::string Body;
    uint8_t Widths[kReportColumns] = {};
    uint8_t Aligns[kReportColumns] = {};
};
CSalesTotalsPrintout SalesTotalsPrintout(const CSalesCalc2& totals, CDateTime today);
