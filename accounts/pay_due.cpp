/*
 * Builds the lists of unpaid and overdue invoices, shows them in a dialog and prints them. One
 * scan of the invoice file, InvoiceRows, serves both lists, and the test passed in decides which
 * headers become rows. Refill takes its rows from the virtual Fill, so CPayOverDue swaps the
 * source and inherits the rest. The window keeps no copy of the rows besides the grid's text: a
 * click parses the invoice number back out of the first column, and printing collects the cells
 * again.
 */
#include "accounts/pay_due.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "accounts/pay_make.h"
#include "platform/msgbox.h"
#include "reportview/report_frame.h"
#include "resources/pay_due.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "store/customer_queries.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/payment_terms.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// An invoice with this pay type shows the text of its payment term in the sixth column instead of
// the pay type's name.
constexpr uint8_t kTermsPayType = 2;

struct CPayDueColumn {
    int Term;  // 0: the caption below
    const char* Caption;
    int Width;
    int Format;
};
// The order must match the order in which InvoiceRows fills a row. Captions with a term number are
// looked up when the window opens.
constexpr CPayDueColumn kColumns[kPayDueColumns] = {
    {52, "", 70, LVCFMT_LEFT},  {9, "", 160, LVCFMT_LEFT}, {37, "", 70, LVCFMT_RIGHT}, {53, "", 70, LVCFMT_RIGHT},
    {50, "", 70, LVCFMT_LEFT},  {2, "", 90, LVCFMT_LEFT},  {0, "Due", 70, LVCFMT_LEFT},
};

template <typename Wanted>
CPayDueList InvoiceRows(Wanted wanted) {
    CPayDueList list;
    CFile invoices;
    int32_t count = 0;
    // A file that cannot be opened gives the same result as no match: no rows and a sum of 0.
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return list;
    auto sale = std::make_unique<CSale>();
    // Names by customer id, so a customer with many invoices is looked up once. Customer 0 gets an
    // empty name without a lookup.
    std::map<uint16_t, std::string> names;
    std::vector<CPayDueRow> oldestFirst;
    for (int32_t n = 0; n < count; ++n) {
        if (!sale->ReadBareHeaderAt(invoices, count, n) || !wanted(*sale)) continue;
        const auto known = names.find(sale->Customer);
        const std::string name = known != names.end() ? known->second
                                 : (names[sale->Customer] = sale->Customer ? CustomerNameById(sale->Customer) : "");
        char number[16];
        // Invoice 42 becomes "00042". OnListClick turns it back with atoi, which reads decimal in
        // spite of the leading zeros.
        std::snprintf(number, sizeof number, "%05u", static_cast<unsigned>(sale->InvoiceNumber));
        CDateTime due = sale->SaleTime;
        // Value counts days: a sale on the 1st with 30 net days falls due on the 31st. The date is
        // shown only when the sale has a term.
        due.Value += PaymentTermNetDays(sale->TermsId);
        oldestFirst.push_back({number, name, FormatNumber(sale->Total), FormatNumber(sale->Balance),
                               FormatDateTime(sale->SaleTime, 0),
                               sale->PayType == kTermsPayType ? GetPaymentTermText(sale->TermsId) : PayTypeName(sale->PayType),
                               sale->TermsId != 0 ? FormatDateTime(due, 0) : ""});
        list.Sum += RoundCents(sale->Balance);
    }
    list.Rows.assign(oldestFirst.rbegin(), oldestFirst.rend());
    return list;
}

}  // namespace

CPayDueList UnpaidInvoiceRows() {
    return InvoiceRows([](const CSale& sale) { return !sale.Paid && !sale.Open; });
}

CPayDueList OverdueInvoiceRows(const CDateTime& now) {
    return InvoiceRows([&now](const CSale& sale) { return !sale.Paid && sale.TermsId != 0 && IsOverdue(sale, now); });
}

