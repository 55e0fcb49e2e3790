/*
 * Runs the sales search window: the dialog's fields become criteria, a scan of the stored sales
 * fills the list, and a click on a row picks the sale to open. The window starts with today's
 * sales, and each search replaces them. SelectedInvoice carries the choice from the click to the
 * loading of the sale, which closes the dialog with IDOK. Test is shared by the searches and the
 * row texts, so its date switch is set before a search begins. Column widths come from the
 * settings on opening and go back on cancel.
 */
#include "register/find_sales.h"

#include <algorithm>
#include <string>

#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "reportview/summary_lrg.h"
#include "resources/find_sales.h"
#include "sale/sale.h"
#include "sale/sale_finders.h"
#include "sale/sales_io.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/scans.h"
#include "store/sounds.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/termtable.h"

namespace {

constexpr int kPrintLayoutSlot = 26;
// Head.PriceLevelNames must hold at least this many entries, since the sale type list is built
// from them.
constexpr int kTypeNames = 6;
constexpr const char* kClickARecord = "Click on a Record# to view that sale.";

// One list column. A nonzero Term takes the heading from the term table, so the first column shows
// term 52; with Term 0 the text in Heading is used, as for "Sale Type".
struct CSalesColumn {
    int Term;  // 0: the heading below
    const char* Heading;
    int Format;
};
// Column order must match the cell order of CSalesListRow. Column 0 has to stay the record number,
// because the handlers read a row's sale back from that cell with ListedInvoice.
const CSalesColumn kColumns[kSalesListColumns] = {
    {52, "", LVCFMT_LEFT},          {37, "", LVCFMT_RIGHT},        {50, "", LVCFMT_LEFT},
    {8, "", LVCFMT_LEFT},           {12, "", LVCFMT_LEFT},         {69, "", LVCFMT_LEFT},
    {0, "Sale Type", LVCFMT_LEFT},  {0, "Address", LVCFMT_LEFT},   {0, "Reg#", LVCFMT_LEFT}};

// Captions that are a single term. The open box joins two terms, so OnInitDialog sets it
// separately.
const std::pair<int, int> kLabelTerms[] = {
    {IDC_FS_ITEM_LABEL, 70},    {IDC_FS_DESC_LABEL, 22},     {IDC_FS_ADDRESS_LABEL, 9},  {IDC_FS_RECORD_LABEL, 52},
    {IDC_FS_CASHIER_LABEL, 8},  {IDC_FS_PAYTYPE_LABEL, 69},  {IDC_FS_STAFF_LABEL, 12},   {IDC_FS_CATEGORY_LABEL, 45},
    {IDC_FS_DEPT_LABEL, 58},    {IDC_FS_SUPPLIER_LABEL, 87}, {IDC_FS_CLOSED, 206}};

// The combos that OnClearSearch sets back to no selection.
const int kComboIds[] = {IDC_FS_CASHIER, IDC_FS_STAFF, IDC_FS_PAYTYPE, IDC_FS_CATEGORY,
                         IDC_FS_SUPPLIER, IDC_FS_DEPT, IDC_FS_TYPE};

}  // namespace

