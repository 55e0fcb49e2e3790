/*
 * Builds the back-office window and routes its commands. On opening, the window publishes itself
 * in MainWindow, loads the local settings and posts itself a message that starts the remaining
 * start-up work. After that, OnCommand offers each menu command to the print, report, settings and
 * sale handlers in turn, and the message map gets what they leave. The register runs modally from
 * here, and the shared register and sale state is reset when it closes.
 */
#include "app/main_window.h"

#include "accounts/payment_history.h"
#include "input/access.h"
#include "app/sale_office.h"
#include "app/security_dlg.h"
#include "app/timers.h"
#include "app/tool_commands.h"
#include "customers/customer_windows.h"
#include "customers/customer_find.h"
#include "input/launchers.h"
#include "platform/resource.h"
#include "platform/window_icon.h"
#include "print/pole.h"
#include "products/quick_add.h"
#include "register/touch.h"
#include "remote/jobs.h"
#include "sale/sale.h"
#include "resources/exchange_activity.h"
#include "resources/main.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/termtable.h"

CMain* MainWindow = nullptr;
HWND MainWindowHandle = nullptr;

namespace {

constexpr uint8_t kOnScreenKeyboardOption = 0x04;  // of LocalSet.ScreenFlags

struct CMainButton {
    int Id;
    UINT Icon;
    int Label;
    int Term;  // the word of button and label; 0 keeps the template's
};
// A row's index is also the index into CMain::Buttons, which holds eight, so the table must not
// grow past eight rows without enlarging that array.
const CMainButton kButtons[] = {
    {IDC_MAIN_SALES, IDI_MAIN_SALES, IDC_MAIN_SALES_LABEL, 25},
    {IDC_MAIN_HELP, IDI_MAIN_HELP, IDC_MAIN_HELP_LABEL, 382},
    {IDC_MAIN_MANAGER, IDI_MAIN_MANAGER, IDC_MAIN_MANAGER_LABEL, 505},
    {IDC_MAIN_TIMECLOCK, IDI_MAIN_TIMECLOCK, IDC_MAIN_TIMECLOCK_LABEL, 156},
    {IDC_MAIN_EXIT, IDI_MAIN_EXIT, IDC_MAIN_EXIT_LABEL, 0},
    {IDC_MAIN_KITCHEN, IDI_MAIN_KITCHEN, IDC_MAIN_KITCHEN_LABEL, 457},
    {IDC_MAIN_BAR, IDI_MAIN_BAR, IDC_MAIN_BAR_LABEL, 458},
};
constexpr int kTitleTerm = 435;

}  // namespace

// A menu command gets this far only if none of the handlers in OnCommand took it, so an id listed
// in one of those as well would not reach its entry here.
BEGIN_MESSAGE_MAP(CMain, CDialog)
    ON_BN_CLICKED(IDC_MAIN_EXIT, OnOK)
    ON_BN_CLICKED(IDC_MAIN_SALES, OnSales)
    ON_BN_CLICKED(IDC_MAIN_HELP, OnHelp)
    ON_BN_CLICKED(IDC_MAIN_MANAGER, OnManager)
    ON_BN_CLICKED(IDC_MAIN_TIMECLOCK, OpenTimeClock)
    ON_BN_CLICKED(IDC_MAIN_KITCHEN, OnKitchen)
    ON_BN_CLICKED(IDC_MAIN_BAR, OnBar)
    ON_BN_CLICKED(IDC_MAIN_CARD_TEST, OnCardTerminalTest)
    ON_COMMAND(ID_TOOLS_TIMECLOCK, OpenTimeClock)
    ON_COMMAND(ID_ACCOUNTS_FIND_PO, OnFindPurchaseOrder)
    ON_COMMAND(ID_ACCOUNTS_NEW_PO, OnNewPurchaseOrder)
    ON_COMMAND(ID_ACCOUNTS_RECEIVE_ORDER, OnReceiveOrder)
    ON_COMMAND(ID_REMOTE_PRODUCT_UPDATES, OnCheckProductUpdates)
    ON_COMMAND(ID_REMOTE_EXCHANGE_ACTIVITY, OnExchangeActivity)
    ON_COMMAND(ID_REMOTE_SALES_REPORT, OnSendSalesReport)
    ON_COMMAND(ID_REMOTE_SUMMARY_REPORT, OnSendSummaryReport)
    ON_COMMAND(ID_REMOTE_INVENTORY_REPORT, OnSendInventoryReport)
    ON_MESSAGE(WM_GREY_MISSING_COMMANDS, OnGreyMissingCommands)
    ON_COMMAND(ID_CUSTOMERS_PAYMENT_HISTORY, ShowPaymentHistory)
    ON_COMMAND(ID_CUSTOMERS_HISTORY_WINDOW, OnCustomerHistoryWindow)
    ON_COMMAND(ID_INVENTORY_CHECK, OnInventoryCheck)
    ON_COMMAND(ID_TOOLS_TO_GO, OnToGoService)
    ON_COMMAND(ID_TOOLS_TABLE_STATUS, OnTableStatus)
    ON_COMMAND(ID_HELP_CENTER, OnHelp)
    ON_COMMAND(ID_FILE_BACKUP, BackupFiles)
    ON_COMMAND(ID_TOOLS_PAY_OUT, OnPayOut)
    ON_COMMAND(ID_SETTINGS_SECURITY, OnSecurityControl)
    ON_COMMAND(ID_FILE_CONNECT, OnConnect)
    ON_COMMAND(ID_FILE_OPEN_DRAWER, OnOpenDrawer)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// A temporary CMain only loads its icon, so it costs next to nothing.
