/*
 * Runs the hub dialog from which a new store is set up: a button click goes through the message
 * map to a handler that opens one modal settings window and returns when it closes. The preset
 * buttons open no settings window of their own; they hand an enum value to ApplyServicePreset or
 * ApplyKitchenPreset, which store the whole option set at once. The dialog keeps no values itself,
 * so there is nothing to confirm or undo when it is closed. Some handlers test a right, a limit or
 * the presence of jobs first and return without opening anything.
 */
#include "app/settings_starter.h"

#include "input/access.h"
#include "app/main_window.h"
#include "app/security_dlg.h"
#include "app/set_equipment.h"
#include "app/settings_dlg.h"
#include "app/settings_store.h"
#include "app/tax_table.h"
#include "platform/button.h"
#include "platform/msgbox.h"
#include "print/print_messages.h"
#include "products/product_simple_edit.h"
#include "products/product_wizard.h"
#include "products/products_window.h"
#include "register/touch_buttons.h"
#include "staff/employee_dlg.h"
#include "staff/jobs.h"
#include "resources/settings.h"
#include "store/head.h"
#include "store/jobs.h"
#include "store/localset.h"
#include "tender/pay_types_dlg.h"

namespace {

constexpr uint16_t kReceiptSlot = 0;
// Slot numbers passed to ChoosePrinter. Slot 1 is also the first of the slots 1 to 3 that
// ApplyKitchenPreset sets up.
constexpr uint16_t kKitchenSlot = 1;
constexpr int kRightNewEmployee = 29;

}  // namespace

// Preset buttons are mapped as ranges because one handler serves several buttons and needs the id
// of the one clicked. IDC_ST_MONITOR is a range of one for the same reason.
BEGIN_MESSAGE_MAP(CSettingsStarter, CDialog)
    ON_BN_CLICKED(IDC_ST_TAX, OnTax)
    ON_BN_CLICKED(IDC_ST_PRINTER, OnPrinter)
    ON_BN_CLICKED(IDC_ST_PRODUCTCONTROL, OnProductControl)
    ON_BN_CLICKED(IDC_ST_ADDPRODUCTS, OnAddProducts)
    ON_BN_CLICKED(IDC_ST_GENERAL, OnGeneral)
    ON_BN_CLICKED(IDC_ST_PAYTYPES, OnPayTypes)
    ON_BN_CLICKED(IDC_ST_JOBS, OnJobs)
    ON_BN_CLICKED(IDC_ST_EMPLOYEES, OnEmployees)
    ON_BN_CLICKED(IDC_ST_SECURITY, OnSecurity)
    ON_BN_CLICKED(IDC_ST_TOOLS, OnTools)
    ON_BN_CLICKED(IDC_ST_SHOWATSTART, OnShowAtStartup)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ST_SERVICE_UNCHANGED, IDC_ST_TABLE, OnServicePreset)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ST_FAST, IDC_ST_BAR, OnServicePreset)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ST_KITCHEN_UNCHANGED, IDC_ST_KITCHEN_PRINTER, OnKitchenPreset)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ST_MONITOR, IDC_ST_MONITOR, OnKitchenPreset)
END_MESSAGE_MAP()

CSettingsStarter::CSettingsStarter(CWnd* parent) : CDialog(IDD_SETTINGSSTARTER, parent) {}