CReportFields PayDueReport(const std::vector<CPayDueRow>& rows, const CDateTime& now) {
    CReportFields report;
    report.Title = "\n\nUnpaid Invoices Report\n" + FormatDateTime(now, 2) + "\n\n";
    report.Header = "Record#\tCustomer\tTotal\tDue\tDate\n";
    // The rows come in newest first, so walking them backwards restores the file order.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        report.Body += (*row)[0] + "\t" + (*row)[1] + "\t" + (*row)[2] + "\t" + (*row)[3] + "\t" + (*row)[4] + "\n";
    const uint8_t widths[kReportColumns] = {8, 30, 8, 8, 15, 15, 11, 5, 9, 9};
    const uint8_t aligns[kReportColumns] = {0, 0, 2, 2, 0, 0, 0, 0, 2, 2};
    std::copy(std::begin(widths), std::end(widths), report.Widths);
    std::copy(std::begin(aligns), std::end(aligns), report.Aligns);
    return report;
}

BEGIN_MESSAGE_MAP(PayDue, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_PD_LIST, OnListClick)
    ON_BN_CLICKED(IDC_PD_PRINT, OnPrint)
END_MESSAGE_MAP()

PayDue::PayDue(CWnd* parent) : CDialog(IDD_PAY_DUE, parent) {}
PayDue::PayDue(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
PayDue::~PayDue() = default;

BOOL PayDue::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_PD_LIST, this);
    for (int c = 0; c < kPayDueColumns; ++c) {
        const CPayDueColumn& column = kColumns[c];
        List.InsertColumn(c, column.Term ? TermTable.Term(column.Term) : column.Caption, column.Format, column.Width);
    }
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    Refill();
    return TRUE;
}

CPayDueList PayDue::Fill() { return UnpaidInvoiceRows(); }

// Called from OnInitDialog and not from the constructor, where the virtual Fill would not yet
// reach the derived class.
void PayDue::Refill() {
    List.DeleteAllItems();
    const CPayDueList list = Fill();
    for (const CPayDueRow& row : list.Rows) {
        const int at = List.InsertItem(List.GetItemCount(), row[0]);
        for (int c = 1; c < kPayDueColumns; ++c) List.SetItemText(at, c, row[static_cast<size_t>(c)]);
    }
    Total = FormatNumberD(RoundCents(list.Sum));
    SetDlgItemText(IDC_PD_TOTAL, Total);
}

void PayDue::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // The row holds the customer's name but not the id, so the invoice is read again to get it.
    auto sale = std::make_unique<CSale>();
    if (!sale->ReadInvoice(std::atoi(List.GetItemText(row, 0).c_str()))) return;
    RunAdvancedPayment(sale->Customer);
    // Payments made in the account window can change balances, so the rows and the sum are built
    // again.
    Refill();
}

void PayDue::OnPrint() {
    std::vector<CPayDueRow> rows;
    for (int r = 0; r < List.GetItemCount(); ++r) {
        CPayDueRow row;
        for (int c = 0; c < kPayDueColumns; ++c) row[static_cast<size_t>(c)] = List.GetItemText(r, c);
        rows.push_back(row);
    }
    PrintFields(PayDueReport(rows, CDateTime::Now()));
}

BEGIN_MESSAGE_MAP(CPayOverDue, PayDue)
    ON_NOTIFY(NM_CLICK, IDC_PD_LIST, OnListClick)
END_MESSAGE_MAP()

CPayOverDue::CPayOverDue(CWnd* parent) : PayDue(IDD_PAY_OVERDUE, parent) {}

BOOL CPayOverDue::OnInitDialog() { return PayDue::OnInitDialog(); }

CPayDueList CPayOverDue::Fill() { return OverdueInvoiceRows(CDateTime::Now()); }

void RunUnpaidInvoices() {
    PayDue window;
    window.DoModal();
}

void RunOverdueInvoices() {
    CPayOverDue window;
    window.DoModal();
}
