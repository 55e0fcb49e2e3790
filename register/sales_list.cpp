// The sales navigation list (list 2403 with its filter boxes) and the register's next sale.
#include "platform/text.h"
#include "register/sales_list.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "print/pole.h"
#include "register/register_state.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "restaurant/table_layout.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/access_check.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// LocalSet.ListFlags.
constexpr uint8_t kListOnlyTodaysSales = 0x01;
// Each setting is one bit of LocalSet.ListFlags, so the filters combine: 0x14 asks for sales that
// are both unpaid and rung up by the current cashier.
constexpr uint8_t kListOnlySalespersonSales = 0x02;
constexpr uint8_t kListOnlyOpenSales = 0x04;
constexpr uint8_t kListOnlyCashierSales = 0x10;
// Not a filter, though it shares the byte: while this bit is off, RebuildSalesList reads no
// invoices.
constexpr uint8_t kShowNavigateWindow = 0x20;

// The access right asked for before the cashier or staff filter changes; the open-sales filter
// does not ask for it.
constexpr int kRightListFilters = 55;
constexpr int kTermCashier = 8;
constexpr int kTermStaff = 12;
constexpr int kTermSales = 25;
constexpr int kTermItemNumber = 70;
constexpr int kTermOpen = 132;

// Either sign is enough: a nonzero count, or a payment record in one of the slots. Record 0 counts
// as a payment, so an empty slot must hold a negative number.
bool HasPayments(const CSale& sale) {
    if (sale.PaymentCount != 0) return true;
    for (int32_t record : sale.SlotPayment)
        if (record >= 0) return true;
    return false;
}

// A line counts as used when it has an item number or a description, so a line with only typed
// text still keeps the sale from being reused.
bool HasAnyLine(const CSale& sale) {
    for (const CSaleItem& item : sale.Items)
        if (item.ItemNumber[0] != 0 || item.Description[0] != 0) return true;
    return false;
}

// Changes the one bit in memory and leaves the others: turning 0x04 off in 0x05 leaves 0x01.
// Callers must save LocalSet themselves.
void SetFlag(uint8_t flag, bool on) {
    if (on) LocalSet.ListFlags |= flag;
    else LocalSet.ListFlags &= static_cast<uint8_t>(~flag);
}

}  // namespace

void ShowPoleLines() {
    PoleDisplay(FieldText(Head.PoleLine1), FieldText(Head.PoleLine2));
}

// The filters are joined by "and": the first one that fails drops the sale. The waiting test must
// stay first, because it lets a sale in whatever the filters say.
bool SalesListPasses(const CSale& sale) {
    if (sale.Flags & kSaleWaiting) return true;
    const uint8_t flags = LocalSet.ListFlags;
    // An invalid sale time fails this filter. Valid times are compared with the start of the
    // current day.
    if ((flags & kListOnlyTodaysSales) &&
        !(sale.SaleTime.IsValid() && sale.SaleTime.Value > CDateTime::Now().DateOnly().Value))
        return false;
    if ((flags & kListOnlySalespersonSales) && sale.Staff != LocalSet.Salesperson) return false;
    if ((flags & kListOnlyCashierSales) && sale.Cashier != LocalSet.Cashier) return false;
    if ((flags & kListOnlyOpenSales) && sale.Paid) return false;
    return true;
}

// The customer's name wins over the name tag. A table goes in front, as in "Table 4, Smith", or
// stands alone when there is no name. The "W* " mark is given only to a waiting sale that has a
// name and no table, since the table case returns first.
std::string SalesListName(const CSale& sale) {
    const std::string customer = sale.Customer != 0 ? CustomerNameById(sale.Customer) : std::string();
    const std::string tag = FieldText(sale.Name);
    const std::string who = sale.Customer != 0 ? customer : tag;
    if (sale.TableNumber != 0) {
        const std::string table = GetTableName(sale.TableNumber);
        return who.empty() ? table : table + ", " + who;
    }
    if ((sale.Flags & kSaleWaiting) && !who.empty()) return "W* " + who;
    return who;
}

CSalesListRow SalesListRow(const CSale& sale) {
    CSalesListRow row;
    row.Invoice = sale.InvoiceNumber;
    row.Columns[0] = std::to_string(sale.InvoiceNumber);
    row.Columns[1] = sale.Paid ? "Yes" : "No";
    row.Columns[2] = FormatNumber(sale.Total);
    row.Columns[3] = SalesListName(sale);
    row.Columns[4] = FormatDateTime(sale.SaleTime, 1);
    const std::string cashier = sale.Cashier != 0 ? TCDB.GetName(sale.Cashier) : std::string();
    const std::string staff = sale.Staff != 0 ? TCDB.GetName(sale.Staff) : std::string();
    // The dash appears only when both names are known: "Ann" and "Bob" give "Ann-Bob", while one
    // name alone is shown without a dash.
    row.Columns[5] = !cashier.empty() && !staff.empty() ? cashier + "-" + staff : cashier + staff;
    row.Columns[6] = std::to_string(sale.Register);
    row.Columns[7] = sale.IsOpen() ? "1" : "0";
    return row;
}