CMain::CMain(CWnd* parent) : CDialog(IDD_MAIN, parent), Icon(LoadIcon(IDI_MAIN)) {}

CMain::~CMain() {
    // A transfer's progress must never be written into a window that is gone.
    if (TransferStatusWindow == this) TransferStatusWindow = nullptr;
    // Temporary CMain objects are destroyed through here too. Without this test, the end of one
    // would clear the pointer and handle of the window that is still running.
    if (MainWindow == this) {
        MainWindow = nullptr;
        MainWindowHandle = nullptr;
    }
    if (Icon) DestroyIcon(Icon);
}

// The globals are set before anything else of the window's own, so code called by the later steps
// already finds MainWindow.
BOOL CMain::OnInitDialog() {
    CDialog::OnInitDialog();
    MainWindow = this;
    MainWindowHandle = m_hWnd;
    SetMainWindow(this);
    SetWindowIcon(this, Icon, true);
    SetWindowIcon(this, Icon, false);
    LabelFont.CreatePointFont(160, "Arial");
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        Buttons[i].SubclassDlgItem(kButtons[i].Id, this);
        Buttons[i].SetIcon(kButtons[i].Icon);
        if (CWnd* label = GetDlgItem(kButtons[i].Label)) label->SetFont(&LabelFont);
    }
    // A failed version check short-circuits, so Load never reads that file. Either failure ends
    // the dialog before the message is posted, and PostInit does not run.
    if (CheckLocalFileVersion() || LocalSet.Load()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The window shows first; the start-up work runs once the message arrives.
    PostMessage(WM_MAIN_POSTINIT);
    return TRUE;
}

// Both private messages are handled here and have no map entry. This method sees only messages
// taken from the queue, so they must be posted; a sent one would pass it by.
BOOL CMain::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_MAIN_POSTINIT) {
        PostInit();
        return TRUE;
    }
    if (msg->message == WM_MAIN_KEYBOARD) {
        // The flag is one bit of several: 0x05 & 0x04 gives 0x04 and opens the keyboard, 0x03 &
        // 0x04 gives 0 and does not. The message is used up either way.
        if (LocalSet.ScreenFlags & kOnScreenKeyboardOption) LaunchOnScreenKeyboard();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// Without this override the base class would close the dialog on Escape and skip the exit
// sequence.
void CMain::OnCancel() { OnOK(); }

void CMain::SetCaptions() {
    SetWindowText(TermTable.Term(kTitleTerm));
    for (const auto& button : kButtons) {
        if (button.Term == 0) continue;
        const std::string word = TermTable.Term(button.Term);
        SetDlgItemText(button.Id, word);
        SetDlgItemText(button.Label, word);
    }
}

// Terms of the closed register's pole lines ("Register", "Closed").
constexpr int kRegisterTerm = 126;
constexpr int kClosedTerm = 206;

// DoModal returns only when the register closes, so the lines after it are the way back to the
// back office. RegisterIsOpen must drop to zero here, because the settings commands' after-steps
// rely on it before they touch Register.
void CMain::OnSales() {
    if (CheckSecurity(kRightOpenSales)) return;
    Register.DoModal();
    RegisterIsOpen = 0;
    LocalSet.CurrentInvoice = 0;
    (void)CurrentSale.ReadInvoice(0);  // a missing invoice 0 leaves an empty sale, shown as such
    PoleDisplay(TermTable.Term(kRegisterTerm), TermTable.Term(kClosedTerm));
}

void CMain::OnSecurityControl() {
    // Made before the check and alive until the method returns, so it spans the check, the window
    // and the early return.
    CKeepSecurity keep;
    if (CheckSecurity(kRightSecurityWindow)) return;
    CSecurity security;
    security.DoModal();
}

BOOL CMain::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    // Menu commands and accelerators only; a control's notification never runs a report.
    if (lParam == 0 && code == 0 && RunPrintCommand(LOWORD(wParam))) return TRUE;
    if (lParam == 0 && (code == 0 || code == 1) && RunReportCommand(LOWORD(wParam))) return TRUE;
    // Takes menu commands only (code 0). The report and sale handlers also accept accelerators
    // (code 1), so an accelerator with a settings id goes past this table.
    if (lParam == 0 && code == 0 && RunSettingsCommandById(LOWORD(wParam))) return TRUE;
    if (lParam == 0 && (code == 0 || code == 1) && RunSaleCommand(LOWORD(wParam))) return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

void CMain::OnTimer(UINT_PTR id) { OnScheduledTimer(id); }

