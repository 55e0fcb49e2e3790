/*
 * Runs three dialogs that list stored sales and let the user pick one. Each sets up its list
 * control as it opens, then gives a scan a callback that turns a matching sale into a row of
 * cells. The first cell carries the invoice number, and a pick reads it back from that text, so no
 * separate table of rows is kept. The open-sales dialog reads the picked sale into the caller's
 * TargetSale; the other two only leave its number in ChosenInvoice.
 */
#include "sale/sale_finders.h"

#include <algorithm>
#include <string>

#include "platform/combobox.h"
#include "platform/text.h"
#include "resources/icons.h"
#include "resources/sale_finders.h"
#include "resources/touch_pictures.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/scans.h"
#include "store/sounds.h"
#include "terms/termtable.h"

namespace {

constexpr int kPriceLevels = 8;
constexpr int kOpenListPoints = 12, kMiniListPoints = 14;
constexpr COLORREF kMiniBackground = RGB(235, 255, 255);
constexpr COLORREF kItemBackground = RGB(245, 255, 255);
constexpr const char* kClickARecord = "Click on a Record# to view that sale.";

// One list column; a nonzero Term takes the heading from TermTable, so headings follow the term
// table instead of being fixed here.
struct CColumn {
    int Term;  // 0: the heading below
    const char* Heading;
    int Format;
    int Width;
};

// The order must match the cells of OpenSaleRowCells, and the record number must stay first
// because RowNumber reads column 0.
const CColumn kOpenColumns[kOpenSalesColumns] = {
    {52, "", LVCFMT_LEFT, 72},  {37, "", LVCFMT_RIGHT, 80}, {50, "", LVCFMT_LEFT, 70}, {8, "", LVCFMT_LEFT, 120},
    {12, "", LVCFMT_LEFT, 120}, {30, "", LVCFMT_LEFT, 70},  {9, "", LVCFMT_LEFT, 150}, {126, "", LVCFMT_LEFT, 62}};
const CColumn kItemColumns[kItemSaleColumns] = {
    {52, "", LVCFMT_LEFT, 50}, {21, "", LVCFMT_RIGHT, 50}, {26, "", LVCFMT_RIGHT, 55}, {9, "", LVCFMT_LEFT, 210}};

template <size_t N>
void InsertColumns(CListCtrl& list, const CColumn (&columns)[N]) {
    for (size_t c = 0; c < N; ++c)
        list.InsertColumn(static_cast<int>(c), columns[c].Term ? TermTable.Term(columns[c].Term) : columns[c].Heading,
                          columns[c].Format, columns[c].Width);
}

// The first cell creates the row and the rest become its subitems. InsertItem returns the row's
// real index, which the later cells must use; when it fails with -1 the row is left out. Empty
// cells are skipped because a new row is already blank there.
template <class Row>
void AddRow(CListCtrl& list, int at, const Row& row) {
    const int item = list.InsertItem(at, row[0]);
    if (item < 0) return;
    for (size_t c = 1; c < row.size(); ++c)
        if (!row[c].empty()) list.SetItemText(item, static_cast<int>(c), row[c]);
}

// CreatePointFont counts in tenths of a point, so 12 points is passed as 120. Without a configured
// screen font Arial is used.
void MakeListFont(CFont& font, int points) {
    const std::string face = FieldText(LocalSet.ScreenFont);
    font.CreatePointFont(points * 10, face.empty() ? "Arial" : face);
}

// The invoice number of a list row, parsed from its first cell; -1 for no row, which is what
// GetNextItem gives when nothing is selected.
int32_t RowNumber(const CListCtrl& list, int row) {
    if (row < 0) return -1;
    return ListedInvoice(list.GetItemText(row, 0));
}

}  // namespace

// Find Open Sales ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFindOpenSales, CDialog)
    ON_BN_CLICKED(IDC_FO_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_FO_TODAY, OnTodaysSales)
    ON_BN_CLICKED(IDC_FO_CLEAR, OnClear)
    ON_NOTIFY(NM_CLICK, IDC_FO_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_FO_LIST, OnListClick)
    ON_CBN_SETFOCUS(IDC_FO_CASHIER, OnCashierFocus)
    ON_CBN_SETFOCUS(IDC_FO_STAFF, OnStaffFocus)
    ON_CBN_SETFOCUS(IDC_FO_TYPE, OnTypeFocus)
END_MESSAGE_MAP()

CFindOpenSales::CFindOpenSales(CWnd* parent) : CDialog(IDD_FIND_OPEN_SALES, parent) {
    // OnSearch passes all 64 slots to the scan, filled or not, so unused ones need a value that is
    // no invoice number.
    std::fill(std::begin(ExcludedInvoices), std::end(ExcludedInvoices), -1);
}

