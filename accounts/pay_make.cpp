/*
 * Shows a customer's invoices, with the payments applied to them, next to the payments not yet
 * used, and lets the user bring the two together. Customer.Id decides what FillLists reads;
 * between refills the grids themselves hold the state, that is the X marks, the ids and the
 * discount previews. Apply, move and delete take their numbers from the cells, pass them to the
 * payment functions and then rebuild the lists from storage, unless a move finds the invoice held.
 * In the invoice grid a row without an invoice number is a payment of the nearest invoice above
 * it, and several handlers rely on that.
 */
#include "accounts/pay_make.h"

#include <cstdlib>
#include <memory>

#include "accounts/customer_accounts.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "print/card_receipt.h"
#include "reportview/report_frame.h"
#include "resources/pay_make.h"
#include "sale/office.h"
#include "sale/pay_add.h"
#include "sale/sale.h"
#include "store/money.h"
#include "store/optimize.h"
#include "store/payment_terms.h"
#include "store/payment_work.h"
#include "store/progress.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr COLORREF kInvoiceColour = RGB(235, 255, 255);
constexpr COLORREF kUnusedColour = RGB(235, 255, 235);
// The mark lives only as this text in column 0 of a row, so marks set by clicks are gone after a
// refill.
constexpr const char* kMarked = "X";
constexpr int kDiscountColumn = 4;
constexpr const char* kInvoiceUnreadable = "Record locked/busy on another computer";

// The tables hold term numbers instead of captions, because the text comes from TermTable when the
// window opens.
struct CPayMakeColumn {
    int Term;  // 0: the caption below
    const char* Caption;
    int Width;
    int Format;
};
// Handlers address these columns by number: 1 is the invoice number, 2 the total, 3 the balance, 4
// the discount. The zero-width "ID" is read for payment rows by MovePayment.
constexpr CPayMakeColumn kInvoiceColumns[kPayMakeInvoiceColumns] = {
    {0, "X", 20, LVCFMT_CENTER},  {52, "", 60, LVCFMT_LEFT},  {37, "", 60, LVCFMT_RIGHT},
    {53, "", 60, LVCFMT_RIGHT},   {30, "", 60, LVCFMT_RIGHT}, {69, "", 60, LVCFMT_LEFT},
    {50, "", 70, LVCFMT_RIGHT},   {106, "", 60, LVCFMT_LEFT}, {0, "ID", 0, LVCFMT_LEFT},
};
// Column 1 is the amount that UpdateTotals adds up, and the zero-width "ID" is the payment number
// for apply and delete.
constexpr CPayMakeColumn kUnusedColumns[kPayMakeUnusedColumns] = {
    {0, "X", 20, LVCFMT_CENTER}, {37, "", 60, LVCFMT_RIGHT}, {69, "", 60, LVCFMT_LEFT},
    {50, "", 70, LVCFMT_RIGHT},  {0, "ID", 0, LVCFMT_LEFT},
};

template <size_t N>
void AddColumns(CListCtrl& list, const CPayMakeColumn (&columns)[N]) {
    for (size_t c = 0; c < N; ++c) {
        const CPayMakeColumn& column = columns[c];
        list.InsertColumn(static_cast<int>(c), column.Term ? TermTable.Term(column.Term) : column.Caption, column.Format,
                          column.Width);
    }
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
}

// Rebuilds the grid from nothing, so the selection, marks and discount previews in it are lost.
template <size_t N>
void AddRows(CListCtrl& list, const std::vector<std::array<std::string, N>>& rows) {
    list.DeleteAllItems();
    for (const auto& row : rows) {
        const int at = list.InsertItem(list.GetItemCount(), row[0]);
        for (size_t c = 1; c < N; ++c) list.SetItemText(at, static_cast<int>(c), row[c]);
    }
}

// A row that stands alone in its list counts as marked without an X, so one payment and one
// invoice can be applied with no clicks in the X columns.
bool IsMarked(const CListCtrl& list, int row) { return list.GetItemText(row, 0) == kMarked || list.GetItemCount() == 1; }

void ToggleMark(CListCtrl& list, int row) { list.SetItemText(row, 0, list.GetItemText(row, 0) == kMarked ? "" : kMarked); }