BOOL CSettingsStarter::OnInitDialog() {
    // The base call comes first: it prepares the dialog's controls for the lines below.
    CDialog::OnInitDialog();
    GetDlgItem(IDC_ST_TOOLS)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_ST_TOOLS_TEXT)->ShowWindow(SW_SHOW);
    CheckDlgButton(IDC_ST_SHOWATSTART, Head.ShowSettingsStarter ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CSettingsStarter::OnTax() {
    CTaxTable tax;
    tax.DoModal();
}

// The steps run in a fixed order: pick the receipt printer, edit the equipment, restore the
// default printer, then edit the messages. Cancelling one window does not skip the next, as no
// result is looked at.
void CSettingsStarter::OnPrinter() {
    CMain main;
    main.ChoosePrinter(kReceiptSlot);
    CSetEquipment equipment;
    equipment.DoModal();
    LocalSet.RestoreDefaultPrinter();
    CPrintMessages messages;
    messages.DoModal();
}

// The starter is protected already: no right of its own, and no register to refresh.
void CSettingsStarter::OnProductControl() {
    CNewItemDlg products;
    products.DoModal();
}

void CSettingsStarter::OnAddProducts() {
    // The limit is tested before the window exists, so no product is typed in that could not be
    // added.
    if (ProductLimitReached()) return;
    CProductSimpleEdit edit(this);
    // Must be set before DoModal, which returns only after the window has closed.
    edit.State = kSimpleNewProduct;
    edit.DoModal();
}

void CSettingsStarter::OnGeneral() {
    CSettingsDlg general;
    general.DoModal();
}

void CSettingsStarter::OnPayTypes() {
    CPayTypes payTypes;
    payTypes.DoModal();
}

void CSettingsStarter::OnJobs() {
    CJobsDlg jobs(this);
    jobs.DoModal();
}

// Employees need a job to be given: none is offered before one is made.
void CSettingsStarter::OnEmployees() {
    // CheckSecurity returns true when the action is to be stopped, so a true result leaves the
    // handler.
    if (CheckSecurity(kRightNewEmployee)) return;
    // The list is read again at each click, so a job just made through OnJobs counts at once.
    // Load's own result is dropped; only Count decides.
    CJobList jobs;
    (void)jobs.Load();
    if (jobs.Count == 0) {
        AfxMessageBox("Jobs must be created before employees.  For example: create a job for Cashiers, Managers, "
                      "Waiters, etc..");
        return;
    }
    CEmployeeDlg employees(this);
    employees.DoModal();
}

// "Select Tools": the functions on the sales screen and the toolbars.
void CSettingsStarter::OnTools() {
    CTouchButtons tools(this);
    tools.DoModal();
}

// The level a password raises here stays raised until the opening command puts its own back.
void CSettingsStarter::OnSecurity() {
    if (CheckSecurity(kRightSecurityWindow)) return;
    CSecurity security;
    security.DoModal();
}

// Stored at the click itself, without waiting for the dialog to be closed with OK.
void CSettingsStarter::OnShowAtStartup() { StoreShowSettingsStarter(IsDlgButtonChecked(IDC_ST_SHOWATSTART) != 0); }

void CSettingsStarter::OnServicePreset(UINT id) {
    switch (id) {
    case IDC_ST_SERVICE_UNCHANGED: ApplyServicePreset(CServicePreset::Unchanged); break;
    case IDC_ST_TABLE: ApplyServicePreset(CServicePreset::Table); break;
    case IDC_ST_FAST: ApplyServicePreset(CServicePreset::Fast); break;
    case IDC_ST_BAR: ApplyServicePreset(CServicePreset::Bar); break;
    default: break;
    }
}

// Two of the choices return at once, as they need no printer; the two printer choices break out of
// the switch to pick one for the kitchen slot. The preset is already stored by then, so cancelling
// the printer choice does not take it back.
void CSettingsStarter::OnKitchenPreset(UINT id) {
    switch (id) {
    case IDC_ST_KITCHEN_UNCHANGED: ApplyKitchenPreset(CKitchenPreset::Unchanged); return;
    case IDC_ST_MONITOR: ApplyKitchenPreset(CKitchenPreset::Monitor); return;
    case IDC_ST_KITCHEN_PRINTER: ApplyKitchenPreset(CKitchenPreset::Printer); break;
    case IDC_ST_REGISTER_PRINTER: ApplyKitchenPreset(CKitchenPreset::RegisterPrinter); break;
    default: return;
    }
    CMain main;
    main.ChoosePrinter(kKitchenSlot);
}
