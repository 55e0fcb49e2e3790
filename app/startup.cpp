// The start and the end of the program: the instance guard, the check of the local settings,
// the start-up work in its fixed order and the exit sequence of the main window.
#include "app/startup.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "accounts/accounts.h"
#include "input/access.h"
#include "app/fatal.h"
#include "app/main_window.h"
#include "app/timers.h"
#include "platform/file.h"
#include "platform/locks.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "print/display.h"
#include "print/upc_format.h"
#include "recon/recon.h"
#include "recon/track.h"
#include "remote/activity.h"
#include "remote/schedule.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "sale/stale.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/payment_work.h"
#include "store/products.h"
#include "store/stock.h"
#include "store/stock_journal.h"
#include "store/vendors.h"
#include "store/webtexts.h"
#include "tender/giftcards.h"
#include "tender/pccharge.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/mail_send.h"

CKestrelApp App;
CBrush BlackBrush;
CBrush WhiteBrush;
CBrush TanBrush;

namespace {

constexpr const char* kLocalFileName = "LocalFileNames.plf";
constexpr const char* kInstanceLockFile = "Tillora.lock";
constexpr uint8_t kSchedulingRegister = 1;

void CreateFolderUnlessThere(const std::string& path) {
    if (!FolderExists(path)) CreateFolder(path);
}

// The named lists, in the order the start-up loads them; the employees come between.
void LoadNamedLists() {
    DeptList.Load("Product Dept");
    CatList.Load("Product Cat");
    SubCatList.Load("Product Cat2");
    ClubList.Load("Club");
    RefreshClubList();
    CustTypeList.Load("CustType");
    CustTypeList.Sort();
    CustTypeList.Save("CustType");
    TCDB.Load();
    ShipByList.Load("ShipBy");
    for (int group = 1; group <= 16; ++group) ModLists[group - 1].Load(ModListName(group));
    LocationList.Load("Product Location");
    ExchangeRateList.Load("Exchange Rates");  // the receipts' currencies
}

}  // namespace

int CKestrelApp::InitInstance() {
    switch (TakeInstanceGuard(GetProgramFolder() + kInstanceLockFile)) {
    case InstanceGuard::Acquired: break;
    case InstanceGuard::Failed: AfxMessageBox("Failed to create the instance mutex."); break;
    case InstanceGuard::AlreadyRunning:
        AfxMessageBox("The program is allready running.\n\nClosing this instance.");
        return 0;
    }
    CMain main;
    SetMainWindow(&main);
    main.DoModal();
    CloseExchangeActivity();
    SetMainWindow(nullptr);
    // Receipt copies still going out are waited for, on every way out.
    JoinBackgroundMail();
    return TakeExitCode();
}

bool CMain::CheckLocalFileVersion() {
    const std::string path = GetProgramFolder() + kLocalFileName;
    CFile file;
    int cause = 0;
    if (!file.Open(path, OpenFlags::ReadShared, &cause)) {
        if (cause != FileCause::AccessDenied) return false;  // a first start: the load makes it
        AfxMessageBox(
            "This file seems to be Read only or locked.\n\nThe program can't be run off a CD\n\nIf the files were "
            "copied from a CD,\nyou must quit the program and remove\nthe Read Only flags from all the\n(.tlr), (.plf) "
            "and (.pos) files.");
        return true;
    }
    auto stored = std::make_unique<CLocalSet>();
    file.Read(stored.get(), sizeof(CLocalSet));
    file.Close();
    const CLocalSet program;
    if (stored->Version == program.Version) return false;
    AfxMessageBox("LocalFileNames.plf file version incompatable.\n\nOther Version: " + std::to_string(stored->Version) +
                  "\nThis Version: " + std::to_string(program.Version) + "\n\n");
    return true;
}