// The column of the list that a click hit.
int ClickedColumn(CListCtrl& list, NMHDR* header) {
    // The cast holds only for a list view's click notification, whose header is the start of an
    // NMITEMACTIVATE. Its point is relative to the list, as the hit test expects.
    LVHITTESTINFO hit;
    hit.pt = reinterpret_cast<const NMITEMACTIVATE*>(header)->ptAction;
    list.SubItemHitTest(&hit);
    return hit.iSubItem;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPayMake, CDialog)
    ON_BN_CLICKED(IDC_PMK_CUSTOMER, OnCustomerButton)
    ON_BN_CLICKED(IDC_PMK_SHOW_ALL, OnShowAll)
    ON_NOTIFY(NM_CLICK, IDC_PMK_INVOICES, OnInvoiceClick)
    ON_NOTIFY(NM_CLICK, IDC_PMK_UNUSED, OnPaymentClick)
    ON_BN_CLICKED(IDC_PMK_APPLY, ApplyPayments)
    ON_BN_CLICKED(IDC_PMK_NEW_PAYMENT, OnNewPayment)
    ON_BN_CLICKED(IDC_PMK_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_PMK_PRINT, OnPrint)
    ON_BN_CLICKED(IDC_PMK_PRINT_INVOICE, OnPrintInvoice)
END_MESSAGE_MAP()

CPayMake::CPayMake(CWnd* parent) : CDialog(IDD_PAY_MAKE, parent) { Customer.Id = 0; }

CPayMake::~CPayMake() = default;

BOOL CPayMake::OnInitDialog() {
    CDialog::OnInitDialog();
    Invoices.SubclassDlgItem(IDC_PMK_INVOICES, this);
    Payments.SubclassDlgItem(IDC_PMK_UNUSED, this);
    AddColumns(Invoices, kInvoiceColumns);
    AddColumns(Payments, kUnusedColumns);
    Invoices.SetBkColor(kInvoiceColour);
    Invoices.SetTextBkColor(kInvoiceColour);
    Payments.SetBkColor(kUnusedColour);
    Payments.SetTextBkColor(kUnusedColour);
    // Both buttons act on a selected row, so they stay hidden until a row is clicked.
    GetDlgItem(IDC_PMK_DELETE)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_PMK_PRINT_INVOICE)->ShowWindow(SW_HIDE);
    // What a stop left of an apply is finished before the lists show its payments.
    FinishStoppedPaymentWork();
    // RunAdvancedPayment sets the id before the window runs. An id of 0 means that no customer is
    // known yet, so one has to be chosen first, and without a choice the window closes at once.
    if (Customer.Id != 0) {
        const uint16_t id = Customer.Id;
        if (!Customer.Reload()) {
            Customer = CCustomer();  // the lists still follow the id
            Customer.Id = id;
        }
        SetDlgItemText(IDC_PMK_NAME, Customer.Name);
        FillLists(kPayMakeInvoiceList | kPayMakeUnusedList);
    } else if (!OnCustomer()) {
        EndDialog(IDOK);
    }
    return TRUE;
}

// False when the choice is cancelled or gives customer 0; the current customer and lists are then
// left alone. A chosen customer that cannot be read still counts: the name stays blank but the
// lists follow the id.
bool CPayMake::OnCustomer() {
    uint16_t chosen = Customer.Id;
    if (!SaleOffice().ChooseCustomer("", chosen, true) || chosen == 0) return false;
    if (!Customer.ReadById(chosen)) {
        Customer = CCustomer();
        Customer.Id = chosen;
    }
    SetDlgItemText(IDC_PMK_NAME, Customer.Name);
    FillLists(kPayMakeInvoiceList | kPayMakeUnusedList);
    return true;
}

void CPayMake::OnCustomerButton() {
    // Cancelling the choice closes the whole window, also when a customer was already showing.
    if (!OnCustomer()) EndDialog(IDOK);
}

void CPayMake::OnShowAll() { FillInvoices(); }

void CPayMake::FillInvoices() { FillLists(kPayMakeInvoiceList); }