// Printing the list and duplicating a sale are each wired to a button and to a menu command, so
// both routes run one handler. Most combos are filled when they gain the focus, the sale type when
// it drops down.
BEGIN_MESSAGE_MAP(CFindSales, CDialog)
    ON_BN_CLICKED(IDC_FS_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_FS_CLEAR, OnClearSearch)
    ON_BN_CLICKED(IDC_FS_PRINT, OnPrintList)
    ON_BN_CLICKED(IDC_FS_VIEW, OnViewSale)
    ON_BN_CLICKED(IDC_FS_TOTAL, OnSalesTotal)
    ON_BN_CLICKED(IDC_FS_DUPLICATE, OnDuplicateSale)
    ON_BN_CLICKED(IDC_FS_OVERDUE, OnOverDue)
    ON_BN_CLICKED(IDC_FS_BALANCE, OnBalanceDue)
    ON_COMMAND(ID_FS_EXPORT, OnExportSales)
    ON_COMMAND(ID_FS_DELETE_ALL, OnDeleteAllSales)
    ON_COMMAND(ID_FS_OPTIMIZE, OnViewOptimizePoints)
    ON_COMMAND(ID_FS_PRINT_LIST, OnPrintList)
    ON_COMMAND(ID_FS_DUPLICATE, OnDuplicateSale)
    ON_COMMAND(ID_FS_VOID, OnVoidSale)
    ON_COMMAND(ID_FS_EDIT, OnEditSale)
    ON_COMMAND(ID_FS_REFUND, OnRefundPayments)
    ON_COMMAND(ID_FS_PRINT_RECEIPT, OnPrintReceipt)
    ON_COMMAND(ID_FS_RECALCULATE, OnRecalculateSale)
    ON_NOTIFY(NM_CLICK, IDC_FS_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_FS_LIST, OnListDoubleClick)
    ON_CBN_SETFOCUS(IDC_FS_CATEGORY, OnCategoryFocus)
    ON_CBN_SETFOCUS(IDC_FS_SUPPLIER, OnSupplierFocus)
    ON_CBN_SETFOCUS(IDC_FS_DEPT, OnDepartmentFocus)
    ON_CBN_SETFOCUS(IDC_FS_CASHIER, OnCashierFocus)
    ON_CBN_SETFOCUS(IDC_FS_STAFF, OnStaffFocus)
    ON_CBN_SETFOCUS(IDC_FS_PAYTYPE, OnPayTypeFocus)
    ON_CBN_DROPDOWN(IDC_FS_TYPE, OnTypeDropDown)
END_MESSAGE_MAP()

CFindSales::CFindSales(CWnd* parent) : CDialog(IDD_FIND_SALES, parent) {}

bool CFindSales::MatchSale(const CSale& sale, const CProductFilter& criteria) {
    // Copied on each call, so a caller may change SearchDatesOn between calls without touching
    // Test.
    Test.DatesOn = SearchDatesOn != 0;
    return Test.Match(sale, criteria);
}

BOOL CFindSales::OnInitDialog() {
    CDialog::OnInitDialog();
    // The list object must be attached to its control before columns can be inserted.
    List.SubclassDlgItem(IDC_FS_LIST, this);
    for (int c = 0; c < kSalesListColumns; ++c) {
        const CSalesColumn& column = kColumns[c];
        List.InsertColumn(c, column.Term ? TermTable.Term(column.Term) : column.Heading, column.Format,
                          GlobalSettings.SalesSearchWidths[c]);
    }
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    AddToolTips();
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_FS_START))->SetTime(FirstSalesDate());
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_FS_END))->SetTime(LastSalesDate());
    // This overrides whatever the caller set, so the window opens with the last-2000 box ticked.
    // The open, closed and dates boxes below keep the caller's values.
    LastTwoThousandOnly = 1;
    CheckDlgButton(IDC_FS_LAST2000, 1);
    CheckDlgButton(IDC_FS_OPEN, OpenOnly ? 1 : 0);
    CheckDlgButton(IDC_FS_CLOSED, ClosedOnly ? 1 : 0);
    CheckDlgButton(IDC_FS_DATES_ON, SearchDatesOn ? 1 : 0);
    for (const auto& [id, term] : kLabelTerms) SetDlgItemText(id, TermTable.Term(term));
    SetDlgItemText(IDC_FS_OPEN, TermTable.Term(132) + " " + TermTable.Term(25));
    // The controls are hidden, not removed, so ReadFields can still read the margin box in find
    // mode.
    if (FindMode) {
        for (int id : {IDC_FS_MARGIN_LABEL, IDC_FS_MARGIN, IDC_FS_LIMIT_LABEL, IDC_FS_TOTAL, IDC_FS_OVERDUE, IDC_FS_BALANCE})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        SetWindowText("Find Sales");
    }
    SetUpMenuAndButtons();
    FillSalesList();
    return TRUE;
}

