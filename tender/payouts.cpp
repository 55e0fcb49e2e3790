/*
 * Collects the payouts of a period from the payment file and shows them in a list under a totals
 * row. PayoutRows does the reading and summing without the window, while FillList only displays
 * its result. RangeStart and RangeEnd hold the period, so whoever changes them calls FillList
 * afterwards.
 */
#include "tender/payouts.h"

#include <algorithm>

#include "platform/text.h"
#include "reportview/sales_range.h"
#include "resources/payouts.h"
#include "store/employees.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/payments.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermDate = 50;
constexpr int kTermPayment = 13;
constexpr int kTermNotes = 29;
constexpr int kTermCashier = 8;
// A stored date and a range end made from the same parts may differ in the last bits.
constexpr double kHalfSecond = 0.5 / 86400;

struct CColumn {
    int Term;  // 0: the text below
    const char* Text;
    int Width;
    int Format;
};
// The order must match CPayoutRow::Texts, which FillList copies by index. The ID column has width
// 0: the payment number is in the list but not visible.
const CColumn kColumns[] = {
    {kTermDate, "", 80, LVCFMT_LEFT},     {kTermPayment, "", 90, LVCFMT_RIGHT}, {kTermNotes, "", 210, LVCFMT_LEFT},
    {kTermCashier, "", 145, LVCFMT_LEFT}, {0, "ID", 0, LVCFMT_LEFT},
};

// MarkDeleted overwrites a slot with a blank payment carrying this note. The number is tested too,
// so a numbered payment whose note happens to read the same stays listed.
bool Deleted(const CPaymentRecord& p) {
    return p.PaymentNumber < 0 && FieldText(p.PaymentInfo) == kDeletedPaymentNote;
}

}  // namespace

std::vector<CPayoutRow> PayoutRows(const CDateTime& from, const CDateTime& to, double& total) {
    total = 0;
    std::vector<CPayoutRow> rows;
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return rows;
    // Date values count days, so half a second is 0.5 / 86400. A payment made exactly at either
    // end of the range is therefore kept.
    const double first = from.Value - kHalfSecond, last = to.Value + kHalfSecond;
    CPaymentRecord payment;
    // Walked from the newest, so that the latest are the ones kept.
    for (int32_t n = file.Count() - 1; n >= 0 && static_cast<int>(rows.size()) < kPayoutsListed; --n) {
        // A slot that cannot be read is passed over and does not end the walk.
        if (!file.ReadBackward(n, payment)) continue;
        if (payment.PayType != kPayPayOut || Deleted(payment) || !payment.Date.IsValid()) continue;
        if (payment.Date.Value < first || payment.Date.Value > last) continue;
        CPayoutRow row;
        row.Texts[0] = FormatDateTime(payment.Date, 1);
        row.Texts[1] = FormatNumber(payment.Amount);
        row.Texts[2] = FieldText(payment.Comment);
        row.Texts[3] = TCDB.GetName(payment.Cashier);
        row.Texts[4] = std::to_string(payment.PaymentNumber);
        // Rounded one by one, so that fractions below a cent do not add up over many rows. Only
        // listed payouts are summed: past kPayoutsListed the total leaves out the older ones too.
        total += RoundCents(payment.Amount);
        rows.push_back(std::move(row));
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

BEGIN_MESSAGE_MAP(CPayouts, CDialog)
    ON_BN_CLICKED(IDC_PO_DATE_RANGE, OnDateRange)
END_MESSAGE_MAP()

CPayouts::CPayouts(CWnd* parent) : CDialog(IDD_PAYOUTS, parent) {}

BOOL CPayouts::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_PO_LIST, this);
    int n = 0;
    for (const CColumn& c : kColumns)
        List.InsertColumn(n++, c.Term ? TermTable.Term(c.Term) : c.Text, c.Format, c.Width);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // The window opens on the whole payment file, from the day of its first record until now.
    RangeStart = FirstPaymentDate();
    RangeEnd = CDateTime::Now();
    FillList();
    return TRUE;
}

void CPayouts::OnDateRange() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    RangeStart = range.Start;
    RangeEnd = range.End;
    FillList();
}

void CPayouts::FillList() {
    CWaitCursor wait;
    SetDlgItemText(IDC_PO_RANGE, FormatDateTime(RangeStart, 4) + " - " + FormatDateTime(RangeEnd, 4));
    List.DeleteAllItems();
    double total = 0;
    const std::vector<CPayoutRow> rows = PayoutRows(RangeStart, RangeEnd, total);
    // The totals take item 0 and the payouts are appended after them, so the sum stays at the top.
    List.InsertItem(0, "Totals");
    List.SetItemText(0, 1, FormatNumberD(total));
    for (const CPayoutRow& row : rows) {
        const int at = List.InsertItem(List.GetItemCount(), row.Texts[0]);
        for (int column = 1; column < 5; ++column) List.SetItemText(at, column, row.Texts[column]);
    }
}
