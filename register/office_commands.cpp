/*
 * Three commands that first ask a right or show a window and leave early when that is refused or
 * cancelled. They work on the shared CurrentSale and LocalSet instead of arguments, so what they
 * change stays for the register. Storing comes before the drawer: a pay-out that fails to store
 * opens nothing, and the opening count is saved before the drawer moves.
 */
#include "register/office_commands.h"

#include <mutex>

#include "input/number_pad.h"
#include "input/prompts.h"
#include "platform/msgbox.h"
#include "print/pole.h"
#include "print/ship_status.h"
#include "register/current_sale.h"
#include "register/register_state.h"
#include "sale/payout.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/access_check.h"
#include "store/activitylog.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"

namespace {

constexpr int kRightPayOut = 72;
constexpr int kRightOpenDrawer = 99;

// The lock covers only the reading of the flag, so the slip prints with HeadMutex released.
bool PrintsDrawerSlip() {
    std::lock_guard lock(HeadMutex);
    return Head.PrintOpenDrawerReceipt != 0;
}

}  // namespace

void PayOut() {
    if (AccessRefused(kRightPayOut)) return;
    CNumberPad pad;
    pad.Caption = "Enter pay out amount";
    if (pad.DoModal() != IDOK) return;
    CGetNameDlg description;
    if (description.DoModal() != IDOK) return;
    if (!StorePayOut(pad.Amount, description.Text)) return;
    LocalSet.OpenDrawerForPayType(kPayTypePayOut);
    // The receipt shows the amount negated, 20 as -20, and takes at most 29 characters of the
    // note.
    if (Head.PrintPayoutReceipt) CurrentSale.PrintPayoutReceipt(description.Text.substr(0, 29), -pad.Amount);
}

void OpenDrawer() {
    const CSavedSecurity saved;
    // Read before the right is asked, so the log names the cashier the sale had at that moment.
    const uint8_t cashier = CurrentSale.Cashier;
    if (AccessRefused(kRightOpenDrawer)) return;
    if (PrintsDrawerSlip()) CurrentSale.PrintDrawerOpenSlip();
    // The count lives in a byte: past 255 it stays there rather than start again at 0, and
    // it is stored at once so that the reconciliation sees every opening.
    if (LocalSet.DrawerOpenCount < 255) ++LocalSet.DrawerOpenCount;
    LocalSet.Save();
    LocalSet.OpenDrawer();
    LogActivity(cashier, kRightOpenDrawer, 1);
    PoleDisplay("Drawer Open", "");
    saved.Restore();
}

void ShowShippingStatus() {
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    int32_t invoice = 0;
    if (!RunShipStatus(invoice)) return;
    int32_t count = 0;
    ReadInvoiceCount(count);
    if (!LoadSale(invoice)) return;
    if (RegisterIsOpen) {
        LocalSet.CurrentInvoice = static_cast<uint32_t>(CurrentSale.InvoiceNumber);
        RefreshRegisterSale();
    } else {
        // CurrentSale already holds the chosen sale here; only showing it needs the open register.
        AfxMessageBox("Sales screen must be open to view");
    }
    RefreshSideWindows();
}
