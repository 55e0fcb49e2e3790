#pragma once
// The cashier and sales staff reports: the cashier's report prompt, the summaries with a row per
// employee, one employee's sales by product, category and supplier, and one cashier's paid sales.
// The Fields functions build what a report hands to its window; the builders of reports.h ask
// for the period and the employee, build the fields and show them.
#include <cstdint>
#include <string>

#include "platform/combobox.h"
#include "platform/datetime.h"
#include "reports/party_prompts.h"
#include "reportview/report_frame.h"

struct CChartTable;

// "Cashier Report": one cashier and a period. After OK the caller reads Cashier, From and To.
class CCashierDetail : public CPartyRangePrompt {
public:
    explicit CCashierDetail(CWnd* parent = nullptr);
    std::string Cashier;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    CComboBox CashierBox;
};

// Whose sales a report follows: the cashier who rang the sale up or the staff member credited.
enum class SalesParty { Cashier, Staff };

// A row for every stored employee with the sales, subtotal, cost, profit, tax (staff: handling)
// and total of the finished sales of the period, and their totals.
void PartySalesFields(SalesParty party, CDateTime from, CDateTime to, CReportFields& fields);
// The products one employee sold, in index order. False when memory ran out (said so).
[[nodiscard]] bool PartyByProductFields(SalesParty party, CDateTime from, CDateTime to, uint8_t employee,
                                        CReportFields& fields);
// One employee's sales per category or per supplier, with the chart of their list amounts. False
// when memory ran out (said so).
[[nodiscard]] bool PartyByListFields(SalesParty party, bool bySupplier, CDateTime from, CDateTime to,
                                     uint8_t employee, CChartTable& chart, CReportFields& fields);
// One cashier's paid sales of the period, a row each, and their total. False when "Invoices"
// could not be opened: nothing is to be shown.
[[nodiscard]] bool CashierReportFields(uint8_t cashier, CDateTime from, CDateTime to, CReportFields& fields);
