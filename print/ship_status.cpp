/*
 * Lists recent sales by ship date and opens or reprints the selected one. RunShipStatus runs the
 * window modally; FillList rebuilds the list through ShipStatusRows when the day or a check box
 * changes. The rows keep no sale object: the buttons read the invoice number back from the first
 * column's text, and PrintShippedSale loads that sale again. The two check boxes are kept outside
 * the window, one in Head and one in LocalSet, and FillList takes them from there.
 */
#include "print/ship_status.h"

#include <cstdio>
#include <cstdlib>

#include "platform/button.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "print/sale_printing.h"
#include "resources/ship_status.h"
#include "store/access_check.h"
#include "store/customer_queries.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "store/sounds.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr uint8_t kListOpenSales = 0x04;  // LocalSet.ListFlags: open sales listed too
constexpr COLORREF kListMint = RGB(235, 255, 245);
constexpr int kTermPaid = 38;
constexpr int kTermTotal = 37;
constexpr int kTermCustomer = 9;
constexpr int kTermShipping = 121;
constexpr int kTermPrintReceipt = 166;
constexpr int kTermPrintPacking = 63;
constexpr int kTermPrintLabel = 135;

struct CColumn {
    int Term;  // 0: the text below
    const char* Text;
    int Width;
    int Format;
};
// The order must match CShipStatusRow::Texts as RowOf fills it, because FillList puts Texts[n]
// into column n.
const CColumn kColumns[] = {
    {0, "#", 50, LVCFMT_LEFT},           {kTermPaid, "", 33, LVCFMT_LEFT},     {kTermTotal, "", 53, LVCFMT_RIGHT},
    {0, "Ship Date", 70, LVCFMT_LEFT},   {kTermCustomer, "", 120, LVCFMT_LEFT}, {kTermShipping, "", 120, LVCFMT_LEFT},
};

bool ListsOpenSales() { return LocalSet.ListFlags & kListOpenSales; }

// The number is padded to five digits, so invoice 42 shows as "00042"; atoi reads that back as
// decimal 42 when a button needs the invoice.
CShipStatusRow RowOf(const CSaleRecord& sale) {
    CShipStatusRow row;
    char number[16];
    std::snprintf(number, sizeof number, "%05i", sale.InvoiceNumber);
    row.Texts[0] = number;
    row.Texts[1] = sale.Paid ? "Yes" : "No";
    row.Texts[2] = FormatNumber(sale.Total);
    row.Texts[3] = FormatDateTime(sale.ShipDate, 0);
    row.Texts[4] = CustomerInfoLine(sale.Customer);
    row.Texts[5] = CustomerInfoLine(sale.ShipTo);
    return row;
}

}  // namespace

bool ShipStatusRows(const CDateTime& day, bool withAddressOnly, bool openSales, std::vector<CShipStatusRow>& rows) {
    std::unique_ptr<CProgress> progress = NewProgress();
    CFile invoices;
    int32_t count = 0;
    // This return comes before rows is cleared, which lets a caller keep its old rows on failure.
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;
    rows.clear();
    // With 5000 invoices stored the scan starts at index 2000; with 1200 it starts at 0, as the
    // subtraction would go negative.
    const int32_t start = count > kShipStatusInvoices ? count - kShipStatusInvoices : 0;
    progress->Start(count - start, 0, "");
    // The time of day is dropped: with 14:30 passed in, a sale with a ship date of 09:00 the same
    // day still passes.
    const double from = day.DateOnly().Value;
    // The header alone: the message and notes of the side files are not shown here.
    CSaleRecord sale;
    for (int32_t i = start; i < count; ++i) {
        progress->SetPos(i - start, 0);
        if (!sale.ReadBareHeaderAt(invoices, count, i)) continue;
        if (withAddressOnly && sale.Customer == 0 && sale.ShipTo == 0) continue;
        if (!openSales && !sale.Paid) continue;
        // Validity is tested first, so a sale with no usable ship date is dropped before its value
        // is compared.
        if (!sale.ShipDate.IsValid() || sale.ShipDate.Value < from) continue;
        rows.push_back(RowOf(sale));
    }
    return true;
}

// The sale is read before a printer is selected, so the early return has nothing to restore. From
// SelectPrinter on there is no return: a refused right, a missing printer DC and a sale without
// items all run down to RestoreDefaultPrinter.
void PrintShippedSale(int32_t invoice, int slot) {
    const CSalePrinting& printing = SalePrinting();
    std::unique_ptr<CSaleRecord> sale = printing.NewSale ? printing.NewSale() : nullptr;
    if (!sale || !sale->ReadInvoice(invoice)) return;
    LocalSet.SelectPrinter(static_cast<uint16_t>(slot));
    if (printing.HasItemsToPrint(*sale)) {
        CKeepSecurity keep;
        // The order of the tests matters: slot 2 and sales that are not open never reach
        // AccessRefused.
        if (slot > 1 || !sale->IsOpen() || !AccessRefused(kRightPrintOpenSales)) {
            if (HDC dc = DefaultPrinterDC()) {
                // A reprint must not open the drawer the last finish left pending.
                PrintContext.DrawerPending = 0;
                PrintContext.Dc.Attach(dc);
                printing.PrintReceipt(*sale);
                // The handle is taken out of PrintContext before it is deleted, so the shared
                // context does not keep a dead DC.
                PrintContext.Dc.Detach();
                DeletePrinterDC(dc);
            }
        }
    } else if (slot <= 1) {
        AfxMessageBox("nothing to print?", MB_OK);
    }
    LocalSet.RestoreDefaultPrinter();
}

