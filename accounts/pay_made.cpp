/*
 * Lists the payments of a date range, for one invoice number or for all, and deletes a selected
 * one. PayMadeRows reads the payment file from its end, so the row limit keeps the latest records,
 * and then turns the result round for display. Filter, From and To are the window's state: the
 * handlers change them and FillList rebuilds the grid from them. The zero-width last column
 * carries the record number from PayMadeRows to OnDelete. Filter has to be set before the window
 * runs, while the dates are set in OnInitDialog.
 */
#include "accounts/pay_made.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "accounts/customer_accounts.h"
#include "reportview/report_frame.h"
#include "reportview/sales_range.h"
#include "resources/payment_history.h"
#include "sale/sale_info_rows.h"
#include "store/access_check.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/payments.h"
#include "store/sounds.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Records read in one go. With 600 payments the blocks are 344 to 599, 88 to 343 and 0 to 87.
constexpr int32_t kBackwardBlock = 256;

struct CPayMadeColumn {
    int Term;  // 0: the caption below
    const char* Caption;
    int Width;
    int Format;
};
// The order must match the row built in PayMadeRows. The last column has width 0: it is there for
// OnDelete to read, not for the user.
constexpr CPayMadeColumn kColumns[kPayMadeColumns] = {
    {50, "", 70, LVCFMT_LEFT},  {52, "", 65, LVCFMT_LEFT},  {9, "", 100, LVCFMT_LEFT},  {69, "", 75, LVCFMT_LEFT},
    {13, "", 55, LVCFMT_RIGHT}, {29, "", 110, LVCFMT_LEFT}, {129, "", 85, LVCFMT_LEFT}, {8, "", 75, LVCFMT_LEFT},
    {0, "#", 40, LVCFMT_LEFT},  {0, "ID", 0, LVCFMT_LEFT},
};

// A text that fills its array to the last byte has no terminating zero, so the length is bounded
// by the array size.
template <size_t N>
std::string Field(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}

// The name and the line under it; empty when the customer cannot be read.
std::string CustomerTwoLinesOf(uint16_t id, std::map<uint16_t, std::string>& known) {
    // An unreadable customer is remembered as well, with an empty text, so its further payments
    // cause no new lookup.
    const auto found = known.find(id);
    if (found != known.end()) return found->second;
    const std::string block = CustomerAddressBlock(id);
    std::string text;
    if (!block.empty()) {
        const size_t first = block.find("\r\n");
        const std::string name = block.substr(0, first);
        std::string second;
        // When no second line break follows, find gives npos and the huge count is cut by substr
        // to the rest of the block. "Ann\r\n5 High St\r\nTown" gives "Ann 5 High St".
        if (first != std::string::npos && first + 2 < block.size())
            second = block.substr(first + 2, block.find("\r\n", first + 2) - (first + 2));
        text = name + " " + second;
    }
    return known[id] = text;
}


}  // namespace

std::vector<CPayMadeRow> PayMadeRows(int32_t filter, CDateTime from, CDateTime to) {
    std::vector<CPayMadeRow> newestFirst;
    double total = 0;
    std::map<uint16_t, std::string> customers;
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) == 0) {
        // Backwards a block at a time: each block is read forwards in one go.
        std::vector<CPaymentRecord> block;
        for (int32_t end = file.Count(); end > 0 && static_cast<int>(newestFirst.size()) < kPayMadeRowLimit;) {
            const int32_t begin = std::max(0, end - kBackwardBlock);
            // Starts from fresh records each time. One that fails to read is given an invalid pay
            // type, so the loop below skips it instead of listing a blank payment.
            block.assign(static_cast<size_t>(end - begin), CPaymentRecord());
            for (int32_t n = begin; n < end; ++n)
                if (!file.Read(n, block[static_cast<size_t>(n - begin)])) block[static_cast<size_t>(n - begin)].PayType = kFirstInvalidPayType;
            for (int32_t n = end - 1; n >= begin && static_cast<int>(newestFirst.size()) < kPayMadeRowLimit; --n) {
                const CPaymentRecord& p = block[static_cast<size_t>(n - begin)];
                if (p.PayType >= kFirstInvalidPayType) continue;
                // The stored invoice number is compared, also for payments whose invoice column
                // will say "Unused". A negative filter lets all of them through.
                if (filter >= 0 && p.InvoiceNumber != filter) continue;
                if (!p.Date.IsValid() || p.Date.Value < from.Value || p.Date.Value > to.Value) continue;
                char invoice[16];
                std::snprintf(invoice, sizeof invoice, "%05i", p.InvoiceNumber);
                newestFirst.push_back({FormatDateTime(p.Date, 0), p.Applied == 1 ? invoice : "Unused",
                                       CustomerTwoLinesOf(p.CustomerId, customers), PayTypeName(p.PayType),
                                       FormatNumber(p.Amount), Field(p.PaymentInfo), ShownPaymentNumber(p),
                                       TCDB.GetName(p.Cashier), "", std::to_string(n)});
                // Adds up listed rows only: payments beyond the row limit are missing from the
                // total too.
                total += RoundCents(p.Amount);
            }
            end = begin;
        }
    }
    std::vector<CPayMadeRow> rows(newestFirst.rbegin(), newestFirst.rend());
    CPayMadeRow totals{};
    totals[0] = "Totals";
    totals[4] = FormatNumberD(RoundCents(total));
    // With no rows the totals go in at index 0, because begin() + 1 would lie past the end of an
    // empty vector.
    rows.insert(rows.begin() + (rows.empty() ? 0 : 1), totals);
    return rows;
}

