/*
 * Runs the modeless window that lists the past sales of the current sale's customer and the lines
 * of one of them. Refresh fills both lists from CurrentSale, and a click or the up and down
 * buttons show another sale's lines without opening it. A double click, a copy or a new sale
 * replaces CurrentSale and then goes through FollowCurrentSale, so that register and window agree.
 * Invoice numbers are kept as text in the first column and come back through RowInvoice. The
 * object lives on the heap and deletes itself once its window is gone.
 */
#include "customers/cust_history.h"

#include <memory>

#include "accounts/payment_history.h"
#include "customers/customer_history.h"
#include "customers/customer_windows.h"
#include "platform/sound.h"
#include "resources/cust_history.h"
#include "resources/icons.h"
#include "sale/office.h"
#include "sale/sale.h"
#include "store/sounds.h"
#include "terms/datetext.h"
#include "terms/termtable.h"

CWnd* CustomerHistoryWindow = nullptr;

namespace {

// The cast is unchecked, so the pointer must hold a CCustHistory, and the caller tests it for null
// first.
CCustHistory* History() { return static_cast<CCustHistory*>(CustomerHistoryWindow); }

}  // namespace

BEGIN_MESSAGE_MAP(CCustHistory, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_CH_SALES, OnSaleClick)
    ON_NOTIFY(NM_DBLCLK, IDC_CH_SALES, OnSaleDoubleClick)
    ON_BN_CLICKED(IDC_CH_COPY, OnCopy)
    ON_BN_CLICKED(IDC_CH_NEW, OnNew)
    ON_BN_CLICKED(IDC_CH_UP, OnUp)
    ON_BN_CLICKED(IDC_CH_DOWN, OnDown)
END_MESSAGE_MAP()

CCustHistory::CCustHistory(CWnd* parent) : CDialog(IDD_CUST_HISTORY, parent) {
    // Create runs OnInitDialog, and with it the first Refresh, before this constructor returns.
    // CreateCustomerHistoryWindow has not stored the pointer yet, so a RefreshCustomerHistory call
    // made during that first fill does nothing.
    Create(IDD_CUST_HISTORY, parent);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CCustHistory::OnInitDialog() {
    CDialog::OnInitDialog();
    // The list members must be attached to the dialog's controls before columns or styles can be
    // set, and the columns must exist before Refresh puts text in them.
    Sales.SubclassDlgItem(IDC_CH_SALES, this);
    Lines.SubclassDlgItem(IDC_CH_LINES, this);
    Sales.InsertColumn(0, "#", LVCFMT_LEFT, 45);
    Sales.InsertColumn(1, TermTable.Term(50), LVCFMT_RIGHT, 70);
    Sales.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    Lines.InsertColumn(0, TermTable.Term(70), LVCFMT_LEFT, 70);
    Lines.InsertColumn(1, TermTable.Term(21), LVCFMT_RIGHT, 40);
    Lines.InsertColumn(2, TermTable.Term(22), LVCFMT_LEFT, 162);
    Lines.InsertColumn(3, TermTable.Term(26), LVCFMT_RIGHT, 50);
    Lines.InsertColumn(4, TermTable.Term(30) + "%", LVCFMT_RIGHT, 62);
    Lines.InsertColumn(5, TermTable.Term(27), LVCFMT_RIGHT, 57);
    Lines.SetExtendedStyle(LVS_EX_GRIDLINES);
    const std::pair<CButtonST*, std::pair<int, UINT>> buttons[] = {
        {&CopyButton, {IDC_CH_COPY, IDI_EDIT}},          {&NewButton, {IDC_CH_NEW, IDI_NEW_PRODUCT}},
        {&UpButton, {IDC_CH_UP, IDI_PREVIOUS}},          {&DownButton, {IDC_CH_DOWN, IDI_NEXT}},
        {&OkButton, {static_cast<int>(IDOK), IDI_OK}},   {&CancelButton, {static_cast<int>(IDCANCEL), IDI_CANCEL}}};
    for (const auto& [button, which] : buttons) {
        button->SubclassDlgItem(which.first, this);
        button->SetIcon(which.second, 16, 16);
        button->SetAlign(CButtonST::ST_ALIGN_HORIZ);
    }
    Refresh();
    return TRUE;
}

void CCustHistory::Refresh() {
    std::vector<CCustomerSaleRow> rows;
    // When the invoices cannot be read, the sales list keeps its old rows while the steps below
    // still run.
    if (ReadCustomerSales(CurrentSale.Customer, rows)) {
        Sales.DeleteAllItems();
        Sales.SetItemCount(static_cast<int>(rows.size()));
        // Row 0 is selected when the current sale is not among the rows.
        int current = 0;
        for (const CCustomerSaleRow& row : rows) {
            const int at = Sales.InsertItem(Sales.GetItemCount(), std::to_string(row.Invoice));
            Sales.SetItemText(at, 1, FormatDateTime(row.Date, 0));
            if (row.Invoice == CurrentSale.InvoiceNumber) current = at;
        }
        if (!rows.empty()) SelectRow(current);
    }
    ShowSaleLines(CurrentSale.InvoiceNumber);
    SaleOffice().SaleInfoChanged();
    RefreshPaymentHistory();
    const CHistoryTexts texts = HistoryTexts(CurrentSale.Customer);
    SetWindowText(texts.Caption);
    if (!texts.HasCustomer) return;
    // The four figure controls need consecutive ids from IDC_CH_BALANCE on, in the order
    // HistoryTexts fills Figures.
    for (int k = 0; k < 4; ++k) SetDlgItemText(IDC_CH_BALANCE + k, texts.Figures[k]);
}

void CCustHistory::ShowSaleLines(int32_t n) {
    if (n < 0) return;
    auto sale = std::make_unique<CSale>();
    // Reading comes before clearing, so a failed read leaves the lines already shown.
    if (!sale->ReadInvoice(n)) return;
    Lines.DeleteAllItems();
    for (const CSaleLineRow& row : SaleLineRows(*sale)) {
        const int at = Lines.InsertItem(Lines.GetItemCount(), row[0]);
        for (int c = 1; c < 6; ++c) Lines.SetItemText(at, c, row[c]);
    }
}

int CCustHistory::SelectedRow() const { return Sales.GetNextItem(-1, LVNI_SELECTED); }

int32_t CCustHistory::RowInvoice(int row) const {
    const std::string text = Sales.GetItemText(row, 0);
    // An empty cell becomes -1, a number that ShowSaleLines ignores and IsStoredInvoice refuses,
    // so callers need no test of their own.
    return text.empty() ? -1 : static_cast<int32_t>(std::stol(text));
}

void CCustHistory::SelectRow(int row) {
    const int old = SelectedRow();
    // The old mark is taken off first; SelectedRow returns the first selected row it finds and
    // could otherwise still give the former one.
    if (old >= 0 && old != row) Sales.SetItemState(old, 0, LVIS_SELECTED | LVIS_FOCUSED);
    Sales.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Sales.EnsureVisible(row, FALSE);
}

void CCustHistory::FollowCurrentSale() {
    // The register's refresh refreshes this window; without the register it refreshes itself.
    if (SaleOffice().SaleChanged()) return;
    Refresh();
}

void CCustHistory::OnSaleClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (row >= 0) ShowSaleLines(RowInvoice(row));
}

