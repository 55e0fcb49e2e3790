// The main window's buttons to the monitors, the dashboard and the time clock, and the tool
// commands that open a window of another part of the program: purchase orders, the Remote
// transfers, the modeless history and stock windows, To-Go Service and Table Status.
#include "app/tool_commands.h"

#include <atomic>

#include "accounts/payment_history.h"
#include "input/access.h"
#include "app/main_window.h"
#include "app/purchase_orders.h"
#include "customers/customer_windows.h"
#include "input/hide.h"
#include "inventory/purchase_order.h"
#include "recon/settings_control.h"
#include "register/register_state.h"
#include "register/touch.h"
#include "remote/activity.h"
#include "remote/jobs.h"
#include "restaurant/order_view.h"
#include "sale/sale.h"
#include "staff/time_clock.h"
#include "store/sounds.h"
#include "storereports/report_jobs.h"
#include "tender/dibs_dlg.h"
#include "web/webgen.h"

namespace {

constexpr int kRightManagerWindow = 2;
constexpr int kRightRemoteReports = 24;
constexpr int kRightPurchaseOrder = 47;
constexpr int kRightKitchenMonitor = 96;
constexpr int kRightBarMonitor = 97;

void RunMonitor(int right, uint8_t station) {
    CKeepSecurity keep;
    if (CheckSecurity(right)) return;
    COrderViewRest monitor;
    monitor.Station = station;
    monitor.DoModal();
}

void RunPurchaseOrder(void (*command)(const CPurchaseOrderSteps&)) {
    CKeepSecurity keep;
    if (CheckSecurity(kRightPurchaseOrder)) return;
    command(PurchaseOrderWindows());
}

void RunHide(int32_t mode) {
    CHide hide;
    hide.Mode = mode;
    hide.DoModal();
}

}  // namespace

bool RunRemoteTransfer(std::atomic<int32_t>& busy, unsigned (*job)(void*), const std::function<void()>& prepare) {
    if (CheckSecurity(kRightRemoteReports)) return false;
    // The timer's worker may be running the same job: one transfer of a kind at a time.
    if (busy.exchange(1) != 0) {
        PlayChord();
        return false;
    }
    CWaitCursor wait;
    if (prepare) prepare();
    job(nullptr);  // clears the busy flag when it ends
    return true;
}

void CMain::OnKitchen() { RunMonitor(kRightKitchenMonitor, kStationKitchen); }
void CMain::OnBar() { RunMonitor(kRightBarMonitor, kStationBar); }

void CMain::OnCardTerminalTest() {
    CDIBSDlg test(this);
    test.DoModal();
}

void CMain::OnManager() {
    CKeepSecurity keep;
    if (CheckSecurity(kRightManagerWindow)) return;
    CSettingsControl manager(this);
    manager.DoModal();
}

void CMain::OpenTimeClock() {
    CTimeClock clock;
    clock.DoModal();
}

void CMain::OnFindPurchaseOrder() { RunPurchaseOrder(FindPurchaseOrder); }
void CMain::OnNewPurchaseOrder() { RunPurchaseOrder(NewPurchaseOrder); }
void CMain::OnReceiveOrder() { RunPurchaseOrder(ReceivePurchaseOrder); }

// A refused right or a transfer already running has been told by then.
void CMain::OnCheckProductUpdates() {
    (void)RunRemoteTransfer(ProductUpdateBusy, CheckProductUpdates, [this] {
        // The transfer's progress shows in this window's caption; the FTP account is read anew.
        TransferStatusWindow = this;
        WebGenSettings.Load();
    });
}
void CMain::OnExchangeActivity() { (void)ShowExchangeActivity(m_hWnd ? this : nullptr); }
void CMain::OnSendSalesReport() { (void)RunRemoteTransfer(TodaysSalesBusy, SendSalesReport); }
void CMain::OnSendSummaryReport() { (void)RunRemoteTransfer(SalesSummaryBusy, SendSummaryReport); }
void CMain::OnSendInventoryReport() { (void)RunRemoteTransfer(InventoryReportBusy, SendInventoryReport); }

void CMain::ShowPaymentHistory() {
    (void)CreatePaymentHistoryWindow(m_hWnd ? this : nullptr);
    if (RegisterIsOpen) Register.SetFocus();
}

void CMain::OnCustomerHistoryWindow() {
    (void)CreateCustomerHistoryWindow(m_hWnd ? this : nullptr);
    if (RegisterIsOpen) Register.SetFocus();
}

void CMain::OnInventoryCheck() {
    if (!LowStockWindow) LowStockWindow = CreateLowStockWindow(m_hWnd ? this : nullptr);
}

void CMain::OnToGoService() {
    RunHide(kHideToGo);
    if (!RegisterIsOpen) return;
    Register.RefreshSale();
    Register.ShownInvoiceNumber = CurrentSale.InvoiceNumber;
    Register.RefreshSalesList();
}

void CMain::OnTableStatus() { RunHide(kHideTableStatus); }
