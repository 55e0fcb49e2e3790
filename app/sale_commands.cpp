// The main window's commands on the current sale from outside the register's own tender: a
// payment on account, the e-mailed invoice, shipping and backorders.
#include <cstdio>
#include <memory>
#include <utility>

#include "accounts/make_payment.h"
#include "accounts/pay_make.h"
#include "accounts/payment_history.h"
#include "app/main_window.h"
#include "app/sale_office.h"
#include "customers/customer_windows.h"
#include "input/number_pad.h"
#include "input/prompts.h"
#include "inventory/backorder.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/ship_status.h"
#include "register/office_commands.h"
#include "register/register_state.h"
#include "register/sale_info.h"
#include "register/touch.h"
#include "sale/change_window.h"
#include "sale/email_invoice.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/mail_send.h"

// The leading :: calls the global function; without it this method would call itself. The register
// is redrawn only when that function returns true.
void CMain::MakePayment() {
    if (::MakePayment()) RefreshRegisterSale();
}

void CMain::OnEmailThisInvoice() { EmailThisInvoice(); }

void CMain::OnShippingStatus() { ShowShippingStatus(); }

// Asks for the customer first and the date second, and saves only after both are given. An open
// sale is required, since both answers are written into it.
void CMain::OnSetShippingAddress() {
    if (!CurrentSale.IsOpen()) {
        AfxMessageBox("Select a unlocked sale first");
        return;
    }
    // The picker works on a copy, so cancelling it, or ending with customer 0, leaves the ship-to
    // of the sale unchanged.
    uint16_t chosen = CurrentSale.ShipTo;
    if (!PickCustomer(chosen) || chosen == 0) return;
    CurrentSale.ShipTo = chosen;
    CGetDate ask;
    ask.Caption = TermTable.Term(148) + " " + TermTable.Term(211);
    ask.Date = CurrentSale.ShipDate;
    // Cancelled here, the new ship-to stays in the sale unsaved.
    if (ask.DoModal() != IDOK) return;
    CurrentSale.ShipDate = ask.Date;
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    // Both refreshes come after the new values are in the sale, so that the windows show them, and
    // they run whether or not the save succeeded.
    RefreshRegisterSale();
    RefreshSideWindows();
}

// The backorder runs only if the current sale can be locked. RunBackorder gets the printing as a
// callback, because PrintSaleOnPrinter is called on this window.
void CMain::OnBackorder() {
    if (CurrentSale.TryLock())
        RunBackorder([this](int slot) { PrintSaleOnPrinter(slot); });
    else
        AfxMessageBox("First select a sale");
}

// Handles its own five ids and passes the rest to the back office's table, so false means that
// neither knows the id.
bool CMain::RunSaleCommand(UINT id) {
    switch (id) {
    case ID_CUSTOMERS_MAKE_PAYMENT: MakePayment(); return true;
    case ID_TOOLS_EMAIL_INVOICE: OnEmailThisInvoice(); return true;
    case ID_TOOLS_SHIPPING_STATUS: OnShippingStatus(); return true;
    case ID_TOOLS_SHIPPING_ADDRESS: OnSetShippingAddress(); return true;
    case ID_TOOLS_BACKORDER: OnBackorder(); return true;
    default: return RunBackOfficeSaleCommand(*this, id);
    }
}
