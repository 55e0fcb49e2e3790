// The tools of Sales Control on the selected sale, and its File menu.
#include <memory>

#include "accounts/dues.h"
#include "accounts/qb_headers.h"
#include "customers/customer_history.h"
#include "customers/customer_windows.h"
#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "print/printjobs.h"
#include "register/current_sale.h"
#include "register/export_options.h"
#include "register/find_sales.h"
#include "reports/reports.h"
#include "reportview/sales_range.h"
#include "resources/find_sales.h"
#include "sale/optimize_dlg.h"
#include "sale/sale.h"
#include "sale/sale_changes.h"
#include "sale/sale_info_rows.h"
#include "sale/sales_export.h"
#include "sale/sales_io.h"
#include "sale/sales_search.h"
#include "store/access_check.h"
#include "store/localset.h"
#include "store/sounds.h"

namespace {

constexpr const char* kSalesNotAllDeleted = "Not every sales file could be emptied.";

void SaveIfOpen() {
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
}

// Saves the current sale when it is open and loads it again when the work is done.
class CKeepCurrentSale {
public:
    CKeepCurrentSale() : Number(static_cast<int32_t>(LocalSet.CurrentInvoice)) { SaveIfOpen(); }
    ~CKeepCurrentSale() { (void)LoadSale(Number); }  // it says itself when the sale cannot be read
    CKeepCurrentSale(const CKeepCurrentSale&) = delete;
    CKeepCurrentSale& operator=(const CKeepCurrentSale&) = delete;

private:
    int32_t Number;
};

}  // namespace

int32_t CFindSales::SelectedRowInvoice() const {
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? -1 : ListedInvoice(List.GetItemText(row, 0));
}

void CFindSales::OnOverDue() {
    RunOverdueInvoices();
}

void CFindSales::OnBalanceDue() {
    RunUnpaidInvoices();
}

// The listed sale's items into the current sale, or into a new one.
void CFindSales::OnDuplicateSale() {
    const int32_t n = SelectedRowInvoice();
    if (n >= 0 && AddPastSaleItems(n)) EndDialog(IDOK);
}

void CFindSales::OnVoidSale() {
    const int32_t n = SelectedRowInvoice();
    if (n < 0) {
        PlayChord();
        return;
    }
    const CKeepCurrentSale keep;
    if (!LoadSale(n)) return;
    VoidThisSale();
}

void CFindSales::OnEditSale() {
    const int32_t n = SelectedRowInvoice();
    if (n < 0) {
        PlayChord();
        return;
    }
    SaveIfOpen();
    if (!LoadSale(n)) return;
    EditThisSale();
    AfxMessageBox("The sale can be changed now. Open the sales screen");
}

void CFindSales::OnRefundPayments() {
    const int32_t n = SelectedRowInvoice();
    if (n < 0 || AfxMessageBox("Refund all payments to this sale?", MB_YESNO) != IDYES) {
        PlayChord();
        return;
    }
    SaveIfOpen();
    if (!LoadSale(n)) return;
    const CKeepSecurity keep;
    if (AccessRefused(kRightDeletePayment)) return;
    if (!RefundSalePayments(CurrentSale)) AfxMessageBox(kPaymentNotDeleted);
}

void CFindSales::OnPrintReceipt() {
    const int32_t n = SelectedRowInvoice();
    if (n < 0) {
        PlayChord();
        return;
    }
    const CKeepCurrentSale keep;
    if (!CurrentSale.ReadInvoice(n)) return;
    PrintOnPrinter(0);
}

void CFindSales::OnRecalculateSale() {
    const int32_t n = SelectedRowInvoice();
    if (n < 0) {
        AfxMessageBox("Click on a Record# first.");
        return;
    }
    SelectedInvoice = n;
    const auto scratch = std::make_unique<CSale>();
    if (!scratch->ReadInvoice(n)) {
        GetSoundService().Beep(100, 200);  // sounds even on a muted register
        return;
    }
    scratch->ReadPayments();
}

void CFindSales::OnExportSales() {
    const CKeepSecurity keep;
    if (AccessRefused(kRightExportSales)) return;
    CExportOptionsDlg options(this);
    if (options.DoModal() != IDOK) return;
    const CExportChoice& choice = ExportChoiceRow(options.ExportChoice);
    CDateTime start = CDateTime::Invalid(), end = CDateTime::Invalid();
    if (choice.AsksDates) {
        CSalesRange range;
        if (range.DoModal() != IDOK) return;
        start = range.Start;
        end = range.End;
    }
    CFileDialog file(FALSE, choice.Extension, choice.FileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, choice.Filter, this);
    if (file.DoModal() != IDOK) return;
    switch (choice.Writer) {
    case CExportWriter::ProductsSold: ExportProductsSold(file.GetPathName(), start, end, choice.NewOnly); break;
    case CExportWriter::SalesSummary: ExportSalesSummary(file.GetPathName(), start, end, choice.NewOnly); break;
    case CExportWriter::SalesIif:
        RunSalesIifExport(file.GetPathName(), start, end, choice.NewOnly);
        break;
    default: break;
    }
}

void CFindSales::OnViewOptimizePoints() {
    COptimizeDlg optimize(this);
    optimize.DoModal();
}

// Both questions come before the right's check, so that a No leaves even the log as it was.
void CFindSales::OnDeleteAllSales() {
    if (AfxMessageBox(" ** CONFIRM **\n\nDelete all sales information", MB_YESNO) != IDYES) return;
    if (AfxMessageBox(" ** CONFIRM **\n\nThis can not be undone!!!\n\nDelete all sales information", MB_YESNO) != IDYES)
        return;
    const CKeepSecurity keep;
    if (AccessRefused(kRightDeleteAllSales)) return;
    const bool deleted = DeleteAllSales();
    LocalSet.CurrentInvoice = 0;
    LocalSet.Save();
    (void)CurrentSale.NewInvoice();  // a store that gives none leaves the sale unnumbered for the next save
    CurrentSale.Clear();
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    LockCurrentSale(CurrentSale.InvoiceNumber);
    List.DeleteAllItems();
    if (!deleted) AfxMessageBox(kSalesNotAllDeleted);
}