// Walks backwards from the last invoice and stops at kSalesListRows rows or at the scan limit,
// whichever comes first. Strict filters can therefore give a short or empty list although older
// sales would match.
bool ReadSalesListRows(std::vector<CSalesListRow>& rows) {
    CFile invoices;
    int32_t count = 0;
    // Returning before rows is cleared lets the caller keep what it had.
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;
    rows.clear();
    rows.reserve(kSalesListRows);
    auto sale = std::make_unique<CSale>();
    // With 1000 invoices the scan runs from 999 down to 600; with 400 or fewer it goes down to 0.
    const int32_t last = count > kSalesListScan ? count - kSalesListScan : 0;
    for (int32_t n = count - 1; n >= last && static_cast<int>(rows.size()) < kSalesListRows; --n) {
        if (!sale->ReadBareHeaderAt(invoices, count, n) || !SalesListPasses(*sale)) continue;
        rows.push_back(SalesListRow(*sale));
    }
    return true;
}

// Judges by headers alone, without taking a lock, so the result is only a list of candidates.
// MakeNextSale must lock and fully read each one before using it. When the invoices cannot be
// opened the list is empty, and a new invoice is started instead.
std::vector<int32_t> ReusableSaleCandidates() {
    std::vector<int32_t> found;
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return found;
    auto sale = std::make_unique<CSale>();
    const int32_t last = count > kNewSaleScan ? count - kNewSaleScan : 0;
    for (int32_t n = count - 1; n >= last; --n) {
        if (!sale->ReadBareHeaderAt(invoices, count, n)) continue;
        if (!sale->IsOpen() || sale->Total != 0.0f || sale->TableNumber != 0 || sale->Staff != 0 ||
            sale->Customer != 0 || (sale->Flags & kSaleWaiting) || sale->Name[0] != 0 || HasPayments(*sale))
            continue;
        found.push_back(n);
    }
    return found;
}

// The register stays on an open sale that cannot be stored, so that it is never left behind.
bool CurrentSaleStored() {
    // Save is tried only for an open sale, and a negative result means it was not stored. Callers
    // must stop then, since loading another sale would replace the one in memory.
    if (!CurrentSale.IsOpen() || CurrentSale.Save() >= 0) return true;
    AfxMessageBox(kSaleNotStored, MB_ICONEXCLAMATION);
    return false;
}

// The current sale is stored first, because both LoadSale and StartNewSale put another sale in its
// place. The candidates are then tried newest first.
int32_t MakeNextSale() {
    Head.CheckClient();
    if (!CurrentSaleStored()) return -1;
    auto probe = std::make_unique<CSale>();
    for (int32_t n : ReusableSaleCandidates()) {
        // Only a sale nobody else rings up, and only while it is still empty once read whole.
        probe->InvoiceNumber = n;
        if (!probe->TryLock()) continue;
        // The header scan could not see the lines, and the sale may have changed since, so the
        // emptiness tests are repeated on the whole sale now that the lock is held.
        if (!probe->ReadInvoice(n) || !probe->IsOpen() || HasAnyLine(*probe) || HasPayments(*probe)) continue;
        if (LoadSale(n) && CurrentSale.IsOpen()) return n;
    }
    // Reached when no candidate could be locked, was still empty and loaded as an open sale.
    return StartNewSale();
}

// The probe carries only the invoice number, which is enough for the lock question. A negative
// number is refused before that question is asked. The caller must have stored the current sale
// already.
bool OpenSaleFromRegister(int32_t n) {
    auto probe = std::make_unique<CSale>();
    probe->InvoiceNumber = n;
    if (n < 0 || probe->IsLockedElsewhere()) {
        PlayChord();
        return false;
    }
    return LoadSale(n);
}