void CMain::PostInit() {
    if (Head.CheckVersion() != 0) {
        AfxMessageBox("Can not open Header file. Closing.");
        EndDialog(IDCANCEL);
        return;
    }
    CreateFolderUnlessThere(LocalSet.GetFileName("Shortage Folder"));
    CreateFolderUnlessThere(LocalSet.GetFileName("Remote Folder"));
    CreateFolderUnlessThere(LocalSet.GetDataFolder() + "PO/");
    Head.ResetStartupRanges();
    if (LocalSet.LineWidth < 20 || LocalSet.LineWidth > 60) LocalSet.LineWidth = 32;
    InitNumberFormats();
    // Kitchen and bar orders go to the order printers until the monitor takes them over again.
    // The copy in memory already says so for this register.
    (void)ChangeHead([](CHead& head) { head.MonitorControlsOrders = 0; });
    GlobalSettings.Load();
    if (const std::string failure = LoadProducts(); !failure.empty()) {
        FatalExit(failure + "\n\nExiting program\n");
        return;
    }
    // A stock change stopped half way is finished before anything reads the stock.
    if (const std::string finished = FinishStoppedStockChange(); !finished.empty()) AfxMessageBox(finished);
    if (!AllocateCustomerIndex()) {
        AfxMessageBox("Not enough memory to run");
        EndDialog(IDCANCEL);
        return;
    }
    RefreshCustomerIndex(true);
    WsTexts.Load();
    TermTable.BuildDefaultTerms();
    Head.SetCaptionIds();
    LoadNamedLists();
    TCDB.FinishStoppedPunches();
    LoadVendorList();
    (void)PCChargeSettings.Load();  // without the file the card settings keep their defaults
    if (!LoadUpcFormat()) AfxMessageBox("Cannot find or create UPC file error.");
    // What a stop left half written: an apply of money on account, an account's balance.
    FinishStoppedPaymentWork();
    RelinkSalesInDoubt();  // a sale stopped after its tender took a payment
    (void)SettleAccountBalances();  // a balance that cannot be written now is settled next time

    // What a register stopped half way through leaves on the gift cards is settled before this
    // one takes a sale of its own.
    MendGiftCards();
    ReadInvoiceCount(InvoiceCount);
    if (InvoiceCount == 0) {
        CurrentSale.NewInvoice();
        ReadInvoiceCount(InvoiceCount);
    }
    LocalSet.CurrentInvoice = 0;
    (void)LoadSale(0);  // a register without a stored sale starts with an empty one

    LocalSet.FillEmptyPrinterSlots();
    // The repairs again: the change above read the stored record back.
    Head.ResetStartupRanges();
    if (!Head.ScreenFontChosen) {
        if (CFont* font = GetFont()) {
            LOGFONT log{};
            if (font->GetLogFont(&log)) SetFieldText(LocalSet.ScreenFont, log.lfFaceName);
        }
        // The ranges in memory are reset for this session either way.
        (void)ChangeHead([](CHead& head) { head.ResetStartupRanges(); });
    }
    SetCaptions();
    CUpdateOutcome update;
    if (ApplyUpdateFile(&update, nullptr, {TermTable.Term(26), TermTable.Term(88)})) AfxMessageBox(update.Message);

    // Refused: the program ends here, with nothing put back.
    if (CheckSecurity(kRightStartProgram)) {
        PostQuitMessage(0);
        return;
    }
    LocalSet.SecurityLevel = 0;
    LocalSet.SecurityUser = 0;
    CompleteStoppedZOuts();

    if (LocalSet.RegisterNumber == kSchedulingRegister) {
        ClearStaleEmptySales();
        UpdateReportSchedule();
        ScheduleProductUpdateTimer();
        ScheduleTodaySalesTimer();
        ScheduleSalesSummaryTimer();
        ScheduleInventoryReportTimer();
        ScheduleEmailReportsTimer();
        ScheduleTrackTimer();
    }
    if (Head.ShowSettingsStarter) OnSetupStarter();
    BlackBrush.CreateSolidBrush(RGB(0, 0, 0));
    WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    TanBrush.CreateSolidBrush(RGB(224, 190, 162));
    PostMessage(WM_MAIN_KEYBOARD);
}

void CMain::OnOK() {
    if (CheckSecurity(kRightExitProgram)) return;
    LocalSet.RestoreDefaultPrinter();
    if (LocalSet.RegisterNumber == kSchedulingRegister) {
        UpdateTrack();
        DailyBackup();
    }
    // The modeless windows that exist so far; the others come with their subsystems.
    CloseCustomerDisplay();
    // A transfer still running would outlive the window it reports to.
    JoinScheduledJobs();
    EndDialog(IDOK);
}