void CFindSales::AddToolTips() {
    ToolTips.Create(this);
    ToolTips.Activate(TRUE);
    const std::pair<int, std::string> tips[] = {
        {IDC_FS_ITEM, "Sales that contain this Item#."},
        {IDC_FS_DESC, "Sales that contain this Description."},
        {IDC_FS_PAYTYPE, "Sales with this Payment Type."},
        {IDC_FS_CATEGORY, "Sales that contain this Category."},
        {IDC_FS_SUPPLIER, TermTable.Term(40) + ": " + TermTable.Term(87)},
        {IDC_FS_ADDRESS, "Sales with this customer."},
        {IDC_FS_SEARCH, "Perform Search using entered information."},
        {IDC_FS_TOTAL, "Sales total of listed sales records."},
        {IDC_FS_DATES_ON, "Use dates in Search."},
        {IDC_FS_LAST2000, "Search only the Last 2000 Sales."},
        {IDC_FS_START, "Starting search date."},
        {IDC_FS_END, "Ending search date."},
    };
    for (const auto& [id, text] : tips) ToolTips.AddTool(GetDlgItem(id), text);
}

// The tooltip control has to see the messages before the dialog handles them; without the relay it
// would not notice the mouse resting on a control.
BOOL CFindSales::PreTranslateMessage(MSG* msg) {
    ToolTips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

// Inserts the row with its first cell, then fills the others at the index the list returned, which
// holds for an insert at either end. A negative index means the insert failed, and the row is
// dropped.
void CFindSales::AddRow(const CSalesListRow& row, bool atTop) {
    const int at = List.InsertItem(atTop ? 0 : List.GetItemCount(), row[0]);
    if (at < 0) return;
    for (int c = 1; c < kSalesListColumns; ++c)
        if (!row[c].empty()) List.SetItemText(at, c, row[c]);
}

void CFindSales::FillSalesList() {
    List.DeleteAllItems();
    // Each sale goes in at the top, so the last one scanned ends up first: a scan meeting 7, 8, 9
    // lists 9, 8, 7. No criteria are applied here.
    ScanTodaysSales([&](const CSale& sale) { AddRow(SaleRowCells(sale, false, Test), true); });
}

// Takes the controls as they stand and changes no member. The texts are passed on unparsed;
// BuildSaleCriteria turns them into criteria.
CSaleSearchFields CFindSales::ReadFields() const {
    CSaleSearchFields f;
    f.Address = GetDlgItemText(IDC_FS_ADDRESS);
    f.Description = GetDlgItemText(IDC_FS_DESC);
    f.ItemNumber = GetDlgItemText(IDC_FS_ITEM);
    f.Record = GetDlgItemText(IDC_FS_RECORD);
    f.Margin = GetDlgItemText(IDC_FS_MARGIN);
    f.Cashier = ComboText(this, IDC_FS_CASHIER);
    f.Staff = ComboText(this, IDC_FS_STAFF);
    f.PayType = ComboText(this, IDC_FS_PAYTYPE);
    f.Category = ComboText(this, IDC_FS_CATEGORY);
    f.Supplier = ComboText(this, IDC_FS_SUPPLIER);
    f.Department = ComboText(this, IDC_FS_DEPT);
    // The type travels as the combo's index, not as text like the other combos. GetCurSel gives -1
    // when nothing is picked.
    f.SaleType = static_cast<const CComboBox*>(GetDlgItem(IDC_FS_TYPE))->GetCurSel();
    static_cast<const CDateTimeCtrl*>(GetDlgItem(IDC_FS_START))->GetTime(f.Start);
    static_cast<const CDateTimeCtrl*>(GetDlgItem(IDC_FS_END))->GetTime(f.End);
    f.OpenOnly = IsDlgButtonChecked(IDC_FS_OPEN) != 0;
    f.ClosedOnly = IsDlgButtonChecked(IDC_FS_CLOSED) != 0;
    f.LastTwoThousandOnly = IsDlgButtonChecked(IDC_FS_LAST2000) != 0;
    return f;
}

void CFindSales::OnSearch() {
    const CSaleSearchFields fields = ReadFields();
    // The dates box is not among the fields; it reaches the search through Test.DatesOn, which
    // must be set before SearchSales runs.
    SearchDatesOn = IsDlgButtonChecked(IDC_FS_DATES_ON) ? 1 : 0;
    OpenOnly = fields.OpenOnly;
    ClosedOnly = fields.ClosedOnly;
    LastTwoThousandOnly = fields.LastTwoThousandOnly;
    CProductFilter criteria;
    BuildSaleCriteria(fields, criteria);
    Test.DatesOn = SearchDatesOn != 0;
    // The scan leaves the rows alone when "Invoices" will not open.
    bool emptied = false;
    const CSaleScan scan = SearchSales(criteria, Test, [&](const CSale& sale) {
        // The old rows go just before the first match is added, so three matches mean one clearing
        // and three inserts. Matches are appended, keeping the order of the scan.
        if (!emptied) List.DeleteAllItems();
        emptied = true;
        AddRow(SaleRowCells(sale, true, Test), false);
    });
    // A scan that opened but matched nothing never ran the callback, so the old rows are cleared
    // here.
    if (scan.Opened && !emptied) List.DeleteAllItems();
    // The marker is an ordinary row, so code that walks the list meets it too.
    if (scan.Full) List.InsertItem(List.GetItemCount(), kListFullItem);
}

// Empties the four text boxes and the combo selections. The margin, dates and check boxes keep
// their state, and the listed rows stay until the next search.
void CFindSales::OnClearSearch() {
    for (int id : {IDC_FS_ADDRESS, IDC_FS_DESC, IDC_FS_ITEM, IDC_FS_RECORD}) SetDlgItemText(id, "");
    for (int id : kComboIds) static_cast<CComboBox*>(GetDlgItem(id))->SetCurSel(-1);
}

// Prints what is on screen: the cells are read back from the list and not from the stored sales,
// so the report matches the rows shown even if a sale has changed since the search.
void CFindSales::OnPrintList() {
    const int rows = List.GetItemCount();
    if (rows == 0) {
        AfxMessageBox("There are no Sales listed to print.");
        return;
    }
    std::vector<CSalesListRow> listed(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kSalesListColumns; ++c) listed[static_cast<size_t>(r)][c] = List.GetItemText(r, c);
    ShowSummaryLarge(SalesListTitle(CDateTime::Now()), SalesListReport(listed), kPrintLayoutSlot);
}

// Every listed sale counts, each read once by its number.
void CFindSales::OnSalesTotal() {
    std::vector<int32_t> numbers;
    for (int r = 0; r < List.GetItemCount(); ++r) numbers.push_back(ListedInvoice(List.GetItemText(r, 0)));
    const CSalesTotals sums = SumListedSales(numbers);
    CSalesTotalsFigures figures;
    figures.Count = sums.Count;
    // The subtotal includes the untaxed part, so the taxed part is the remainder: 100.00 with
    // 30.00 untaxed gives 70.00.
    figures.SubtotalTaxed = sums.Subtotal - sums.Untaxed;
    figures.SubtotalUntaxed = sums.Untaxed;
    figures.Tax1 = sums.Tax1;
    figures.Tax2 = sums.Tax2;
    figures.Tax3 = sums.Tax3;
    figures.Handling = sums.Handling;
    figures.Total = sums.Total;
    figures.Gross = sums.Gross;
    figures.Cost = sums.Cost;
    ShowSalesTotals(figures, "Sales Totals");
}

// Loads the number in SelectedInvoice and does not look at the highlighted row, so a handler that
// means another sale must set it first. A sale that cannot be loaded gives a beep and leaves the
// window open.
void CFindSales::OnViewSale() {
    if (LoadSale(SelectedInvoice)) {
        EndDialog(IDOK);
        return;
    }
    SoundBeep(100, 100);
}

// The "!!! List is full" row names no sale: it counts as no row selected.
int32_t CFindSales::ClickedInvoice() {
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    const int32_t n = row < 0 ? -1 : ListedInvoice(List.GetItemText(row, 0));
    // Only a negative number means that no sale was picked; the callers use the same test and stay
    // silent, since the message is shown here.
    if (n < 0) AfxMessageBox(kClickARecord);
    return n;
}

void CFindSales::OnListClick(NMHDR*, LRESULT*) {
    const int32_t n = ClickedInvoice();
    // A click that hits no sale keeps the earlier choice.
    if (n >= 0) SelectedInvoice = n;
}

void CFindSales::OnListDoubleClick(NMHDR*, LRESULT*) {
    const int32_t n = ClickedInvoice();
    if (n < 0) return;
    SelectedInvoice = n;
    OnViewSale();
}

// Find mode has no File menu. What opens a window that is not in the program yet is greyed:
// the sales import, which nothing here reads back, and the receivables windows until they are.
void CFindSales::SetUpMenuAndButtons() {
    if (CMenu* menu = GetMenu()) {
        if (FindMode) {
            // Position 0 is the leftmost menu. Deleting it does not repaint the bar, so
            // DrawMenuBar has to follow.
            menu->DeleteMenu(0, MF_BYPOSITION);
            DrawMenuBar();
        } else {
            menu->EnableMenuItem(ID_FS_IMPORT, MF_BYCOMMAND | MF_GRAYED);
        }
    }
}

// The result is dereferenced unchecked, so id must name a combo box of this dialog.
CComboBox& CFindSales::Combo(int id) { return *static_cast<CComboBox*>(GetDlgItem(id)); }
// These combos are filled on focus and not in OnInitDialog, so a change to a store list can show
// on the next visit. Cashier and staff draw on the same source, TCDB.
void CFindSales::OnCategoryFocus() { CatList.FillCBox(Combo(IDC_FS_CATEGORY)); }
void CFindSales::OnSupplierFocus() { VendorList.FillCBox(Combo(IDC_FS_SUPPLIER)); }
void CFindSales::OnDepartmentFocus() { DeptList.FillCBox(Combo(IDC_FS_DEPT)); }
void CFindSales::OnCashierFocus() { TCDB.FillCBox(Combo(IDC_FS_CASHIER)); }
void CFindSales::OnStaffFocus() { TCDB.FillCBox(Combo(IDC_FS_STAFF)); }

void CFindSales::OnPayTypeFocus() { FillPayTypeCombo(Combo(IDC_FS_PAYTYPE)); }

void CFindSales::OnTypeDropDown() {
    CComboBox& box = Combo(IDC_FS_TYPE);
    // Without the reset a second drop-down would list twelve names instead of six. It also drops
    // the earlier selection.
    box.ResetContent();
    for (int t = 0; t < kTypeNames; ++t) box.AddString(FieldText(Head.PriceLevelNames[t]));
}

// Widths pass through StoredColumnWidth before they are kept, and OnInitDialog uses the kept
// values the next time the window opens.
void CFindSales::StoreWidths() {
    for (int c = 0; c < kSalesListColumns; ++c) GlobalSettings.SalesSearchWidths[c] = StoredColumnWidth(List.GetColumnWidth(c));
    GlobalSettings.Save();
}

void CFindSales::OnCancel() {
    // The widths are read from the live list, so this comes before the base call ends the dialog.
    StoreWidths();
    CDialog::OnCancel();
}