BEGIN_MESSAGE_MAP(CShipStatus, CDialog)
    ON_BN_CLICKED(IDC_SS_OPEN, OnOpen)
    ON_BN_CLICKED(IDC_SS_PRINT_RECEIPT, OnPrintReceipt)
    ON_BN_CLICKED(IDC_SS_PRINT_PACKING, OnPrintPacking)
    ON_BN_CLICKED(IDC_SS_PRINT_LABEL, OnPrintLabel)
    ON_BN_CLICKED(IDC_SS_WITH_ADDRESS, OnWithAddressOnly)
    ON_BN_CLICKED(IDC_SS_OPEN_SALES, OnShowOpenSales)
    ON_NOTIFY(MCN_SELCHANGE, IDC_SS_CALENDAR, OnDateChange)
    ON_NOTIFY(NM_CLICK, IDC_SS_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_SS_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CShipStatus::CShipStatus(CWnd* parent) : CDialog(IDD_SHIP_STATUS, parent) {}

BOOL CShipStatus::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_SS_LIST, this);
    Calendar.SubclassDlgItem(IDC_SS_CALENDAR, this);
    int n = 0;
    for (const CColumn& c : kColumns)
        List.InsertColumn(n++, c.Term ? TermTable.Term(c.Term) : c.Text, c.Format, c.Width);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    List.SetBkColor(kListMint);
    List.SetTextBkColor(kListMint);
    Calendar.SetCurSel(CDateTime::Now());
    SetDlgItemText(IDC_SS_PRINT_RECEIPT, TermTable.Term(kTermPrintReceipt));
    SetDlgItemText(IDC_SS_PRINT_PACKING, TermTable.Term(kTermPrintPacking));
    SetDlgItemText(IDC_SS_PRINT_LABEL, TermTable.Term(kTermPrintLabel));
    CheckDlgButton(IDC_SS_WITH_ADDRESS, Head.ShipStatusWithAddressOnly ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SS_OPEN_SALES, ListsOpenSales() ? BST_CHECKED : BST_UNCHECKED);
    ChosenInvoice = -1;
    // Comes last because it reads the calendar's day and writes to the list columns set up above.
    FillList();
    return TRUE;
}

void CShipStatus::FillList() {
    CWaitCursor wait;
    CDateTime day;
    if (!Calendar.GetCurSel(day)) day = CDateTime::Now();
    std::vector<CShipStatusRow> rows;
    // When the invoices cannot be opened the list keeps its former rows, since they are deleted
    // after this test.
    if (!ShipStatusRows(day, Head.ShipStatusWithAddressOnly, ListsOpenSales(), rows)) return;
    List.DeleteAllItems();
    for (const CShipStatusRow& row : rows) {
        const int at = List.InsertItem(List.GetItemCount(), row.Texts[0]);
        for (int column = 1; column < 6; ++column) List.SetItemText(at, column, row.Texts[column]);
    }
}

int CShipStatus::SelectedRow() const { return List.GetNextItem(-1, LVNI_SELECTED); }

void CShipStatus::EnableActions(bool enable) {
    for (int id : {IDC_SS_OPEN, IDC_SS_PRINT_RECEIPT, IDC_SS_PRINT_LABEL, IDC_SS_PRINT_PACKING})
        GetDlgItem(id)->EnableWindow(enable);
}

void CShipStatus::OnOpen() {
    const int row = SelectedRow();
    if (row < 0) {
        SoundBeep(100, 200);
        return;
    }
    ChosenInvoice = std::atoi(List.GetItemText(row, 0).c_str());
    EndDialog(IDOK);
}

void CShipStatus::PrintSelected(int slot) {
    const int row = SelectedRow();
    if (row < 0) {
        SoundBeep(100, 200);
        return;
    }
    PrintShippedSale(std::atoi(List.GetItemText(row, 0).c_str()), slot);
}

void CShipStatus::OnPrintReceipt() { PrintSelected(0); }
void CShipStatus::OnPrintPacking() { PrintSelected(1); }
void CShipStatus::OnPrintLabel() { PrintSelected(2); }

void CShipStatus::OnDateChange(NMHDR*, LRESULT* result) {
    // The refilled list has no selection, so the buttons stay off until OnListClick finds a
    // selected row.
    EnableActions(false);
    FillList();
    if (result) *result = 0;
}

void CShipStatus::OnListClick(NMHDR*, LRESULT* result) {
    // A click can also land below the last row, hence the test of the selection.
    if (SelectedRow() >= 0) EnableActions(true);
    if (result) *result = 0;
}

void CShipStatus::OnListDoubleClick(NMHDR*, LRESULT* result) {
    if (SelectedRow() >= 0) OnOpen();
    if (result) *result = 0;
}

void CShipStatus::OnWithAddressOnly() {
    const bool on = IsDlgButtonChecked(IDC_SS_WITH_ADDRESS) == BST_CHECKED;
    (void)ChangeHead([on](CHead& head) { head.ShipStatusWithAddressOnly = on ? 1 : 0; });
    // FillList reads Head and not the check box, so the change to Head has to come first.
    FillList();
}

// Just bit 0x04 changes: flags 0x07 become 0x03 when the box is cleared, and the other list flags
// survive.
void CShipStatus::OnShowOpenSales() {
    if (IsDlgButtonChecked(IDC_SS_OPEN_SALES) == BST_CHECKED)
        LocalSet.ListFlags |= kListOpenSales;
    else
        LocalSet.ListFlags &= static_cast<uint8_t>(~kListOpenSales);
    LocalSet.Save();
    FillList();
}

// invoice is left as it was unless the window ends with IDOK.
bool RunShipStatus(int32_t& invoice) {
    CShipStatus window;
    if (window.DoModal() != IDOK) return false;
    invoice = window.ChosenInvoice;
    return true;
}
