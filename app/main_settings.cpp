// The main window's commands that each open one settings, product, customer or tool window.
#include <algorithm>
#include <iterator>

#include "accounts/acc_entries.h"
#include "accounts/acc_list.h"
#include "accounts/auto_task.h"
#include "input/access.h"
#include "app/main_window.h"
#include "app/set_equipment.h"
#include "app/settings_commands.h"
#include "app/settings_dlg.h"
#include "app/settings_printer.h"
#include "app/settings_starter.h"
#include "app/tax_table.h"
#include "customers/bad_checks.h"
#include "customers/customer_list.h"
#include "customers/list_builder_dlg.h"
#include "customers/terms_dlg.h"
#include "input/prompts.h"
#include "inventory/inv_adj.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "print/invoice_layout_dlg.h"
#include "print/labels.h"
#include "print/print_messages.h"
#include "products/category.h"
#include "products/linked_windows.h"
#include "products/products_window.h"
#include "products/sale_dates.h"
#include "products/vendor_info.h"
#include "register/touch.h"
#include "register/touch_buttons.h"
#include "register/touch_sort.h"
#include "remote/settings_multi.h"
#include "reports/giftcard_dlg.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "staff/employee_dlg.h"
#include "staff/jobs.h"
#include "store/localset.h"
#include "storereports/store_reports_window.h"
#include "tender/giftcard_chx.h"
#include "tender/pay_types_dlg.h"
#include "tender/payouts.h"
#include "terms/terminology_dlg.h"
#include "web/mail_config.h"
#include "web/mail_send.h"

