/*
 * Runs the group sales window: it takes a period, up to three filters and the ticked attributes,
 * has BuildGroupSales make the table and copies the rows into the list. The period is held in From
 * and To, set when the window opens and replaced by the date range dialog; filters and ticks stay
 * in their controls and are read when needed. The report is made from the rows in the list, so a
 * table must be built before there is anything to send.
 */
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/text.h"
#include "reports/group_sales.h"
#include "reports/reports.h"
#include "reportview/sales_range.h"
#include "resources/group_sales.h"
#include "store/lists.h"
#include "store/scans.h"
#include "store/vendors.h"
#include "terms/datetext.h"

namespace {

constexpr COLORREF kListColour = RGB(235, 255, 245);
constexpr int kFilterTerms[3] = {58, 45, 87};  // department, category, supplier
constexpr int kFilterLabelIds[3] = {IDC_GS_DEPT_LABEL, IDC_GS_CAT_LABEL, IDC_GS_SUPPLIER_LABEL};
constexpr int kFilterBoxIds[3] = {IDC_GS_DEPT, IDC_GS_CAT, IDC_GS_SUPPLIER};
constexpr int kAttributeTerms[kGroupAttributes] = {71, 72, 73, 74};  // size, color, binding, edition
// In CGroupRow's column order, edition first and size fourth: the reverse of kAttributeTerms,
// which follows the tick boxes from size on.
constexpr int kColumnTerms[kGroupColumns] = {74, 73, 72, 71, 20, 59, 96};
constexpr int kColumnWidths[kGroupColumns] = {70, 70, 70, 70, 40, 40, 50};

void FillNames(CComboBox& box, const CListTable& list) {
    box.ResetContent();
    for (int n = 0; n < list.Count; ++n) box.AddString(FieldText(list.Names[n]));
}

}  // namespace

BEGIN_MESSAGE_MAP(CReportCustom1, CDialog)
    ON_BN_CLICKED(IDC_GS_DATES, OnDates)
    ON_BN_CLICKED(IDC_GS_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_GS_GO, OnGo)
    ON_BN_CLICKED(IDC_GS_SEND_TO, OnSendTo)
END_MESSAGE_MAP()

CReportCustom1::CReportCustom1(CWnd* parent) : CDialog(IDD_REPORT_CUSTOM1, parent) {}

BOOL CReportCustom1::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_GS_LIST, this);
    for (int c = 0; c < kGroupColumns; ++c)
        List.InsertColumn(c, Word(kColumnTerms[c]), c < kGroupAttributes ? LVCFMT_LEFT : LVCFMT_RIGHT, kColumnWidths[c]);
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);

    From = FirstSalesDate();
    To = RecentSalesStartDate();
    ShowPeriod();
    for (int f = 0; f < 3; ++f) SetDlgItemText(kFilterLabelIds[f], Word(kFilterTerms[f]));
    // The tick boxes' ids must run on from IDC_GS_SIZE in attribute order: OnGo reads box k into
    // ticked[k] by the same sum.
    for (int k = 0; k < kGroupAttributes; ++k) SetDlgItemText(IDC_GS_SIZE + k, Word(kAttributeTerms[k]));
    GetDlgItem(IDC_GS_PROGRESS)->ShowWindow(SW_HIDE);

    CListTable list;
    list.Load("Product Dept");
    FillNames(*static_cast<CComboBox*>(GetDlgItem(IDC_GS_DEPT)), list);
    list.Load("Product Cat");
    FillNames(*static_cast<CComboBox*>(GetDlgItem(IDC_GS_CAT)), list);
    LoadVendorList();
    FillNames(*static_cast<CComboBox*>(GetDlgItem(IDC_GS_SUPPLIER)), VendorList);
    return TRUE;
}

void CReportCustom1::ShowPeriod() {
    SetDlgItemText(IDC_GS_PERIOD, FormatDateTime(From, 0) + " - " + FormatDateTime(To, 0));
}

void CReportCustom1::OnDates() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    From = range.Start;
    To = range.End;
    ShowPeriod();
}

void CReportCustom1::OnClear() {
    for (int id : kFilterBoxIds) static_cast<CComboBox*>(GetDlgItem(id))->SetCurSel(-1);
}

CGroupFilters CReportCustom1::Filters() const {
    const auto chosen = [this](int id) {
        const auto* box = static_cast<const CComboBox*>(GetDlgItem(id));
        const int at = box->GetCurSel();
        // With nothing selected the index is negative, and the empty name does not narrow the
        // table; OnClear relies on this.
        return at < 0 ? std::string() : box->GetLBText(at);
    };
    return {chosen(IDC_GS_DEPT), chosen(IDC_GS_CAT), chosen(IDC_GS_SUPPLIER)};
}

std::vector<CGroupRow> CReportCustom1::Rows() const {
    std::vector<CGroupRow> rows(static_cast<size_t>(List.GetItemCount()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kGroupColumns; ++c) rows[r][c] = List.GetItemText(static_cast<int>(r), c);
    return rows;
}

void CReportCustom1::OnGo() {
    std::array<bool, kGroupAttributes> ticked{};
    for (int k = 0; k < kGroupAttributes; ++k) ticked[k] = IsDlgButtonChecked(IDC_GS_SIZE + k) == BST_CHECKED;
    CWnd* label = GetDlgItem(IDC_GS_PROGRESS);
    std::vector<CGroupRow> rows;
    const bool built = BuildGroupSales(From, To, Filters(), ticked, rows, [this, label](const char* name) {
        // The label stays hidden until the first step is named, and is hidden again however the
        // build ends.
        SetDlgItemText(IDC_GS_PROGRESS, name);
        label->ShowWindow(SW_SHOW);
    });
    label->ShowWindow(SW_HIDE);
    // After a failed build the list keeps the table it had; it is emptied only once new rows are
    // ready.
    if (!built) return;
    List.DeleteAllItems();
    for (size_t r = 0; r < rows.size(); ++r) {
        // Inserting sets column 0 only, so the other six cells are filled at the index it returns.
        const int item = List.InsertItem(static_cast<int>(r), rows[r][0]);
        for (int c = 1; c < kGroupColumns; ++c) List.SetItemText(item, c, rows[r][c]);
    }
}

void CReportCustom1::OnSendTo() {
    CReportFields fields = GroupSalesReport(Rows(), Filters());
    ShowReport(fields);
}