void CTouch::RebuildSalesList() {
    if (!(LocalSet.ListFlags & kShowNavigateWindow)) {
        ShowCurrentSaleInList();
        return;
    }
    CListCtrl& list = NavigationList;
    // The scroll position is noted before the rows are deleted. With top row 10 and 12 rows to a
    // page, bottom is 20.
    const int top = list.GetTopIndex();
    const int bottom = top + list.GetCountPerPage() - 2;
    std::vector<CSalesListRow> rows;
    // A failed read leaves the rows on screen, because nothing has been deleted yet.
    if (!ReadSalesListRows(rows)) return;
    list.DeleteAllItems();
    for (const CSalesListRow& row : rows) {
        const int item = list.InsertItem(list.GetItemCount(), row.Columns[0]);
        for (int c = 1; c < kSalesListColumns; ++c) list.SetItemText(item, c, row.Columns[c]);
        if (row.Invoice == CurrentSale.InvoiceNumber) list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
    if (list.GetItemCount() > 0) {
        list.EnsureVisible(std::min(top, list.GetItemCount() - 1), FALSE);
        // Showing the old top row and then the old bottom row brings back roughly the same view.
        // Both are limited to the last row, as the new list may be shorter.
        if (bottom >= 0) list.EnsureVisible(std::min(bottom, list.GetItemCount() - 1), FALSE);
    }
    ShowCurrentSaleInList();
}

// Finds the row by the invoice number in column 0 and scrolls without selecting it. When the
// filters have dropped the current sale, the list stays where it is.
void CTouch::ShowCurrentSaleInList() {
    CListCtrl& list = NavigationList;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (std::atoi(list.GetItemText(i, 0).c_str()) != CurrentSale.InvoiceNumber) continue;
        list.EnsureVisible(i, FALSE);
        // Two rows further down are brought into view as well, so the current sale does not sit at
        // the lower edge.
        if (i + 2 < list.GetItemCount()) list.EnsureVisible(i + 2, FALSE);
        return;
    }
}

void CTouch::OnSalesListClick(NMHDR*, LRESULT* result) {
    const int row = NavigationList.GetNextItem(-1, LVNI_SELECTED);
    // Order matters: the current sale is stored before another is loaded over it. When storing or
    // opening fails, the register stays on its sale and only the entry box, focus and pole display
    // are reset.
    if (row >= 0 && CurrentSaleStored()) {
        const int32_t n = std::atoi(NavigationList.GetItemText(row, 0).c_str());
        if (OpenSaleFromRegister(n)) {
            // The old selection belongs to the previous sale. RefreshSale turns 0 into the first
            // line that exists.
            SelectedLine = 0;
            ShownInvoiceNumber = n;
            SetSaleCaption();
            RefreshSale();
            RefreshSalesList();
            PlayDing();
        }
    }
    SetDlgItemText(IDC_TOUCH_ENTRY, "");
    FocusEntryBox();
    ShowPoleLines();
    if (result) *result = 0;
}

void CTouch::NewSale() {
    const bool made = MakeNextSale() >= 0;
    // Taken from CurrentSale and not from MakeNextSale's result, since after a failure the earlier
    // sale may still be the current one.
    ShownInvoiceNumber = CurrentSale.InvoiceNumber;
    if (made) PlayDing();
    else PlayChord();
    RefreshSale();
    RefreshSalesList();
    ShowPoleLines();
}

void CTouch::WriteFilterCaptions() {
    const std::string sales = TermTable.Term(kTermSales);
    SetDlgItemText(IDC_TOUCH_NAV_CASHIER, TermTable.Term(kTermCashier) + " " + sales);
    SetDlgItemText(IDC_TOUCH_NAV_STAFF, TermTable.Term(kTermStaff) + " " + sales);
    SetDlgItemText(IDC_TOUCH_NAV_OPEN, TermTable.Term(kTermOpen) + " " + sales);
    SetDlgItemText(IDC_TOUCH_ENTRY_LABEL, TermTable.Term(kTermItemNumber));
}

void CTouch::OnOpenFilter() {
    SetFlag(kListOnlyOpenSales, IsDlgButtonChecked(IDC_TOUCH_NAV_OPEN) == BST_CHECKED);
    LocalSet.Save();
    RefreshSalesList();
}

// The flag changes only when access is granted, and it is saved before the list is rebuilt from
// it.
void CTouch::ChangeListFilter(int box, uint8_t flag) {
    CKeepSecurity keep;
    if (!AccessRefused(kRightListFilters)) {
        SetFlag(flag, IsDlgButtonChecked(box) == BST_CHECKED);
        LocalSet.Save();
        RefreshSalesList();
    }
    // The box is set from the flag in every case, so a refused click puts the old check mark back.
    CheckDlgButton(box, (LocalSet.ListFlags & flag) ? BST_CHECKED : BST_UNCHECKED);
}

void CTouch::OnCashierFilter() { ChangeListFilter(IDC_TOUCH_NAV_CASHIER, kListOnlyCashierSales); }

void CTouch::OnStaffFilter() { ChangeListFilter(IDC_TOUCH_NAV_STAFF, kListOnlySalespersonSales); }

void CTouch::OnToggleNavigation() {
    // Exclusive-or flips only this bit: 0x25 becomes 0x05 and the filters stay as they were.
    LocalSet.ListFlags ^= kShowNavigateWindow;
    LocalSet.Save();
    // The layout shows or hides the list's controls first; the refresh then reads invoices only if
    // the list is now shown.
    LayoutControls();
    RefreshSalesList();
}
