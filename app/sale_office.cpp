// The back office's commands on the current sale: clear, edit, void and split it, its quotes,
// Sales Control, the sale information window, discount levels, the customer's statement and
// the activity log. Each protected one checks its right and puts the level and user back.
#include <string>

#include "accounts/dues.h"
#include "accounts/statements.h"
#include "input/access.h"
#include "app/main_window.h"
#include "app/sale_office.h"
#include "app/settings_commands.h"
#include "customers/customer_windows.h"
#include "input/prompts.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "register/current_sale.h"
#include "register/find_sales.h"
#include "register/register_state.h"
#include "register/sale_info.h"
#include "register/touch.h"
#include "restaurant/split_ticket.h"
#include "sale/quotes_window.h"
#include "sale/sale.h"
#include "sale/sale_changes.h"
#include "sale/sale_finders.h"
#include "sale/sale_info_rows.h"
#include "sale/sales_io.h"
#include "staff/log_dlg.h"
#include "store/activitylog.h"
#include "store/localset.h"
#include "store/sounds.h"

namespace {

constexpr int kEntryBox = 2458;
constexpr size_t kNotesLength = 119;

// The register after a command: A its sale and sales list, B with the entry box focused too,
// C showing the current sale's number.
enum class CRefresh { A, B, C };
void RefreshRegister(CRefresh kind) {
    if (!RegisterIsOpen) return;
    if (kind == CRefresh::C) {
        Register.RefreshSale();
        Register.ShownInvoiceNumber = CurrentSale.InvoiceNumber;
        Register.RefreshSalesList();
        return;
    }
    RefreshRegisterSale();
    if (kind == CRefresh::B)
        if (CWnd* box = Register.GetDlgItem(kEntryBox)) box->SetFocus();
}

bool Never() { return false; }

// The sale commands by menu id. Available null: always there; otherwise the command is greyed
// while its window is not in the program.
struct CSaleCommand {
    UINT Id;
    void (CMain::*Run)();
    bool (*Available)();
};
const CSaleCommand kSaleCommands[] = {
    {ID_SALES_CLEAR, &CMain::ClearThisSale, nullptr},
    {ID_SALES_EDIT, &CMain::OnEditThisSale, nullptr},
    {ID_SALES_VOID, &CMain::OnVoidThisSale, nullptr},
    {ID_SALES_SPLIT, &CMain::OnSplitSale, SplitTicketAvailable},
    {ID_SALES_QUOTE_SAVE, &CMain::OnQuoteSave, nullptr},
    {ID_SALES_QUOTE_PRINT, &CMain::OnQuotePrint, nullptr},
    {ID_SALES_QUOTE_FIND, &CMain::OnQuoteFind, nullptr},
    {ID_SALES_CONTROL, &CMain::OnSalesControl, nullptr},
    {ID_SALES_INFORMATION, &CMain::OnSaleInformation, nullptr},
    {ID_SALES_DISCOUNT_LEVELS, &CMain::OnDiscountLevels, nullptr},
    {ID_CUSTOMER_BALANCE, &CMain::OnCustomerBalance, nullptr},
    // The rentals list and the reservations grid are not in the program.
    {ID_SALES_RENTAL_RETURN, nullptr, Never},
    {ID_TOOLS_RESERVATIONS, nullptr, Never},
    {ID_TOOLS_ACTIVITY_LOG, &CMain::OnActivityLog, nullptr},
};

const CSaleCommand* FindSaleCommand(UINT id) {
    for (const CSaleCommand& command : kSaleCommands)
        if (command.Id == id) return &command;
    return nullptr;
}

bool IsAvailable(const CSaleCommand& command) { return command.Run && (!command.Available || command.Available()); }

}  // namespace

bool RunBackOfficeSaleCommand(CMain& main, UINT id) {
    const CSaleCommand* command = FindSaleCommand(id);
    if (!command) return false;
    if (IsAvailable(*command))
        (main.*command->Run)();
    else
        PlayChord();
    return true;
}

