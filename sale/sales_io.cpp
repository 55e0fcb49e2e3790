#include "sale/sales_io.h"

#include <memory>

#include "platform/msgbox.h"
#include "rental/rentals.h"
#include "sale/sale.h"
#include "store/activitylog.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payment_work.h"
#include "tender/payments.h"

bool LoadSale(int32_t n) {
    ReadInvoiceCount(InvoiceCount);
    if (n < 0 || n >= InvoiceCount || !CurrentSale.ReadInvoice(n)) {
        AfxMessageBox("Error in reading record");
        return false;
    }
    LocalSet.CurrentInvoice = static_cast<uint32_t>(n);
    LocalSet.Save();
    LockCurrentSale(n);
    // A sale stopped after its tender took a payment shows what it was paid before it goes on.
    if (CurrentSale.LinksInDoubt != 0 && CurrentSale.IsOpen()) {
        RelinkSaleInDoubt(n);
        if (!CurrentSale.ReadInvoice(n)) {
            AfxMessageBox("Error in reading record");
            return false;
        }
    }
    if (CurrentSale.IsOpen()) {
        CurrentSale.SetTaxRates();
        CurrentSale.CalcTotals();
    }
    return true;
}

int32_t StartNewSale() {
    // An open sale that cannot be stored stays the current sale: moving on would drop its lines.
    if (CurrentSale.IsOpen() && CurrentSale.Save() < 0) return -1;
    // The new invoice is made aside, since a failed one would leave a cleared sale behind.
    auto next = std::make_unique<CSale>();
    const int32_t number = next->NewInvoice();
    if (number < 0) return -1;
    CurrentSale = *next;
    LockCurrentSale(number);
    LocalSet.Salesperson = 0;
    uint8_t staff = 0;
    if (LocalSet.MustSelectSalesperson != 0 && ChooseSalesperson(staff)) {
        CurrentSale.Staff = staff;
        LocalSet.Salesperson = staff;
    }
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    LocalSet.CurrentInvoice = static_cast<uint32_t>(number);
    return number;
}

bool DeleteAllSales() {
    // The payments and rentals go with the invoices, while "Invoices" is still held.
    const std::optional<bool> cleared = ClearInvoiceStore([] {
        bool ok = ResetPaymentFile();
        return RentalClearAll() && ok;
    });
    if (!cleared) return false;
    LogActivity(LocalSet.SecurityUser, kRightDeleteAllSales, 1);
    return *cleared;
}

void CSale::ReadPayments() {
    if (LinkPayments() && InvoiceNumber == CurrentSale.InvoiceNumber) {
        // The sale in memory stays as it was when it cannot be re-read.
        (void)LoadSale(InvoiceNumber);
    }
}
