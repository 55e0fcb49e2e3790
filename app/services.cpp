#include "app/services.h"

#include "accounts/payment_history.h"
#include "app/cashier_select.h"
#include "app/main_window.h"
#include "app/progress.h"
#include "app/sale_office.h"
#include "app/settings_commands.h"
#include "app/timers.h"
#include "customers/bad_checks.h"
#include "customers/cust_history.h"
#include "customers/customer_windows.h"
#include "input/access.h"
#include "input/launchers.h"
#include "platform/keyboard.h"
#include "recon/recon.h"
#include "recon/settings_control.h"
#include "register/current_sale.h"
#include "register/sale_info.h"
#include "register/state.h"
#include "register/touch.h"
#include "remote/settings_multi.h"
#include "reports/reports.h"
#include "reports/taxes.h"
#include "sale/card_payments.h"
#include "sale/office.h"
#include "sale/sale.h"
#include "sale/state.h"
#include "store/access_check.h"
#include "store/localset.h"
#include "store/state.h"
#include "tender/card_service.h"
#include "web/mail_send.h"
#include "web/webgen.h"

namespace {

// The back office's windows that the sale engine opens, and the register's refresh when a
// window below it changed the current sale.
class CShellSaleOffice : public CSaleOffice {
public:
    bool ChooseCustomer(const std::string& searchText, uint16_t& customer, bool selectOnly) override {
        return selectOnly ? PickCustomer(customer) : FindCustomer(searchText, customer);
    }
    void ShowBadChecks(uint16_t customer) override { RunBadChecksFind(customer); }
    // A sale the customer history opened, copied or started: the register shows it.
    bool SaleChanged() override {
        if (!RegisterIsOpen) return false;
        LocalSet.CurrentInvoice = static_cast<uint32_t>(CurrentSale.InvoiceNumber);
        RefreshRegisterSale();
        return true;
    }
    void SaleInfoChanged() override {
        if (SaleInfoWindow) SaleInfoWindow->FillTotals();
    }
};

CShellSaleOffice ShellSaleOffice;

}  // namespace

void InstallAppServices() {
    // The exchange settings arm the scheduler's timers again, on the register that runs them.
    SetScheduleRearm({
        .EmailReports = [] {
            if (LocalSet.RegisterNumber == 1) ScheduleEmailReportsTimer();
        },
        .ExchangeJobs = [] {
            if (LocalSet.RegisterNumber != 1) return;
            ScheduleProductUpdateTimer();
            ScheduleTodaySalesTimer();
            ScheduleSalesSummaryTimer();
            ScheduleInventoryReportTimer();
        },
    });
    // Card payments are charged and voided in the card processing window.
    SetCardService(&SaleCardService());
    // The input windows below the shell open the keyboard through this launcher.
    SetOnScreenKeyboard(LaunchOnScreenKeyboard);
    // The log-in and the choice of a sale's salesperson are the shell's windows.
    SetCashierChoice({LogCashierInOrOut, SelectStaffMember});
    UseProgressWindow();
    // The sale engine picks customers and shows bad checks in the customer windows.
    SetSaleOffice(&ShellSaleOffice);
    // The manager menu's commands run here: those whose windows are missing show greyed.
    SetManagerMenuGreying([](CMenu& menu) {
        GreyMissingSaleCommands(menu);
        GreyMissingSettingsCommands(menu);
    });
    // The tax report takes its text from the reconciliation, which lies above the reports.
    SetDrawerReportSource([](CDateTime from, CDateTime to, int32_t firstInvoice, uint8_t drawer) {
        CRecon recon;
        recon.Drawer = drawer;
        recon.FirstSale = firstInvoice;
        return recon.BuildReport(from, to);
    });
}

void InstallShellServices() {
    InstallStoreServices();
    InstallInputServices();
    InstallSaleServices();
    InstallRegisterServices();
    InstallAppServices();
}
