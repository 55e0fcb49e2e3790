// Finishing the current sale and sending its order, which moves the register to the next sale.
#include <memory>

#include "platform/msgbox.h"
#include "recon/email_reports.h"
#include "register/function_popups.h"
#include "register/register_state.h"
#include "register/sales_list.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "sale/limits.h"
#include "sale/slot_printing.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"
#include "store/access_check.h"
#include "store/customers.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "tender/card_rules.h"

namespace {

constexpr int kRightFinishWithoutCashier = 54;
constexpr uint8_t kAfterSaleCallerId = 1;

// The customer's limits and the margins; false when the order must not be sent. A customer who
// cannot be read is taken off the sale.
bool OrderMaySend(CSale& sale) {
    if (sale.Customer != 0) {
        auto customer = std::make_unique<CCustomer>();
        if (!customer->ReadById(sale.Customer)) {
            sale.Customer = 0;
        } else {
            if (!OrderLimitAccepted(*customer, sale.Total)) return false;
            if (!DebtLimitAccepted(*customer, sale.Total, "Order Total")) return false;
        }
    }
    return MarginsAccepted(sale, MarginLines::ByDescription);
}

}  // namespace

void CTouch::Tender(uint8_t kind) {
    if (LocalSet.Cashier == 0 && AccessRefused(kRightFinishWithoutCashier)) return;
    const bool finished = CurrentSale.Finish(kind);
    if (TakeHourlyReportsClaim()) EmailReports();
    if (finished) {
        PlayDing();
        LocalSet.Salesperson = 0;
        PostMessage(kSendOrder);
        PostMessage(kRefillProducts);
        ClearSwipedCardText();
        SetDlgItemText(IDC_TOUCH_ENTRY, "");
        PostMessage(kCashierAndRefresh);
    } else {
        PlayChord();
        ClearSwipedCardText();
        RefreshSale();
        SetDlgItemText(IDC_TOUCH_ENTRY, "");
    }
}

void CTouch::SendOrder() {
    ShowPoleLines();
    if (CurrentSale.IsOpen()) {
        if (!OrderMaySend(CurrentSale)) return;
        if (GlobalSettings.AutoTipPercent != 0 && CurrentSale.CustomersServed >= GlobalSettings.AutoTipPartySize)
            CurrentSale.Handling = CurrentSale.Subtotal * GlobalSettings.AutoTipPercent / 100.0f;
        if (!Head.MonitorControlsOrders) {
            PrintOnOtherPrinters();
            if (!UpdateStock(CurrentSale)) {
                // What was taken is marked on the lines; the next send takes the rest.
                (void)CurrentSale.Save();  // told below either way
                AfxMessageBox(kStockNotTaken, MB_ICONEXCLAMATION);
                RefreshSale();
                return;
            }
        }
        CurrentSale.StartTime = CDateTime::Now();
        CurrentSale.Cashier = LocalSet.Cashier;
        CurrentSale.CalcTotals();
        // The register stays on a sale that is not stored, so that it is never left behind.
        if (CurrentSale.Save() < 0) {
            AfxMessageBox(kSaleNotStored, MB_ICONEXCLAMATION);
            RefreshSale();
            return;
        }
    }
    if (Head.CashierMustLogIn) LocalSet.Cashier = 0;
    ReadInvoiceCount(InvoiceCount);
    LocalSet.CurrentInvoice = static_cast<uint32_t>(InvoiceCount - 1);
    (void)Head.Load();  // unread settings keep the copy in memory
    if (LocalSet.AfterSaleWindow == kAfterSaleCallerId) RunCallerId(*this);
    else NewSale();
    ShownInvoiceNumber = CurrentSale.InvoiceNumber;
    RefreshSale();
    RefreshSalesList();
    RedrawWindow();
}
