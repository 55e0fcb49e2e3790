#pragma once
// The back-office main window "Main": big picture buttons to the register, the help hub, the
// manager's dashboard and the time clock, and Exit. It is the end of every window's chain of
// owners, so the commands of the menus of other windows that those do not handle land here.
// Its launchers use nothing of a window, so the touch windows call them without one; other
// windows build a temporary CMain, never shown, for its helpers.
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/wnd.h"
#include "register/current_sale.h"
#include "register/register_state.h"  // RegisterIsOpen

// Private messages of the main window.
constexpr UINT WM_MAIN_KEYBOARD = WM_APP;         // opens the on-screen keyboard when chosen
constexpr UINT WM_MAIN_POSTINIT = WM_APP + 1;     // the start-up work

constexpr UINT ID_SETTINGS_SECURITY = 33035;
constexpr UINT ID_FILE_CONNECT = 33231;
constexpr UINT ID_PRODUCT_CONTROL = 33165;
constexpr UINT ID_FILE_OPEN_DRAWER = 32947;
constexpr UINT ID_FILE_BACKUP = 33132;
constexpr UINT ID_HELP_CENTER = 33085;
constexpr UINT ID_TOOLS_PAY_OUT = 33141;
constexpr UINT ID_TOOLS_TIMECLOCK = 33131;
constexpr UINT ID_TOOLS_TO_GO = 33243;
constexpr UINT ID_TOOLS_TABLE_STATUS = 33345;
constexpr UINT ID_ACCOUNTS_FIND_PO = 33072;
constexpr UINT ID_ACCOUNTS_NEW_PO = 33073;
constexpr UINT ID_ACCOUNTS_RECEIVE_ORDER = 33074;
constexpr UINT ID_REMOTE_PRODUCT_UPDATES = 33321;
constexpr UINT ID_REMOTE_SALES_REPORT = 33329;
constexpr UINT ID_REMOTE_SUMMARY_REPORT = 33331;
constexpr UINT ID_REMOTE_INVENTORY_REPORT = 33333;
constexpr UINT ID_CUSTOMERS_PAYMENT_HISTORY = 33068;
constexpr UINT ID_CUSTOMERS_HISTORY_WINDOW = 33069;
// Tools > Inventory Check of the products window and Products > Check Stock.
constexpr UINT ID_INVENTORY_CHECK = 33071;
// File > Choose Printer 1... to Choose Printer 6... and Choose Sales Label Printer...: slots 0-6.
constexpr UINT kChoosePrinterCommands[] = {32946, 33063, 33134, 33150, 33151, 33339, 33340};
// The register's File > Printer 1 to Printer 5: slots 0-4.
constexpr UINT kPrintSaleCommands[] = {32783, 32974, 33135, 33152, 33153};
// The commands on the current sale of the Customers and Tools menus.
constexpr UINT ID_CUSTOMERS_MAKE_PAYMENT = 33219;
constexpr UINT ID_TOOLS_BACKORDER = 33255;
constexpr UINT ID_TOOLS_SHIPPING_STATUS = 33242;
constexpr UINT ID_TOOLS_SHIPPING_ADDRESS = 33262;
constexpr UINT ID_TOOLS_EMAIL_INVOICE = 33263;

class CMain : public CDialog {
public:
    explicit CMain(CWnd* parent = nullptr);
    ~CMain() override;


