/*
 * Carries out the commands that clear, reopen, void or split the current sale, and brings the
 * windows showing it up to date. The three protected commands take the same path: keep the
 * security state, check the right, check the state of the sale, inform or ask the user, change the
 * sale and refresh the register. Clearing and splitting need an open sale, while editing and
 * voiding need one that is not open and can be locked. A refusal on the way returns before the
 * items or payments are touched.
 */
#include "register/current_sale.h"

#include "accounts/payment_history.h"
#include "customers/customer_windows.h"
#include "platform/msgbox.h"
#include "register/register_state.h"
#include "register/sale_info.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "restaurant/split_ticket.h"
#include "sale/sale.h"
#include "sale/sale_changes.h"
#include "sale/sale_info_rows.h"
#include "store/access_check.h"
#include "store/activitylog.h"
#include "store/sounds.h"

namespace {

constexpr uint8_t kActivityClearSentItems = 45;

// The register shows the sale again with the entry box focused.
void RefreshAndFocus() {
    // These commands also run without a register window, and there is then nothing to refresh.
    if (!RegisterIsOpen) return;
    RefreshRegisterSale();
    if (CWnd* box = Register.GetDlgItem(IDC_TOUCH_ENTRY)) box->SetFocus();
}

}  // namespace

void RefreshRegisterSale() {
    if (!RegisterIsOpen) return;
    Register.RefreshSale();
    Register.RefreshSalesList();
}

void RefreshSideWindows() {
    RefreshPaymentHistory();
    // The history's refresh brings Sale Information up to date as well.
    if (CustomerHistoryWindow)
        RefreshCustomerHistory();
    else if (SaleInfoWindow)
        SaleInfoWindow->FillTotals();
}

void OpenSplitTicket() {
    if (!CurrentSale.IsOpen()) {
        SoundBeep(200, 200);
        return;
    }
    RunSplitTicket();
    // Checked after the split window has closed, since the register may no longer be open by then.
    if (!RegisterIsOpen) return;
    Register.RefreshSale();
    // The split may leave another sale current. TakeLicence compares this number with the current
    // sale to decide whether the register must be redrawn, so it has to follow.
    Register.ShownInvoiceNumber = CurrentSale.InvoiceNumber;
    Register.RefreshSalesList();
}

void ClearThisSale() {
    // Declared ahead of the right check so that its destructor runs on each return path, after the
    // command has ended.
    const CKeepSecurity keep;
    if (AccessRefused(kRightClearSale)) return;
    if (!CurrentSale.IsOpen()) {
        AfxMessageBox("Select a open sale first");
        return;
    }
    if (AfxMessageBox("Clear this sale?\n\nAll the items will be removed.\nAny payments already made will remain.",
                      MB_YESNO) != IDYES)
        return;
    // Has to be asked while the items are still on the sale. The log entry is written only once
    // the user accepts, so a cancelled clearing leaves no trace in the log.
    if (CurrentSale.HasSentItems()) {
        if (AfxMessageBox("Some items have been printed already!\n\nClearing this ticket will be recorded in the manager's log",
                          MB_OKCANCEL) != IDOK)
            return;
        LogActivity(CurrentSale.Cashier, kActivityClearSentItems, 1);
    }
    ClearSaleKeepingPayments(CurrentSale);
    RefreshAndFocus();
}

void EditThisSale() {
    const CKeepSecurity keep;
    if (AccessRefused(kRightEditSale)) return;
    // The open state is tested first, so an open sale does not try for the lock. The inner test
    // then tells the refusals apart: a message for a sale locked elsewhere, otherwise just the
    // chord.
    if (CurrentSale.IsOpen() || !CurrentSale.TryLock()) {
        if (CurrentSale.IsLockedElsewhere())
            AfxMessageBox("This sale seems to open in another computer");
        else
            PlayChord();
        return;
    }
    // This box only informs; the sale is reopened once it is closed.
    AfxMessageBox("\nItems will be returned back to inventory.\n\nPayments will not be changed.\n\nAfter making changes, "
                  "process this sale normaly.\n\n");
    ReopenSale(CurrentSale);
    RefreshAndFocus();
}

void VoidThisSale() {
    const CKeepSecurity keep;
    if (AccessRefused(kRightVoidSale)) return;
    if (!CurrentSale.TryLock()) {
        AfxMessageBox("Select a Finished sale first");
        return;
    }
    if (CurrentSale.IsOpen()) {
        AfxMessageBox("Use the Clear Sale");
        return;
    }
    if (AfxMessageBox("\nVOID this sale permanently!\nAnd return items to inventory and refund payments.\n", MB_OKCANCEL) !=
        IDOK)
        return;
    // A false result brings up the message, and the register is refreshed either way.
    if (!VoidSale(CurrentSale)) AfxMessageBox(kPaymentNotDeleted);
    RefreshAndFocus();
}
