#pragma once
// "Unpaid Invoices" and "Overdue Invoices": the closed invoices that still owe, with the sum of
// their balances; a click opens the customer's account window.
#include <array>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/listview.h"
#include "platform/wnd.h"

constexpr int kPayDueColumns = 7;

using CPayDueRow = std::array<std::string, kPayDueColumns>;

struct CPayDueList {
    std::vector<CPayDueRow> Rows;  // newest invoice first
    double Sum = 0;
};

// Unpaid: not paid and not open. Overdue: not paid, with a payment term, due before now.
CPayDueList UnpaidInvoiceRows();
CPayDueList OverdueInvoiceRows(const CDateTime& now);

// The printout of the rows as listed: file order (oldest first), the first five columns.
struct CReportFields;
CReportFields PayDueReport(const std::vector<CPayDueRow>& rows, const CDateTime& now);

class PayDue : public CDialog {
public:
    explicit PayDue(CWnd* parent = nullptr);
    ~PayDue() override;

protected:
    explicit PayDue(UINT templateId, CWnd* parent);
    BOOL OnInitDialog() override;
    virtual CPayDueList Fill();
    void Refill();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnPrint();

    CListCtrl List;
    std::string Total;
    DECLARE_MESSAGE_MAP()
};

class CPayOverDue : public PayDue {
public:
    explicit CPayOverDue(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    CPayDueList Fill() override;
    DECLARE_MESSAGE_MAP()
};