    // The check of the local settings file before it is loaded: true when the start must stop
    // (the file is locked or read-only, or of another version).
    bool CheckLocalFileVersion();
    // The start-up work, in its fixed order, once the window shows.
    void PostInit();
    // The once-a-day backup offer of register 1 at exit: made unless a complete backup was
    // taken today.
    void DailyBackup();
    // File > Backup Files: into a folder the user chooses, which is kept for the daily backup.
    void BackupFiles();
    // The Help button: the one Help Center, made on first use and brought to the top after.
    void OnHelp();
    // Tools > Pay Out: an amount and a description paid out of the drawer.
    void OnPayOut();
    // Settings > Setup Starter.
    void OnSetupStarter();
    // The TimeClock button and Tools > TimeClock: the time clock, with no right checked.
    void OpenTimeClock();
    // The Kitchen and Bar buttons: the ticket monitor of that station.
    void OnKitchen();
    void OnBar();
    // The hidden Card Terminal Test button: the local card terminal's test window.
    void OnCardTerminalTest();
    // The Manager button: the "Manager Control" dashboard.
    void OnManager();
    // Accounts > Find Purchase Order, New Purchase Order, Receive Order.
    void OnFindPurchaseOrder();
    void OnNewPurchaseOrder();
    void OnReceiveOrder();
    // The Remote menu's transfers, run here while the user waits.
    void OnCheckProductUpdates();
    void OnExchangeActivity();
    void OnSendSalesReport();
    void OnSendSummaryReport();
    void OnSendInventoryReport();
    // The modeless Payment History, Customer History and Low Inventory Check windows, each made
    // once.
    void ShowPaymentHistory();
    void OnCustomerHistoryWindow();
    void OnInventoryCheck();
    // Tools > To-Go Service and Tools > Table Status.
    void OnToGoService();
    void OnTableStatus();

    // The File menu (app/main_print.cpp). Each prints the current sale; a slot's printer is the
    // default printer only for the job and the start-up one is put back after it.
    void OnConnect();
    void OnOpenDrawer();
    // A slot's printer, then its copies, style and item filter (or the label windows of slots
    // 6 and 7).
    void ChoosePrinter(uint16_t slot);
    // File > Printer 1-6 (slots 0-5): the print dialog, then the sale by the slot's style.
    void PrintSaleOnPrinter(int slot);
    // File > Printer Sales Labels.
    void OnPrintSalesLabels();
    // The printer commands of the File menus, by their tables of command ids; false for any
    // other command.
    bool RunPrintCommand(UINT id);
    // The register's Tools > Z-Out: the drawer opens, then the reconciliation closes the period.
    void ZOut();
    // The commands of the report menus; false for any other command.
    bool RunReportCommand(UINT id);
    // The commands that open one window each (app/main_settings.cpp); false for another id or
    // a command whose window is not in the program yet.
    bool RunSettingsCommandById(UINT id);

    // The commands on the current sale (app/sale_commands.cpp). A payment on account, also
    // called by the register directly.
    void MakePayment();
    // The sale as an HTML copy to its customer; always MIME HTML, whatever the mail options.
    void OnEmailThisInvoice();
    void OnShippingStatus();
    void OnSetShippingAddress();
    void OnBackorder();
    // Those commands by their menu ids, then the sale commands below; false for any other.
    bool RunSaleCommand(UINT id);

    // The back office's sale commands (app/sale_office.cpp), from the register's Sales and
    // Tools menus and the report windows' Customer menu.
    void ClearThisSale();
    void OnEditThisSale();
    void OnVoidThisSale();
    void OnSplitSale();
    // The register calls it too: beeps without an open sale.
    void OpenSplitTicket();
    void OnQuoteSave();
    void OnQuotePrint();
    void OnQuoteFind();
    void OnSalesControl();
    void OnSaleInformation();
    void OnDiscountLevels();
    void OnCustomerBalance();
    void OnActivityLog();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The exit sequence: Enter, Escape, Exit and the window manager's close all come here.
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id);
    // The register menu's entries whose windows are not in the program are greyed.
    LRESULT OnGreyMissingCommands(WPARAM, LPARAM menu);
    void OnSecurityControl();
    // The Sales button: the register, then the back office again with invoice 0 current.
    void OnSales();
    void SetCaptions();

    HICON Icon = nullptr;
    CButtonST Buttons[8];
    CFont LabelFont;
    DECLARE_MESSAGE_MAP()
};



// The running main window and its handle; null before it initialises and after it closes.
extern CMain* MainWindow;
extern HWND MainWindowHandle;
// The shared brushes, made by the start-up.
extern CBrush BlackBrush;
extern CBrush WhiteBrush;
extern CBrush TanBrush;