namespace {

// Shared by the 33218 row of the table and by OpenRecipeBuilder's own check, so both ask for the
// same right.
constexpr int kRightRecipes = 90;

// Each dialog class gets its own instance of this template, which gives them all the one signature
// the table's last column needs. The window lives on the stack and is gone on return; DoModal's
// result is passed on because some after-steps compare it with IDOK.
template <class T>
intptr_t Run(const CSettingsCommand&) {
    T window;
    return window.DoModal();
}

// The format is asked for before the layout window is made, so cancelling the question ends the
// command with IDCANCEL and no window opens. DoModal blocks until the window closes, so Format has
// to be set ahead of it.
intptr_t RunLabelLayout(const CSettingsCommand&) {
    int16_t format = 0;
    if (!AskLabelFormat(format)) return IDCANCEL;
    CLabelLayout layout;
    layout.Format = format;
    return layout.DoModal();
}

// "Find a Bad Check" starts with the current sale's customer.
intptr_t RunBadChecksFindCommand(const CSettingsCommand&) {
    RunBadChecksFind(CurrentSale.Customer);
    return IDOK;
}

// The list of accounts runs its customers' row in the back-office window.
intptr_t RunAccountList(const CSettingsCommand&) {
    CACList window(MainWindow);
    return window.DoModal();
}

// One function serves the rows 33223, 33224 and 33225: the command's id is handed on to tell the
// three apart. The true or false that comes back is turned into the dialog results the after-steps
// understand.
intptr_t RunLinkedProducts(const CSettingsCommand& command) {
    return RunLinkedProductWindow(static_cast<int>(command.Id), MainWindow) ? IDOK : IDCANCEL;
}

intptr_t RunSuppliers(const CSettingsCommand&) { return EditSuppliers(MainWindow); }

// The row's TableKind picks the list, so a row that uses this function must carry a real kind and
// not kList. Kind 0 is a real one (Categories) and cannot stand for "no list".
intptr_t RunListEditor(const CSettingsCommand& command) { return EditLookupList(command.TableKind, nullptr); }

using S = CAfterStep;
// Marks the rows that edit no lookup list. The columns below are id, right, KeepLevel, table kind,
// after-step and window. For example, 33043 checks right 27, opens list 0, refills the register's
// buttons and then puts the earlier security level back. A row with a null window stays in the
// table so that its menu item can be greyed.
constexpr auto kList = kNoTableKind;
// Products > Modifiers: lists 1-4, 5-8 (ids counting down) and 9-16.
const CSettingsCommand kCommands[] = {
    {33030, 6, true, kList, S::RefreshRegister, Run<CSettingsDlg>},
    {33254, 8, true, kList, S::None, Run<CSettingsPrinter>},
    {33081, 7, true, kList, S::RestorePrinter, Run<CSetEquipment>},
    {33032, 11, true, kList, S::None, Run<CPrintMessages>},
    {33033, 9, true, kList, S::RefreshTaxes, Run<CTaxTable>},
    {32981, 31, true, kList, S::None, Run<CTermsDlg>},
    {32990, 32, true, kList, S::None, Run<CCurrency>},
    {33171, 32, true, 14, S::None, RunListEditor},       // Currency Conversion
    {33039, 29, true, kList, S::None, Run<CEmployeeDlg>},
    {33354, kNoRight, false, kList, S::None, Run<CJobsDlg>},
    {33186, 13, true, kList, S::None, Run<CInvLayoutDlg>},
    {33272, 13, true, kList, S::None, Run<CSalesLabelDef>},
    {33271, 13, true, kList, S::None, RunLabelLayout},
    {33041, 69, true, kList, S::None, Run<CPayTypes>},
    {33217, 6, true, kList, S::None, Run<CSettingsStarter>},
    {33045, 12, true, kList, S::None, nullptr},          // Table Layout
    {33079, 10, true, kList, S::None, Run<CMailConfig>},
    {33097, 10, true, kList, S::None, Run<CSettingsMultiDlg>},
    {33165, 39, true, kList, S::RefreshButtons, Run<CNewItemDlg>},
    {33036, 15, true, kList, S::None, Run<CSaleDates>},  // Discounts
    {33044, 28, true, 11, S::None, RunListEditor},       // Departments
    {33043, 27, true, 0, S::RefreshButtons, RunListEditor},  // Categories
    {33042, 30, true, kList, S::None, RunSuppliers},
    {33259, kNoRight, true, 15, S::None, RunListEditor},  // Locations
    {33052, 40, true, 1, S::None, RunListEditor},
    {33053, 40, true, 2, S::None, RunListEditor},
    {33054, 40, true, 3, S::None, RunListEditor},
    {33055, 40, true, 4, S::None, RunListEditor},
    {33129, 40, true, 5, S::None, RunListEditor},
    {33128, 40, true, 6, S::None, RunListEditor},
    {33127, 40, true, 7, S::None, RunListEditor},
    {33126, 40, true, 8, S::None, RunListEditor},
    {33346, 40, true, 16, S::None, RunListEditor},
    {33347, 40, true, 17, S::None, RunListEditor},
    {33348, 40, true, 18, S::None, RunListEditor},
    {33349, 40, true, 19, S::None, RunListEditor},
    {33350, 40, true, 20, S::None, RunListEditor},
    {33351, 40, true, 21, S::None, RunListEditor},
    {33352, 40, true, 22, S::None, RunListEditor},
    {33353, 40, true, 23, S::None, RunListEditor},
    {32993, 23, true, kList, S::None, Run<CInvAdj>},
    {33223, 39, true, kList, S::None, RunLinkedProducts},  // Define Product & Case
    {33224, 39, true, kList, S::None, RunLinkedProducts},  // Define Product & Bulk Supply
    {33225, 39, true, kList, S::None, RunLinkedProducts},  // Define Product Kits
    {33037, 92, true, kList, S::ReloadSale, Run<CCustomerList>},
    {33006, 62, true, 12, S::None, RunListEditor},       // Club Discounts
    {33062, kNoRight, false, kList, S::None, RunBadChecksFindCommand},
    {33100, 22, true, kList, S::None, Run<CGiftCardDlg>},
    {33101, kNoRight, false, kList, S::None, Run<CGiftCardChx>},
    {33080, kNoRight, false, kList, S::None, Run<CMailSend>},
    {33218, kRightRecipes, true, kList, S::None, nullptr},  // Recipe Builder
    {33210, kNoRight, false, kList, S::None, RunAccountList},   // List of Accounts
    {33211, kNoRight, false, kList, S::None, Run<CACNew>},   // New Account
    {33213, kNoRight, false, kList, S::None, Run<CACBillNew2>},   // New Bills
    {33212, kNoRight, false, kList, S::None, Run<CACBillList>},   // Bills Due
    {33214, kNoRight, false, kList, S::None, Run<CACAutoTask>},
    {ID_CUSTOMERS_LIST_BUILDER, kNoRight, false, kList, S::None, Run<CReminderControl>},
    {33313, kNoRight, false, kList, S::None, Run<CCategorySort>},
    {33145, kNoRight, false, kList, S::TellReopen, Run<CTouchSort>},
    {33216, kNoRight, false, kList, S::TellReopen, Run<CTouchButtons>},
    {ID_TOOLS_WEBGEN, kNoRight, false, kList, S::None, nullptr},
    {33358, kNoRight, false, kList, S::None, Run<CPayouts>},
    {33323, 14, false, kList, S::None, Run<CSettingsMultiDlg>},
    {33327, 24, false, kList, S::None, Run<CStoreReports>},
};

// Only RefreshTaxes and RefreshRegister look at the result; the other steps run after a cancelled
// window too. Whatever touches Register is held back while RegisterIsOpen is zero, but the printer
// is restored and the sale reloaded with or without a register.
void RunAfterStep(CAfterStep step, intptr_t result) {
    switch (step) {
    case S::None: return;
    case S::RestorePrinter: LocalSet.RestoreDefaultPrinter(); return;
    case S::RefreshTaxes:
        if (result == IDOK && RegisterIsOpen) Register.RefreshSale();
        return;
    case S::RefreshButtons:
        if (!RegisterIsOpen) return;
        Register.FillCategoryButtons();
        Register.FillProductButtons();
        Register.SetFilterCaptions();
        return;
    case S::RefreshRegister:
        if (result == IDOK && RegisterIsOpen) Register.AfterGeneralSettings();
        return;
    case S::TellReopen:
        if (RegisterIsOpen) AfxMessageBox("To see the changes, close the sales windows and reopen it.");
        return;
    case S::ReloadSale:
        // The customer window may have changed the sale's customer.
        // A sale that cannot be read again has said so and stays as it is in memory.
        if (CurrentSale.IsOpen()) (void)LoadSale(static_cast<int32_t>(CurrentSale.InvoiceNumber));
        // The sale has been read again by now, so the register redraws from the new data;
        // refreshing ahead of LoadSale would show the old sale.
        if (!RegisterIsOpen) return;
        Register.RefreshSale();
        Register.RefreshSalesList();
        return;
    }
}

}  // namespace