LRESULT CMain::OnGreyMissingCommands(WPARAM, LPARAM menu) {
    GreyMissingSaleCommands(*reinterpret_cast<CMenu*>(menu));
    GreyMissingSettingsCommands(*reinterpret_cast<CMenu*>(menu));
    return 0;
}

void GreyMissingSaleCommands(CMenu& menu) {
    for (const CSaleCommand& command : kSaleCommands)
        if (!IsAvailable(command)) menu.EnableMenuItem(command.Id, MF_BYCOMMAND | MF_GRAYED);
}

void CMain::ClearThisSale() { ::ClearThisSale(); }

void CMain::OnEditThisSale() { EditThisSale(); }

void CMain::OnVoidThisSale() { VoidThisSale(); }

void CMain::OnSplitSale() {
    const CKeepSecurity keep;
    if (CheckSecurity(kRightSplitSale)) return;
    OpenSplitTicket();
}

void CMain::OpenSplitTicket() { ::OpenSplitTicket(); }

void CMain::OnQuoteSave() {
    CGetNameDlg name;
    name.Text = FieldText(CurrentSale.Notes);
    if (name.DoModal() == IDOK) SetFieldText(CurrentSale.Notes, name.Text.substr(0, kNotesLength));
    CurrentSale.SaveQuote();
}

void CMain::OnQuotePrint() {
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    LocalSet.SelectPrinter(0);
    if (dialog.DoModal() == IDOK) {
        HDC dc = dialog.TakePrinterDC();
        PrintContext.Dc.Attach(dc);
        const uint8_t style = PrintContext.Style;
        PrintContext.Style = style == kStyleRollReceipt || style == kStyleRollList || style == kStyleRollQuote
                                 ? kStyleRollQuote
                                 : kStyleInvoiceQuote;
        CurrentSale.PrintReceipt();
        PrintContext.Dc.Detach();
        DeletePrinterDC(dc);
    }
    LocalSet.RestoreDefaultPrinter();
}

void CMain::OnQuoteFind() {
    if (!RegisterIsOpen) {
        AfxMessageBox("Please open the sales window first.");
        return;
    }
    Register.NewSale();
    CFindQuote quotes;
    if (quotes.DoModal() != IDOK) return;
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    RefreshRegister(CRefresh::B);
}

void CMain::OnSalesControl() {
    const CKeepSecurity keep;
    if (CheckSecurity(kRightSalesControl)) return;
    const int32_t before = CurrentSale.InvoiceNumber;
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    {
        CFindSales find;
        find.DoModal();
    }
    if (RegisterIsOpen) {
        Register.ShownInvoiceNumber = CurrentSale.InvoiceNumber;
        RefreshRegister(CRefresh::A);
    } else if (CurrentSale.InvoiceNumber != before) {
        // Without the sales screen invoice 0 stays this register's current sale.
        LocalSet.CurrentInvoice = 0;
        CurrentSale.ReadInvoice(0);
        AfxMessageBox("To view this sale you must be in the sales screen first.");
    }
}

void CMain::OnSaleInformation() {
    OpenSaleInfo(nullptr);
    RefreshRegister(CRefresh::A);
}

void CMain::OnDiscountLevels() {
    const CKeepSecurity keep;
    if (CheckSecurity(kRightDiscountLevels)) return;
    RunDiscountLevels();
    if (!CurrentSale.IsOpen()) return;
    CurrentSale.CalcTotals();
    if (RegisterIsOpen) Register.RefreshSale();
}

void CMain::OnCustomerBalance() {
    const CKeepSecurity keep;
    if (CheckSecurity(kRightCustomerBalance)) return;
    StatementText(CurrentSale.Customer);
}

void CMain::OnActivityLog() {
    const int32_t chosen = RunActivityLog();
    if (chosen < 0) return;
    if (chosen != CurrentSale.InvoiceNumber) {
        if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
        (void)LoadSale(chosen);  // it says itself when the sale cannot be read
    }
    RefreshRegister(CRefresh::C);
}