BOOL CFindOpenSales::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_FO_LIST, this);
    InsertColumns(List, kOpenColumns);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    MakeListFont(ListFont, kOpenListPoints);
    List.SetFont(&ListFont);
    SetDlgItemText(IDC_FO_STAFF_LABEL, TermTable.Term(12));
    // The period must be set before OnSearch, which copies Start and End into the search fields.
    Start = FirstSalesDate();
    End = LastSalesDate();
    OnSearch();
    return TRUE;
}

void CFindOpenSales::OnSearch() {
    CSaleSearchFields fields;
    fields.Cashier = ComboText(this, IDC_FO_CASHIER);
    fields.Staff = ComboText(this, IDC_FO_STAFF);
    // GetCurSel gives -1 when no type is chosen; otherwise the row number is the price level, in
    // the order OnTypeFocus adds them.
    fields.SaleType = static_cast<const CComboBox*>(GetDlgItem(IDC_FO_TYPE))->GetCurSel();
    fields.Record = GetDlgItemText(IDC_FO_RECORD);
    fields.Start = Start;
    fields.End = End;
    CProductFilter criteria;
    BuildSaleCriteria(fields, criteria);
    Test.DatesOn = true;
    const std::vector<int32_t> excluded(std::begin(ExcludedInvoices), std::end(ExcludedInvoices));
    bool emptied = false;
    // The old rows go only when the first match arrives. Each match is inserted at row 0, so sales
    // found in the order A, B, C are shown as C, B, A.
    const CSaleScan scan = ScanOpenSales(criteria, Test, excluded, [&](const CSale& sale) {
        if (!emptied) List.DeleteAllItems();
        emptied = true;
        AddRow(List, 0, OpenSaleRowCells(sale, Test));
    });
    // A scan that ran without a match still empties the list; one that could not open its file
    // leaves the earlier rows standing.
    if (scan.Opened && !emptied) List.DeleteAllItems();
}

// Start is derived from End rather than from a second clock reading, so midnight passing between
// the two cannot put them on different days. The period stays in force for later searches.
void CFindOpenSales::OnTodaysSales() {
    End = CDateTime::Now();
    Start = End.DateOnly();
    OnSearch();
}

// Resets only the entry fields: the period and the rows shown stay as they are until the next
// search.
void CFindOpenSales::OnClear() {
    for (int id : {IDC_FO_CASHIER, IDC_FO_STAFF, IDC_FO_TYPE}) static_cast<CComboBox*>(GetDlgItem(id))->SetCurSel(-1);
    SetDlgItemText(IDC_FO_RECORD, "");
}

void CFindOpenSales::OnListClick(NMHDR*, LRESULT*) {
    const int32_t n = RowNumber(List, List.GetNextItem(-1, LVNI_SELECTED));
    if (n < 0) {
        AfxMessageBox(kClickARecord);
        return;
    }
    int32_t count = 0;
    ReadInvoiceCount(count);
    // Invoice numbers run from 0, so with a count of 500 the last one accepted is 499. TargetSale
    // is tested before it is read into, and on any failure the dialog beeps and stays open for
    // another pick.
    if (n >= count || !TargetSale || !TargetSale->ReadInvoice(n)) {
        SoundBeep(100, 100);
        return;
    }
    ListFont.DeleteObject();
    EndDialog(IDOK);
}

void CFindOpenSales::OnCancel() {
    ListFont.DeleteObject();
    CDialog::OnCancel();
}

void CFindOpenSales::OnCashierFocus() { TCDB.FillCBox(*static_cast<CComboBox*>(GetDlgItem(IDC_FO_CASHIER))); }
void CFindOpenSales::OnStaffFocus() { TCDB.FillCBox(*static_cast<CComboBox*>(GetDlgItem(IDC_FO_STAFF))); }

void CFindOpenSales::OnTypeFocus() {
    auto& box = *static_cast<CComboBox*>(GetDlgItem(IDC_FO_TYPE));
    // Emptied first, or every focus would add the names again.
    box.ResetContent();
    for (int t = 0; t < kPriceLevels; ++t) box.AddString(FieldText(Head.PriceLevelNames[t]));
}