// The search stops at the first match, so a second row with the same id would never be reached.
// The pointer leads into the constant table and stays valid for the whole run; an id without a row
// gives null.
const CSettingsCommand* FindSettingsCommand(UINT id) {
    const auto at = std::find_if(std::begin(kCommands), std::end(kCommands), [id](const auto& c) { return c.Id == id; });
    return at == std::end(kCommands) ? nullptr : &*at;
}

// The window comes as a callable and not from the row, which lets OpenRecipeBuilder use a row
// whose Window is null. Level and user are read before CheckSecurity so that the values from
// before the check can be put back. A nonzero answer from CheckSecurity means refused: neither the
// window nor the after-step runs.
void RunSettingsCommand(const CSettingsCommand& command, const std::function<intptr_t()>& window) {
    const uint8_t level = LocalSet.SecurityLevel;
    const uint8_t user = LocalSet.SecurityUser;
    if (command.Right != kNoRight && CheckSecurity(command.Right)) return;
    const intptr_t result = window();
    // Runs before the level is put back, so the after-step still works under the level the window
    // had.
    RunAfterStep(command.After, result);
    // True means that the level from before the command is kept, so it is written back. Row 33327
    // has false: it checks right 24 and leaves level and user as they are once its window closes.
    // Row 33259 checks no right, yet still undoes a change made while its window was open.
    if (!command.KeepLevel) return;
    LocalSet.SecurityLevel = level;
    LocalSet.SecurityUser = user;
}

// Goes by the null Window column, so giving a row its window is enough to stop the greying.
// MF_BYCOMMAND finds the items by id and not by position, so the same table serves menus with
// different layouts.
void GreyMissingSettingsCommands(CMenu& menu) {
    for (const CSettingsCommand& command : kCommands)
        if (!command.Window) menu.EnableMenuItem(command.Id, MF_BYCOMMAND | MF_GRAYED);
}

// Two levels of saving are nested here. RunSettingsCommand checks the row's right and remembers
// the state from before; the inner function remembers the state after that check, checks the same
// right again and restores its own pair first. The outer restore then brings back the state from
// before both checks.
void OpenRecipeBuilder(const std::function<intptr_t()>& window) {
    // The lookup is used without a null test, so the 33218 row must stay in the table even while
    // its Window is null.
    RunSettingsCommand(*FindSettingsCommand(33218), [&] {
        const uint8_t level = LocalSet.SecurityLevel;
        const uint8_t user = LocalSet.SecurityUser;
        // A refusal here skips only the window. IDCANCEL goes back to RunSettingsCommand, which
        // still runs the after-step (None for this row) and its own restore.
        if (CheckSecurity(kRightRecipes)) return static_cast<intptr_t>(IDCANCEL);
        const intptr_t result = window();
        LocalSet.SecurityLevel = level;
        LocalSet.SecurityUser = user;
        return result;
    });
}

// False tells OnCommand to offer the id to the next handler; that covers both an unknown id and a
// row with a null window. True means the command was taken, even if the right was refused or the
// window cancelled.
bool CMain::RunSettingsCommandById(UINT id) {
    const CSettingsCommand* command = FindSettingsCommand(id);
    if (!command || !command->Window) return false;
    RunSettingsCommand(*command, [command] { return command->Window(*command); });
    return true;
}

// Goes through the table and does not open the window directly, so the call gets the same check of
// right 6 and the same restored level as the menu command.
void CMain::OnSetupStarter() { RunSettingsCommandById(33217); }
