/*
 * Runs the dialog in which the user picks stores, fetches their files and opens reports.
 * StoreChoice is the state the handlers share: it is passed on to the downloads, the inventory and
 * the two report builders, whose text Show hands to the report viewer. Reports read files already
 * on this machine, so new figures appear only after a download.
 */
#include "storereports/store_reports_window.h"

#include "inventory/store_inventory.h"
#include "remote/store_select.h"
#include "remote/transfers.h"
#include "reportview/report_frame.h"
#include "reportview/sales_range.h"
#include "resources/store_select.h"
#include "storereports/store_reports.h"
#include "terms/termtable.h"

namespace {

constexpr COLORREF kListColour = RGB(245, 255, 255);

// The slot tells the viewer which of the two reports it is given.
void Show(const CStoreReport& report, int slot) {
    CReportFields fields;
    fields.Title = report.Title;
    fields.Header = report.Header;
    fields.Body = report.Body;
    fields.AlignLeftUpTo(1);
    fields.Slot = slot;
    ShowReport(fields);
}

}  // namespace

// The menu commands for fetching run the same handlers as the buttons.
BEGIN_MESSAGE_MAP(CStoreReports, CDialog)
    ON_BN_CLICKED(IDC_STR_SALES, ReportSales)
    ON_BN_CLICKED(IDC_STR_SUMMARY, ReportSummary)
    ON_BN_CLICKED(IDC_STR_STORES, OnStores)
    ON_BN_CLICKED(IDC_STR_GET_SALES, OnGetSales)
    ON_BN_CLICKED(IDC_STR_GET_DETAILED, OnGetDetailed)
    ON_BN_CLICKED(IDC_STR_GET_INVENTORY, OnGetInventory)
    ON_BN_CLICKED(IDC_STR_INVENTORY, OnInventory)
    ON_COMMAND(ID_STR_GET_SALES, OnGetSales)
    ON_COMMAND(ID_STR_GET_DETAILED, OnGetDetailed)
    ON_COMMAND(ID_STR_GET_INVENTORY, OnGetInventory)
    ON_COMMAND(ID_STR_NEW_STORES, OnNewStores)
END_MESSAGE_MAP()

CStoreReports::CStoreReports(CWnd* parent) : CDialog(IDD_STORE_REPORTS, parent) {}

BOOL CStoreReports::OnInitDialog() {
    CDialog::OnInitDialog();
    // The choice starts from all stores again each time the dialog opens.
    StoreChoice = "all";
    // The list control has to be attached before columns, colours or rows can be set on it.
    List.SubclassDlgItem(IDC_STR_LIST, this);
    List.InsertColumn(0, TermTable.Term(465), LVCFMT_LEFT, 230);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);
    FillStoreList();
    return TRUE;
}

// Listed numbers without a store name get no row here, though the reports still include them.
void CStoreReports::FillStoreList() {
    List.DeleteAllItems();
    for (const std::string& row : StoreListRows(StoreChoice)) List.InsertItem(List.GetItemCount(), row);
}

void CStoreReports::ReportSales() { Show(BuildStoreSales(StoreChoice), kStoreSalesSlot); }

void CStoreReports::ReportSummary() {
    CSalesRange range;
    // Leaving the period dialog without OK builds no report.
    if (range.DoModal() != IDOK) return;
    Show(BuildSalesSummary(StoreChoice, range.Start, range.End), kSalesSummarySlot);
}

void CStoreReports::OnStores() {
    CStoreSelect select(this);
    StoreChoice = select.Choose();
    // The rows must be rebuilt here, or the list would still show the previous choice.
    FillStoreList();
}

// The downloads log their own failures.
void CStoreReports::OnGetSales() { (void)GetTodaysSales(StoreChoice); }
void CStoreReports::OnGetDetailed() { (void)GetDetailedSales(StoreChoice); }
void CStoreReports::OnGetInventory() { (void)GetInventoryData(StoreChoice); }

void CStoreReports::OnInventory() { RunStoreInventory(StoreChoice); }

void CStoreReports::OnNewStores() { LookForNewStores(); }
