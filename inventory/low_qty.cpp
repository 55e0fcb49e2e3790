/*
 * Finds products whose stock has fallen under the ticked rules, fills a list with them and prints
 * that list. A search takes the rules from the controls, sums the sales per product index position
 * and hands both to FindLowStock, whose rows become list texts. Printing reads those texts back
 * rather than searching again, so the paper matches the last search. The window lives on the heap
 * and is reached through LowStockWindow, which keeps it to one at a time; it deletes itself when
 * it is destroyed.
 */
#include "inventory/low_qty.h"

#include <algorithm>
#include <cmath>

#include "inventory/purchase_order.h"
#include "platform/text.h"
#include "resources/icons.h"
#include "resources/low_qty.h"
#include "store/products.h"
#include "store/scans.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

CWnd* LowStockWindow = nullptr;

namespace {

constexpr int kTermStock = 20;
constexpr int kTermDescription = 22;
constexpr int kTermSold = 59;
constexpr int kTermItem = 70;
constexpr int kTermOrderPoint = 91;
constexpr int kTermOrder = 92;
constexpr int kFormatLongDate = 2;
constexpr const char* kSuggest = "Suggest";
// Ties together the headings, the cells OnSearch fills and the seven texts per row that
// InventoryReportPrint takes; a new column has to be added in all of them, in the same order.
constexpr int kColumns = 7;
constexpr int kButtonIcon = 16;

std::string Term(int n) { return TermTable.Term(n); }

}  // namespace

// CDateTime values count days, so the difference goes to seconds, where half a second hides the
// error of the fraction before the part day is cut off. Day 1 at 0:00 to day 30 at 23:59:59 is
// 2591999 seconds, 29 whole days, plus 1 gives 30. Equal dates give 1, and a to one day before
// from gives 0.
int SalesPeriodDays(const CDateTime& from, const CDateTime& to) {
    double seconds = (to.Value - from.Value) * 86400.0;
    seconds += seconds < 0 ? -0.5 : 0.5;
    return static_cast<int>(std::trunc(seconds / 86400.0)) + 1;
}

std::vector<CLowQtyRow> FindLowStock(const CLowQtyRules& rules, const std::vector<float>& sold, int periodDays,
                                     bool& full) {
    // Cleared before the early return, so a caller's old value does not survive a search with no
    // rule ticked.
    full = false;
    std::vector<CLowQtyRow> rows;
    if (!rules.BelowQty && !rules.BelowOrderPoint && !rules.BelowDays) return rows;
    // SalesPeriodDays can return 0 when the dates are reversed; 1 keeps the division below
    // defined.
    const double days = periodDays != 0 ? periodDays : 1;
    // One pass over the stored records after a refresh of the index: a product another
    // register moved into a position is read whole, never half from the index.
    (void)ScanProducts(0, [&](int position, const CProduct& p) {
        if (p.Options & kProductDiscontinued) return true;
        // The sold quantities were sized before this scan, so a product at a later position has
        // none and counts as unsold.
        const float quantity = static_cast<size_t>(position) < sold.size() ? sold[static_cast<size_t>(position)] : 0;
        // Expected sales over the wanted days: 60 sold in 30 days with Days at 14 needs 28. A
        // stock of 10 is then listed with 18 suggested.
        const double needed = quantity / days * rules.Days;
        // The comparisons are strict: with Qty at 1, a stock of 0 is listed and a stock of 1 is
        // not.
        const bool listed = (rules.BelowQty && p.Stock < rules.Qty) || (rules.BelowOrderPoint && p.Stock < p.OrderPoint) ||
                            (rules.BelowDays && p.Stock < needed);
        if (!listed) return true;
        // Tested after the match, so exactly 1000 matching products leave full false and the next
        // match sets it.
        if (static_cast<int>(rows.size()) >= kLowQtyRowLimit) {
            full = true;
            return false;
        }
        // Suggest comes from the days estimate whichever rule listed the product, and stays at 0
        // where the stock already covers it. The values stand in the order of CLowQtyRow's fields.
        rows.push_back({FieldText(p.ItemNumber), FieldText(p.Description), p.Stock, p.OrderPoint, quantity,
                        static_cast<float>(std::max(0.0, needed - p.Stock)), p.OrderQty});
        return true;
    });
    return rows;
}