void CPayMake::FillPayments() { FillLists(kPayMakeUnusedList); }

// The bits in lists say which grids are read and rebuilt; the other keeps its rows and marks. The
// show-all box is read here on each call, so OnShowAll needs no more than a refill of the
// invoices.
void CPayMake::FillLists(unsigned lists) {
    const bool showAll = IsDlgButtonChecked(IDC_PMK_SHOW_ALL) != 0;
    CPayMakeLists read;
    {
        // The inner scope ends the progress object as soon as the reading is done, before the
        // grids are filled.
        std::unique_ptr<CProgress> progress = NewProgress(this);
        read = ReadPayMakeLists(Customer.Id, showAll, lists, progress.get());
    }
    if (lists & kPayMakeInvoiceList) AddRows(Invoices, read.Invoices);
    if (lists & kPayMakeUnusedList) {
        AddRows(Payments, read.Unused);
        // Without unused payments there is nothing to apply, so the button goes away.
        GetDlgItem(IDC_PMK_APPLY)->ShowWindow(read.Unused.empty() ? SW_HIDE : SW_SHOW);
    }
    // The rebuilt grids have lost their earlier marks, so the sums of the selection have to be
    // worked out again.
    UpdateTotals();
}

void CPayMake::UpdateTotals() {
    CCustomer stored;
    // Read from storage because payments, moves and deletions may have changed it since Customer
    // was loaded. The window's own copy serves when the read fails.
    const float balance = stored.ReadById(Customer.Id) ? stored.Balance : Customer.Balance;
    if (balance >= 0) {
        SetDlgItemText(IDC_PMK_DEBT, FormatNumber(balance));
        SetDlgItemText(IDC_PMK_DEBT_CAPTION, "Debt");
    } else {
        // A negative balance is credit and is shown without its sign under another caption: -20
        // appears as 20.
        SetDlgItemText(IDC_PMK_DEBT, FormatNumber(-balance));
        SetDlgItemText(IDC_PMK_DEBT_CAPTION, TermTable.Term(119));
    }
    // Counts real X marks only, not the lone row that IsMarked accepts. Marked invoices owing 100
    // and 40 with a marked payment of 50 give 140, 50 and a balance of 90.
    double total = 0, paid = 0;
    for (int r = 0; r < Invoices.GetItemCount(); ++r)
        if (Invoices.GetItemText(r, 0) == kMarked) total += ParseNumber(Invoices.GetItemText(r, 3));
    for (int r = 0; r < Payments.GetItemCount(); ++r)
        if (Payments.GetItemText(r, 0) == kMarked) paid += ParseNumber(Payments.GetItemText(r, 1));
    SetDlgItemText(IDC_PMK_SELECTED_TOTAL, FormatNumberD(total));
    SetDlgItemText(IDC_PMK_SELECTED_PAYMENTS, FormatNumberD(paid));
    SetDlgItemText(IDC_PMK_SELECTED_BALANCE, FormatNumberD(RoundCents(total - paid)));
}

void CPayMake::OnPaymentClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Hidden first, so a click that leaves no row selected also takes the button away.
    GetDlgItem(IDC_PMK_DELETE)->ShowWindow(SW_HIDE);
    const int row = Payments.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) {
        GetDlgItem(IDC_PMK_DELETE)->ShowWindow(SW_SHOW);
        // A click in another column selects the payment, for deleting say, without changing its
        // mark.
        if (ClickedColumn(Payments, header) == 0) ToggleMark(Payments, row);
    }
    UpdateTotals();
}

void CPayMake::OnInvoiceClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = Invoices.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    GetDlgItem(IDC_PMK_PRINT_INVOICE)->ShowWindow(SW_SHOW);
    // No invoice number means a payment row, which can be moved but neither marked nor discounted.
    if (Invoices.GetItemText(row, 1).empty()) MovePayment(row);
    else ClickInvoiceRow(row, ClickedColumn(Invoices, header));
    UpdateTotals();
}