// Select Sale --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGetSaleMini, CDialog)
    ON_NOTIFY(NM_DBLCLK, IDC_SM_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CGetSaleMini::CGetSaleMini(CWnd* parent) : CDialog(IDD_SELECT_SALE, parent) {}

BOOL CGetSaleMini::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(25) + " " + TermTable.Term(133));
    MakePictureButton(Ok, IDOK, this, IDI_OK);
    MakePictureButton(Cancel, IDCANCEL, this, IDI_CANCEL);
    List.SubclassDlgItem(IDC_SM_LIST, this);
    const std::string titles[kMiniSaleColumns] = {"#",
                                                  TermTable.Term(38),
                                                  TermTable.Term(37),
                                                  TermTable.Term(9),
                                                  TermTable.Term(56) + " - " + TermTable.Term(12),
                                                  TermTable.Term(57)};
    const int formats[kMiniSaleColumns] = {LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_RIGHT};
    // Titles, formats and the configured widths are matched by index, so all three must keep the
    // same column order as MiniSaleRowCells.
    for (int c = 0; c < kMiniSaleColumns; ++c) List.InsertColumn(c, titles[c], formats[c], GlobalSettings.MiniSaleListWidths[c]);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    List.SetBkColor(kMiniBackground);
    List.SetTextBkColor(kMiniBackground);
    MakeListFont(ListFont, kMiniListPoints);
    List.SetFont(&ListFont);
    FillList();
    // Until a row is taken the result is -1, also when the same dialog object is shown a second
    // time.
    ChosenInvoice = -1;
    return TRUE;
}

void CGetSaleMini::FillList() {
    CMiniListOptions options;
    options.Flags = LocalSet.ListFlags;
    options.Staff = LocalSet.Salesperson;
    options.Cashier = LocalSet.Cashier;
    options.Today = CDateTime::Now().DateOnly();
    // Read once, so that all rows are worked out against the same moment.
    const CDateTime now = CDateTime::Now();
    bool emptied = false;
    const CSaleScan scan = ScanMiniSales(options, [&](const CSale& sale) {
        if (!emptied) List.DeleteAllItems();
        emptied = true;
        // Appended at the end, so the rows keep the order of the scan.
        AddRow(List, List.GetItemCount(), MiniSaleRowCells(sale, now));
    });
    if (scan.Opened && !emptied) List.DeleteAllItems();
}

// Changes ChosenInvoice only when a row with a valid number is selected; both ways of accepting go
// through here.
bool CGetSaleMini::TakeSelectedRow() {
    const int32_t n = RowNumber(List, List.GetNextItem(-1, LVNI_SELECTED));
    if (n < 0) return false;
    ChosenInvoice = n;
    return true;
}

// With no row selected OK does nothing and the dialog stays open.
void CGetSaleMini::OnOK() {
    if (TakeSelectedRow()) CDialog::OnOK();
}

void CGetSaleMini::OnListDoubleClick(NMHDR*, LRESULT*) {
    if (TakeSelectedRow()) EndDialog(IDOK);
}

// Find Item in Sale --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CListSalesWithItem, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_FI_LIST, OnListClick)
END_MESSAGE_MAP()

CListSalesWithItem::CListSalesWithItem(CWnd* parent) : CDialog(IDD_FIND_ITEM_IN_SALE, parent) {}

BOOL CListSalesWithItem::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(553));
    // ItemProductNumber must be set before DoModal: the label and the scan both use it here.
    SetDlgItemText(IDC_FI_LABEL, ProductDescription(ItemProductNumber));
    List.SubclassDlgItem(IDC_FI_LIST, this);
    InsertColumns(List, kItemColumns);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    List.SetBkColor(kItemBackground);
    List.SetTextBkColor(kItemBackground);
    ChosenInvoice = static_cast<int32_t>(LocalSet.CurrentInvoice);
    FillList();
    return TRUE;
}

// The callback gets a line slot with the sale, so a sale holding the product on two lines can give
// two rows with the same number. The list is filled once, right after its columns are made, and
// needs no emptying.
void CListSalesWithItem::FillList() {
    ScanSalesWithItem(ItemProductNumber,
                      [&](const CSale& sale, int slot) { AddRow(List, List.GetItemCount(), ItemSaleRowCells(sale, slot)); });
}

// Enter keeps the current sale's number.
void CListSalesWithItem::OnOK() { CDialog::OnOK(); }

void CListSalesWithItem::OnListClick(NMHDR*, LRESULT*) {
    const int32_t n = RowNumber(List, List.GetNextItem(-1, LVNI_SELECTED));
    // A click that leaves no row selected is ignored, keeping the number set when the dialog
    // opened.
    if (n < 0) return;
    ChosenInvoice = n;
    EndDialog(IDOK);
}

std::string ComboText(const CWnd* dialog, int id) {
    const auto* box = static_cast<const CComboBox*>(dialog->GetDlgItem(id));
    const int row = box->GetCurSel();
    // GetCurSel gives -1 when nothing is chosen, and that is no row to ask a text for.
    return row < 0 ? std::string() : box->GetLBText(row);
}