// OnGo does nothing itself: pressing the button takes the focus from the filter box, and that runs
// OnFilterChanged.
BEGIN_MESSAGE_MAP(CPayMade, CDialog)
    ON_BN_CLICKED(IDC_PM_DATE_RANGE, OnDateRange)
    ON_BN_CLICKED(IDC_PM_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_PM_GO, OnGo)
    ON_EN_KILLFOCUS(IDC_PM_FILTER, OnFilterChanged)
    ON_NOTIFY(NM_CLICK, IDC_PM_LIST, OnListClick)
END_MESSAGE_MAP()

CPayMade::CPayMade(CWnd* parent) : CDialog(IDD_PAY_MADE, parent) {}

BOOL CPayMade::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_PM_LIST, this);
    for (int c = 0; c < kPayMadeColumns; ++c) {
        const CPayMadeColumn& column = kColumns[c];
        List.InsertColumn(c, column.Term ? TermTable.Term(column.Term) : column.Caption, column.Format, column.Width);
    }
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    From = FirstPaymentDate();
    To = CDateTime::Now();
    FillList();
    SetDlgItemText(IDC_PM_FILTER, std::to_string(Filter));
    GetDlgItem(IDC_PM_DELETE)->EnableWindow(FALSE);
    return TRUE;
}

void CPayMade::FillList() {
    List.DeleteAllItems();
    for (const CPayMadeRow& row : PayMadeRows(Filter, From, To)) {
        const int at = List.InsertItem(List.GetItemCount(), row[0]);
        for (int c = 1; c < kPayMadeColumns; ++c) List.SetItemText(at, c, row[static_cast<size_t>(c)]);
    }
}

BOOL CPayMade::PreTranslateMessage(MSG* msg) {
    // Enter moves on like Tab, and leaving the box refills the list.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // Returning TRUE ends the handling here, so Enter does not also press the dialog's default
        // button.
        NextDlgCtrl();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CPayMade::OnDateRange() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    From = range.Start;
    To = range.End;
    // Goes through OnFilterChanged rather than FillList, so the number in the box is read again
    // and Delete is disabled along with the refill.
    OnFilterChanged();
}

void CPayMade::OnFilterChanged() {
    const std::string typed = GetDlgItemText(IDC_PM_FILTER);
    Filter = std::atoi(typed.c_str());
    // The box shows what the list is filtered by, not what was typed ("abc" lists record 0).
    if (const std::string shown = std::to_string(Filter); shown != typed) SetDlgItemText(IDC_PM_FILTER, shown);
    FillList();
    // The refill has dropped the selection, so there is nothing to delete until the next click.
    GetDlgItem(IDC_PM_DELETE)->EnableWindow(FALSE);
}

void CPayMade::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // Enabled by a click anywhere in the list, even on "Totals" or below the last row; OnDelete
    // sorts those out.
    GetDlgItem(IDC_PM_DELETE)->EnableWindow(TRUE);
}

void CPayMade::OnDelete() {
    CKeepSecurity keep;
    if (AccessRefused(kRightDeleteActivityPayment)) return;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    // The "Totals" row has no payment.
    const std::string id = row >= 0 ? List.GetItemText(row, kPayMadeIdColumn) : std::string();
    CPayment payment;
    // The payment is loaded afresh by its number, so the deletion works on the stored record and
    // not on the grid's text.
    if (!id.empty() && payment.Load(std::atoi(id.c_str())) && payment.PaymentNumber >= 0) {
        if (DeletePaymentAndRelink(payment, kPayMadeHeld) == CPaymentDelete::Deleted) {
            FillList();
            GetDlgItem(IDC_PM_DELETE)->EnableWindow(FALSE);
        }
    }
    SoundBeep(100, 200);
}

void RunPayMade(int32_t filter) {
    CPayMade window;
    // Set before DoModal, since OnInitDialog fills the list with it and writes it into the box.
    window.Filter = filter;
    window.DoModal();
}