void CCustHistory::OnSaleDoubleClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (row < 0) return;
    const int32_t n = RowInvoice(row);
    ShowSaleLines(n);
    if (!IsStoredInvoice(n)) {
        SoundBeep(100, 100);
        return;
    }
    if (OpenHistorySale(n)) FollowCurrentSale();
}

void CCustHistory::OnCopy() {
    const int row = SelectedRow();
    if (row < 0) {
        GetSoundService().Beep(100, 100);  // the plain beep, heard also when sounds are muted
        return;
    }
    const int32_t n = RowInvoice(row);
    if (!IsStoredInvoice(n)) {
        SoundBeep(100, 100);
        return;
    }
    const int32_t copy = CopySaleAsNew(n);
    if (copy < 0) return;
    ShowSaleLines(copy);
    FollowCurrentSale();
}

void CCustHistory::OnNew() {
    const int32_t number = NewSaleForCustomer();
    if (number < 0) return;
    ShowSaleLines(number);
    FollowCurrentSale();
}

void CCustHistory::OnUp() {
    const int row = SelectedRow();
    // Stops at the top row, and also when nothing is selected, which SelectedRow reports as -1.
    if (row <= 0) return;
    SelectRow(row - 1);
    ShowSaleLines(RowInvoice(row - 1));
}

void CCustHistory::OnDown() {
    const int row = SelectedRow();
    // With no selection row is -1, so the step goes to row 0. With 5 rows and row 4 selected, 5 >=
    // 5 stops it, and an empty list stops at 0 >= 0.
    if (row + 1 >= Sales.GetItemCount()) return;
    SelectRow(row + 1);
    ShowSaleLines(RowInvoice(row + 1));
}

// A modeless dialog has to be destroyed here: EndDialog in the base handler would only hide it,
// and PostNcDestroy would not run.
void CCustHistory::OnOK() { DestroyWindow(); }
void CCustHistory::OnCancel() { DestroyWindow(); }

// However the window goes (OK, Escape, the program's exit), the pointer goes with it.
void CCustHistory::PostNcDestroy() {
    if (CustomerHistoryWindow == this) CustomerHistoryWindow = nullptr;
    // This must stay the last statement, since no member may be touched once the object is gone.
    delete this;
}

CWnd* CreateCustomerHistoryWindow(CWnd* parent) {
    // There is one window at a time: a second call hands back the open one and ignores its parent
    // argument.
    if (!CustomerHistoryWindow) CustomerHistoryWindow = new CCustHistory(parent);
    return CustomerHistoryWindow;
}

void RefreshCustomerHistory() {
    if (CustomerHistoryWindow) History()->Refresh();
}