void CPayMake::ClickInvoiceRow(int row, int column) {
    // An invoice that owes nothing can be neither marked nor discounted. The balance is the one in
    // the grid, including a discount preview.
    if (ParseNumber(Invoices.GetItemText(row, 3)) <= 0) return;
    auto sale = std::make_unique<CSale>();
    if (!sale->ReadInvoice(std::atoi(Invoices.GetItemText(row, 1).c_str()))) {
        AfxMessageBox(kInvoiceUnreadable);
        return;
    }
    CPaymentTerm term{};
    (void)term.Load(sale->TermsId);  // no term: no discount
    if (column == 0) {
        ToggleMark(Invoices, row);
        return;
    }
    if (column != kDiscountColumn) return;
    // A preview only: nothing is stored, and Apply binds against the stored balance.
    const double stored = sale->Total;
    const double balance = ParseNumber(Invoices.GetItemText(row, 3));
    // An empty or zero discount cell means the preview is off, so the same click switches it on
    // and off.
    if (ParseNumber(Invoices.GetItemText(row, kDiscountColumn)) == 0) {
        // The term's discount comes on top of the one the sale already has. If the total falls
        // from 100 to 98 while 60 is owed, the row shows 98, 58 and a discount of 2.
        sale->SaleDiscountPercent += term.DiscountPercent;
        sale->CalcTotals();
        const double discounted = sale->Total;
        Invoices.SetItemText(row, 2, FormatNumberD(discounted));
        Invoices.SetItemText(row, 3, FormatNumberD(balance + (discounted - stored)));
        Invoices.SetItemText(row, kDiscountColumn, FormatNumberD(stored - discounted));
    } else {
        // Undoes the preview from the grid's own figures: 100 less the shown 98 is 2, which brings
        // the balance of 58 back to 60.
        const double d = stored - ParseNumber(Invoices.GetItemText(row, 2));
        Invoices.SetItemText(row, 2, FormatNumberD(stored));
        Invoices.SetItemText(row, 3, FormatNumberD(balance + d));
        Invoices.SetItemText(row, kDiscountColumn, "");
    }
}

void CPayMake::MovePayment(int row) {
    if (AfxMessageBox("Do you want to move this payment to the Unused Payment window?", MB_YESNO) != IDYES) return;
    // Payments stand below their invoice. With the invoice in row 3, a click on row 5 steps over
    // row 4 and stops at 3.
    int invoiceRow = row;
    while (invoiceRow >= 0 && Invoices.GetItemText(invoiceRow, 1).empty()) --invoiceRow;
    if (invoiceRow < 0) return;
    const int32_t invoice = std::atoi(Invoices.GetItemText(invoiceRow, 1).c_str());
    // A held invoice ends here with the lists as they were. After a change made elsewhere the grid
    // is out of date, so that case goes on to the refill.
    switch (MovePaymentToUnused(std::atoi(Invoices.GetItemText(row, kPayMakeIdColumn).c_str()), invoice)) {
    case CPaymentMove::Moved: break;
    case CPaymentMove::InvoiceHeld: AfxMessageBox(kPayMakeInvoiceHeld); return;
    case CPaymentMove::Changed: AfxMessageBox(kPaymentChangedElsewhere); break;
    }
    FillLists(kPayMakeInvoiceList | kPayMakeUnusedList);
}

void CPayMake::ApplyPayments() {
    const int invoiceRows = Invoices.GetItemCount();
    std::vector<int32_t> invoices;
    // Runs from the bottom row up, so the lowest marked invoice is first in the vector. Payment
    // rows have no invoice number and are skipped.
    for (int r = invoiceRows - 1; r >= 0; --r)
        if (!Invoices.GetItemText(r, 1).empty() && IsMarked(Invoices, r))
            invoices.push_back(std::atoi(Invoices.GetItemText(r, 1).c_str()));
    // A single row needs no mark, and an empty list has nothing to select, so the request appears
    // only when there is a choice to make.
    if (invoiceRows > 1 && invoices.empty()) {
        AfxMessageBox(StrFormatStr("Select the %s the payment will be applied to.\nClick in the Invoice X column.",
                                   TermTable.Term(123)));
        return;
    }
    std::vector<int32_t> payments;
    for (int r = 0; r < Payments.GetItemCount(); ++r)
        if (IsMarked(Payments, r)) payments.push_back(std::atoi(Payments.GetItemText(r, kPayMakeUnusedIdColumn).c_str()));

    // The :: is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    const CApplyResult applied = ::ApplyPayments(Customer.Id, payments, invoices);
    if (applied.PaymentChanged) AfxMessageBox(kPaymentChangedElsewhere);
    // A negative number means there is no invoice to offer a receipt for.
    if (applied.LastInvoice >= 0) {
        auto sale = std::make_unique<CSale>();
        if (sale->ReadInvoice(applied.LastInvoice)) sale->PrintReceiptDialog();
    }
    FillLists(kPayMakeInvoiceList | kPayMakeUnusedList);
    COptPay::Advance();
    (void)ChangeCustomer(Customer.Id, [](CCustomer&) {});
}