CReportFields InventoryReportPrint(const std::vector<std::array<std::string, 7>>& rows) {
    CReportFields print;
    // The store's heading line is not kept by this build: it prints empty.
    print.Title = "\nInventory Report\n\n" + FormatDateTime(CDateTime::Now(), kFormatLongDate) + "\n\n";
    print.Header = Term(kTermItem) + "\t" + Term(kTermDescription) + "\t" + Term(kTermStock) + "\t" +
                   Term(kTermOrderPoint) + "\t" + Term(kTermSold) + "\t" + kSuggest + "\t" + Term(kTermOrder) + "\n";
    for (const auto& row : rows) {
        for (int c = 0; c < kColumns; ++c) {
            // Each cut is one less than the column's width below (14, 24 and 8), so a long text
            // does not fill its column to the edge.
            const size_t cut = c == 0 ? 13 : c == 1 ? 23 : 7;
            print.Body += row[static_cast<size_t>(c)].substr(0, cut);
            print.Body += c + 1 < kColumns ? "\t" : "\n";
        }
    }
    // The list uses the first seven entries; the others fill up the report's fixed number of
    // columns.
    const uint8_t widths[kReportColumns] = {14, 24, 8, 8, 8, 8, 8, 8, 8, 8};
    const uint8_t aligns[kReportColumns] = {0, 0, 2, 2, 2, 2, 2, 0, 2, 2};
    std::copy(std::begin(widths), std::end(widths), print.Widths);
    std::copy(std::begin(aligns), std::end(aligns), print.Aligns);
    print.Landscape = false;
    return print;
}

BEGIN_MESSAGE_MAP(CLowQty, CDialog)
    ON_BN_CLICKED(IDC_LQ_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_LQ_PRINT, OnPrint)
END_MESSAGE_MAP()

CLowQty::CLowQty(CWnd* parent) : CDialog(IDD_LOW_QTY, parent) {
    // Creating the window here runs OnInitDialog before the constructor returns. That works
    // because the members it subclasses are already built, but an override in a class derived from
    // this one would not be called.
    Create(IDD_LOW_QTY, parent);
    // The flags make the zero position and size ignored; only the stacking order changes, and the
    // call does not activate the window.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CLowQty::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_LQ_LIST, this);
    const struct {
        std::string Heading;
        int Width;
        int Format;
    } columns[kColumns] = {
        {Term(kTermItem), 93, LVCFMT_LEFT},        {Term(kTermDescription), 200, LVCFMT_LEFT},
        {Term(kTermStock), 51, LVCFMT_RIGHT},      {Term(kTermOrderPoint), 51, LVCFMT_RIGHT},
        {Term(kTermSold), 51, LVCFMT_RIGHT},       {kSuggest, 51, LVCFMT_RIGHT},
        {Term(kTermOrder), 51, LVCFMT_RIGHT},
    };
    for (int c = 0; c < kColumns; ++c) List.InsertColumn(c, columns[c].Heading, columns[c].Format, columns[c].Width);
    List.SetExtendedStyle(LVS_EX_GRIDLINES);

    SetDlgItemText(IDC_LQ_BELOW_QTY, "If " + Term(kTermStock) + " is below Qty");
    SetDlgItemText(IDC_LQ_BELOW_POINT, "If " + Term(kTermStock) + " is below " + Term(kTermOrderPoint));
    SetDlgItemText(IDC_LQ_BELOW_DAYS, "If " + Term(kTermStock) + " is below estimated Days of inventory");
    SetDlgItemText(IDC_LQ_QTY, "1");
    SetDlgItemText(IDC_LQ_DAYS, "30");
    GetDlgItem(IDC_LQ_BELOW_POINT)->ShowWindow(SW_SHOW);

    const struct {
        CButtonST* Button;
        int Id;
        UINT Icon;
    } buttons[] = {{&SearchButton, IDC_LQ_SEARCH, IDI_SEARCH},
                   {&PrintButton, IDC_LQ_PRINT, IDI_PRINT_LIST},
                   {&DoneButton, static_cast<int>(IDOK), IDI_CANCEL}};
    for (const auto& b : buttons) {
        // The members are tied to existing controls, so this has to follow the base set-up. The
        // Done button carries IDOK and so reaches OnOK without an entry in the message map.
        b.Button->SubclassDlgItem(b.Id, this);
        b.Button->SetIcon(b.Icon, kButtonIcon, kButtonIcon);
        b.Button->SetAlign(CButtonST::ST_ALIGN_HORIZ);
    }
    return TRUE;
}

void CLowQty::OnSearch() {
    CLowQtyRules rules;
    rules.Qty = ParseNumber(GetDlgItemText(IDC_LQ_QTY));
    rules.Days = static_cast<int>(ParseNumber(GetDlgItemText(IDC_LQ_DAYS)));
    rules.BelowQty = IsDlgButtonChecked(IDC_LQ_BELOW_QTY) == BST_CHECKED;
    rules.BelowOrderPoint = IsDlgButtonChecked(IDC_LQ_BELOW_POINT) == BST_CHECKED;
    rules.BelowDays = IsDlgButtonChecked(IDC_LQ_BELOW_DAYS) == BST_CHECKED;
    const CDateTime from = FirstSalesDate();
    const CDateTime to = LastSalesDate();

    List.DeleteAllItems();
    size_t count = 0;
    {
        // The lock covers just the reading of the count and is released before the scans begin.
        std::lock_guard lock(ProductIndexMutex());
        count = ProductIndex.Count;
    }
    std::vector<float> sold(count, 0);
    ScanQuantitiesSold(from, to, sold);
    bool full = false;
    const std::vector<CLowQtyRow> rows = FindLowStock(rules, sold, SalesPeriodDays(from, to), full);
    // The list is drawn once when all rows are in.
    List.SetRedraw(FALSE);
    for (const CLowQtyRow& row : rows) {
        const int at = List.InsertItem(List.GetItemCount(), row.Item);
        List.SetItemText(at, 1, row.Description);
        List.SetItemText(at, 2, FormatQty(row.Stock));
        List.SetItemText(at, 3, FormatQty(row.OrderPoint));
        List.SetItemText(at, 4, FormatQty(row.Sold));
        List.SetItemText(at, 5, FormatQty(row.Suggest));
        List.SetItemText(at, 6, FormatQty(row.Order));
    }
    // The notice is an ordinary last row, so OnPrint puts it on the report as well.
    if (full) {
        const int at = List.InsertItem(List.GetItemCount(), kLowQtyFullItem);
        List.SetItemText(at, 1, kLowQtyFullText);
    }
    List.SetRedraw(TRUE);
}

void CLowQty::OnPrint() {
    std::vector<std::array<std::string, 7>> rows;
    for (int r = 0; r < List.GetItemCount(); ++r) {
        std::array<std::string, 7> row;
        for (int c = 0; c < kColumns; ++c) row[static_cast<size_t>(c)] = List.GetItemText(r, c);
        rows.push_back(std::move(row));
    }
    PrintFields(InventoryReportPrint(rows));
}

// A modeless dialog has to be destroyed: the usual OnOK and OnCancel would merely end it, leaving
// a hidden window and a set LowStockWindow.
void CLowQty::OnOK() { DestroyWindow(); }
void CLowQty::OnCancel() { DestroyWindow(); }

// However the window goes (Done, Escape, the program's exit), the pointer goes with it.
void CLowQty::PostNcDestroy() {
    // The object is freed here, so nothing may use it afterwards and it has to be made with new.
    // The test leaves the pointer alone if it belongs to another window.
    if (LowStockWindow == this) LowStockWindow = nullptr;
    delete this;
}

// While a window is open it is returned as it is, and parent is then not used.
CWnd* CreateLowStockWindow(CWnd* parent) {
    if (!LowStockWindow) LowStockWindow = new CLowQty(parent);
    return LowStockWindow;
}