void CPayMake::OnNewPayment() {
    CPayAdd part;
    // No invoice is given, so the payment is looked for afterwards among the unused ones.
    part.InvoiceNumber = -1;
    part.CustomerNumber = Customer.Id;
    if (part.DoModal() != IDOK) return;
    // A payment lowers the debt, hence the minus: 50 paid on a debt of 120 leaves 70. It comes
    // before FillPayments, whose UpdateTotals reads the stored balance.
    CustomerAddToBalance(Customer.Id, -part.Amount);
    if (AfxMessageBox("Print payment receipt?", MB_YESNO) == IDYES) {
        CPayment payment;
        if (payment.Load(part.PaymentNumber)) PrintCardReceipt(payment, false);
    }
    FillPayments();
}

void CPayMake::OnDelete() {
    const int row = Payments.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    if (AfxMessageBox("Do you want to Delete this payment?", MB_YESNO) != IDYES) return;
    const int32_t number = std::atoi(Payments.GetItemText(row, kPayMakeUnusedIdColumn).c_str());
    if (!DeleteUnusedPayment(number, Customer.Id)) AfxMessageBox("Payment not deleted");
    GetDlgItem(IDC_PMK_DELETE)->ShowWindow(SW_HIDE);
    // Refilled even when the deletion failed, so the list shows what is stored now.
    FillPayments();
}

void CPayMake::OnPrint() {
    // The report is built from the cells, so marks and discount previews are passed on as they
    // stand on screen.
    std::vector<CPayMakeInvoiceRow> invoices;
    for (int r = 0; r < Invoices.GetItemCount(); ++r) {
        CPayMakeInvoiceRow row;
        for (int c = 0; c < kPayMakeInvoiceColumns; ++c) row[static_cast<size_t>(c)] = Invoices.GetItemText(r, c);
        invoices.push_back(row);
    }
    std::vector<CPayMakeUnusedRow> unused;
    for (int r = 0; r < Payments.GetItemCount(); ++r) {
        CPayMakeUnusedRow row;
        for (int c = 0; c < kPayMakeUnusedColumns; ++c) row[static_cast<size_t>(c)] = Payments.GetItemText(r, c);
        unused.push_back(row);
    }
    CCustomer stored = Customer;
    // The report gets the customer as stored now, or the window's copy when the read fails.
    if (!stored.ReadById(Customer.Id)) stored = Customer;
    PrintFields(PayMakeReport(stored, invoices, unused, CDateTime::Now()));
}

void CPayMake::OnPrintInvoice() {
    const int row = Invoices.GetNextItem(-1, LVNI_SELECTED);
    // The button stays visible once shown, also after a refill has cleared the selection, so the
    // row is checked here.
    if (row < 0) {
        AfxMessageBox("Select a Invoice first");
        return;
    }
    // A payment row has no invoice of its own to print.
    if (Invoices.GetItemText(row, 1).empty()) return;
    auto sale = std::make_unique<CSale>();
    if (sale->ReadInvoice(std::atoi(Invoices.GetItemText(row, 1).c_str()))) sale->PrintReceiptDialog();
}

void RunAdvancedPayment(uint16_t customer) {
    CPayMake window;
    // Only the id is set; OnInitDialog loads the customer, or asks for one when the id is 0.
    window.Customer.Id = customer;
    window.DoModal();
}

