// The operations of the register functions: what each function code does when pressed.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "accounts/make_payment.h"
#include "accounts/payment_history.h"
#include "customers/bad_checks.h"
#include "customers/customer_windows.h"
#include "platform/keyboard.h"
#include "input/hide.h"
#include "input/launchers.h"
#include "input/number_pad.h"
#include "input/prompts.h"
#include "inventory/stock_reports.h"
#include "print/printjobs.h"
#include "reports/inventory_out_list.h"
#include "recon/run_recon.h"
#include "register/current_sale.h"
#include "register/function_popups.h"
#include "register/office_commands.h"
#include "register/register_state.h"
#include "register/sale_info.h"
#include "register/sales_list.h"
#include "register/touch.h"
#include "register/touch_favorites.h"
#include "reports/reports.h"
#include "rental/rent_windows.h"
#include "sale/add_item.h"
#include "sale/find_item.h"
#include "sale/find_product.h"
#include "sale/lines.h"
#include "sale/product_info.h"
#include "sale/return_reason.h"
#include "sale/returns.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "sale/scale.h"
#include "staff/time_clock.h"
#include "store/access_check.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "tender/giftcard_chx.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/amazon.h"

namespace {

constexpr uint8_t kHideMenuBar = 0x40;
constexpr int kNoRight = -1;
constexpr int kRightOptions = 18;
constexpr int kRightOnlineSearch = 19;
constexpr int kRightQuickAdd = 50;
constexpr int kRightTradeIn = 86;
constexpr int kRightReturn = 87;
constexpr int kRightApplication1 = 102;
constexpr int kRightApplication2 = 103;
constexpr int kTermHandling = 36;
constexpr int kTermSelect = 148;
constexpr int kTermShipDate = 211;
constexpr int kTermFoodStamp = 526;
constexpr size_t kNameTagLength = 29;


// Functions that run one command of the back office or one window of another subsystem, with
// the level kept around it.
struct CCommandFunction {
    // The code must have no case in RunOperation's switch, which is tried first and would hide the
    // entry.
    uint8_t Code;
    void (*Run)();
    int Right = kNoRight;  // asked first; a refusal ends the function
    bool Refresh = false;  // the sale and the list are shown again afterwards
};
void RunZOut() { RunReconciliation(Reconciliation::ZOut); }

// The histories open beside the register, once each.
void OpenCustomerHistory() {
    // A null result means that no window was opened, and the chord is the only sign the cashier
    // gets.
    if (!CreateCustomerHistoryWindow(nullptr)) PlayChord();
}
void OpenPaymentHistory() {
    if (!CreatePaymentHistoryWindow(nullptr)) PlayChord();
}
void TakePayment() { (void)MakePayment(); }  // the register shows the sale again either way

void OpenTimeClock() {
    CTimeClock clock;
    clock.DoModal();
}

// RunOperation reaches this table from its default case. A code found neither there nor here goes
// on to OpenFunctionWindow, so a new plain command needs just an entry in this table.
const CCommandFunction kCommandFunctions[] = {
    {9, PayOut},
    {13, ClearThisSale},
    {16, OpenCustomerHistory},
    {17, OpenDrawer},
    {27, OpenPaymentHistory},
    {28, OpenSplitTicket},
    {29, TakePayment, kNoRight, true},
    {32, ShowShippingStatus},
    {36, RunZOut},
    {40, OpenTimeClock},
    {43, RunInventoryOutList},
    {45, LaunchApplication1, kRightApplication1},
    {46, LaunchApplication2, kRightApplication2},
    {47, OpenOnScreenKeyboard},
    {49, LaunchCalculator},
    {51, ReportServerPayout},
};

const CCommandFunction* FindCommandFunction(uint8_t code) {
    for (const auto& f : kCommandFunctions)
        if (f.Code == code) return &f;
    return nullptr;
}

// The field is zeroed first so that a shorter name leaves no tail of the old one. At most 29 bytes
// are copied: a name of 40 keeps its first 29.
void SetNameTag(CSale& sale, const std::string& text) {
    std::memset(sale.Name, 0, sizeof sale.Name);
    std::memcpy(sale.Name, text.data(), std::min(text.size(), kNameTagLength));
}

// The line the line tools act on; -1 when none is selected or its slot is empty.
int16_t ToolLine() {
    if (SelectedLine < 0 || SelectedLine >= kSaleItems) return -1;
    const CSaleItem& item = CurrentSale.Items[SelectedLine];
    // A line counts as empty only when both texts are: one with a description but no item number
    // can still be worked on.
    if (item.ItemNumber[0] == 0 && item.Description[0] == 0) return -1;
    return SelectedLine;
}

// True for kinds 1, 2, 3, 4 and 10; 0 and 5 to 9 are not rentals. RunLineTool asks this before it
// opens the rental period.
bool IsRentalKind(uint8_t kind) { return (kind >= 1 && kind <= 4) || kind == 10; }

}  // namespace

// For operations that change the list of sales as well as the sale shown; those that touch only
// the current sale call RefreshSale alone.
void CTouch::Refresh() {
    RefreshSale();
    RefreshSalesList();
}

// Shared by trade-ins and returns, with mode telling them apart. The callers have already asked
// the right and checked that a sale is open, so neither is checked here. A cancelled finder
// changes nothing; a negative line from AddProduct gives the chord and leaves the selection alone.
void CTouch::AddFromFinder(uint8_t mode) {
    CFindItem finder(this);
    if (finder.DoModal() != IDOK) return;
    const int16_t line = CurrentSale.AddProduct(finder.FoundItemNumber, -1, mode, 1.0f, 0, kTopLine);
    if (line < 0) {
        PlayChord();
        return;
    }
    SelectedLine = line;
    // The reason is asked once the line exists, because it is stored on the line itself. Any other
    // mode sets the line's points to 0 instead.
    if (mode == kAddReturn) {
        CReturnReason reason(this);
        reason.DoModal();
        CurrentSale.Items[line].ReturnReason = static_cast<uint8_t>(reason.Reason);
    } else {
        CurrentSale.Items[line].Points = 0;
    }
    // A sale that has received a line no longer counts as waiting. The cast is needed because ~
    // widens the flag to int.
    CurrentSale.Flags &= static_cast<uint8_t>(~kSaleWaiting);
    RefreshSale();
    PlayDing();
}

// The name is asked before anything else, so a cancel leaves the current sale as it was. The open
// sale is then saved before StartNewSale puts another in its place.
void CTouch::NewWaitingSale() {
    CGetNameDlg name(this);
    if (name.DoModal() != IDOK) return;
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    // Without a new invoice the previous sale must not be marked waiting.
    if (StartNewSale() < 0) {
        PlayChord();
        return;
    }
    CurrentSale.Flags |= kSaleWaiting;
    SetNameTag(CurrentSale, name.Text);
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    // Set after the new sale has its number and before Refresh, so that the redraw works with the
    // new invoice.
    ShownInvoiceNumber = CurrentSale.InvoiceNumber;
    Refresh();
}

// Serves codes 42, 44, 54 and 55, which RunOperation passes on unchanged. The line is checked
// once, up front, so each case can index Items and Rental with it directly.
void CTouch::RunLineTool(uint8_t code) {
    const int16_t line = ToolLine();
    if (line < 0) {
        PlayChord();
        return;
    }
    switch (code) {
    case 42:
        if (LocalSet.ScalePort == 0) return;
        // Weighs until the reading is at least 0.01: a reading of 0 brings up the message, OK
        // reads the scale again, and 1.25 then ends the loop as the quantity. Cancel ends it too.
        for (;;) {
            CurrentSale.Items[line].Qty = static_cast<float>(ReadScale());
            if (CurrentSale.Items[line].Qty >= 0.01f) break;
            if (AfxMessageBox("Press OK when product is on the scale.", MB_OKCANCEL) != IDOK) break;
        }
        RefreshSale();
        return;
    case 44: {
        CChangeSize size(this);
        // Only IDCANCEL means no change; any other result counts as a choice, and Bigger gives its
        // direction.
        const auto result = size.DoModal();
        if (result == IDCANCEL) return;
        if (size.Bigger) ChangeItemSizeNext(CurrentSale, line);
        else ChangeItemSizePrev(CurrentSale, line);
        RefreshSale();
        return;
    }
    case 54: ShowProductInfo(line); return;
    case 55:
        if (IsRentalKind(CurrentSale.Items[line].Kind)) EditRentalPeriod(line);
        else PlayChord();
        return;
    default: return;
    }
}

// RunLineTool has already made sure that the line is filled and of a rental kind. The window works
// on its own copies of the dates, so a cancel leaves the period untouched, and OK sets both dates
// and the length together so that they agree.
void CTouch::EditRentalPeriod(int16_t line) {
    RentalPeriod& period = CurrentSale.Rental[line];
    CRentAsk ask(this);
    ask.From = period.From;
    ask.To = period.To;
    if (ask.DoModal() != IDOK) return;
    period.From = ask.From;
    period.To = ask.To;
    period.Length = CTimeSpan{ask.LengthDays, 0};
    RefreshSale();
}

// Flips only the menu bar's bit in ListFlags and leaves the others as they are. The setting is
// saved before the message is posted; the message is handled later, after this method has
// returned.
void CTouch::ToggleMenuBar() {
    LocalSet.ListFlags ^= kHideMenuBar;
    LocalSet.Save();
    PostMessage(kMenuBar);
}

void CTouch::ToggleClubDiscount() {
    CurrentSale.Flags ^= kSaleClubDiscount;
    RefreshSale();
}

// Needs an open sale, and a choice refused in RunBackdrop ends it with nothing changed. Seating
// the sale ends its waiting state, and the customer is chosen before the save so that both are
// stored together.
void CTouch::SelectTable() {
    if (!CurrentSale.IsOpen()) return;
    if (!RunBackdrop(CurrentSale.TableNumber, CurrentSale.TableSection, 1)) return;
    CurrentSale.Flags &= static_cast<uint8_t>(~kSaleWaiting);
    CurrentSale.ChooseCustomer();
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    Refresh();
}

void CTouch::FindProduct() {
    (void)CurrentSale.StampStartTime();  // a sale without a start time still sells
    const int16_t line = FindProductDispatch("", 1);
    // A negative line means nothing was added, and the earlier selection stays. The sale is
    // redrawn in both cases.
    if (line >= 0) SelectedLine = line;
    RefreshSale();
}

void CTouch::OpenFavorites() {
    if (!CurrentSale.IsOpen()) {
        PlayChord();
        return;
    }
    const uint16_t product = ChooseFavorite(this);
    // Product number 0 stands for no choice and becomes -1, so a favourite not chosen and one that
    // is refused end in the same chord below.
    const int16_t line = product ? CurrentSale.AddProductByNumber(product) : int16_t(-1);
    if (line < 0) {
        PlayChord();
        return;
    }
    CurrentSale.Flags &= static_cast<uint8_t>(~kSaleWaiting);
    SelectedLine = line;
    RefreshSale();
    PlayDing();
}

void CTouch::ShowOptions() {
    {
        // The inner block limits the life of keep: it is gone before Refresh and FocusEntryBox run
        // below. A refused right returns at once and skips both.
        CKeepSecurity keep;
        if (AccessRefused(kRightOptions)) return;
        CFuncSelect options(this);
        if (options.DoModal() == IDOK) {
            switch (options.Result) {
            case kOptionClubDiscount: ToggleClubDiscount(); break;
            case kOptionMenuBar: ToggleMenuBar(); break;
            case kOptionExit:
                // Closing asks a second right of its own. A refusal only leaves the switch, so the
                // register is refreshed and keeps running.
                if (AccessRefused(kRightCloseRegister)) break;
                // Closed as its Cancel closes it; the window is gone, nothing is shown again.
                CloseRegister();
                EndDialog(IDCANCEL);
                return;
            default: break;
            }
        }
    }
    Refresh();
    FocusEntryBox();
}

void CTouch::SetShipping() {
    if (!CurrentSale.IsOpen()) return;
    // PickCustomer works on a copy, so a cancelled choice or customer 0 leaves ShipTo as it was.
    // Once a customer is taken it stays, even when the date window after it is cancelled.
    uint16_t chosen = CurrentSale.ShipTo;
    if (!PickCustomer(chosen) || chosen == 0) return;
    CurrentSale.ShipTo = chosen;
    CGetDate ask(this);
    ask.Caption = TermTable.Term(kTermSelect) + " " + TermTable.Term(kTermShipDate);
    ask.Date = CurrentSale.ShipDate;
    if (ask.DoModal() == IDOK) CurrentSale.ShipDate = ask.Date;
    RefreshSale();
}

// The result tells whether the code belongs to the table, not whether the command ran. A refused
// right therefore gives true as well; with false, RunOperation would go on to open a function
// window for the same code.
bool CTouch::RunCommandFunction(uint8_t code) {
    const CCommandFunction* f = FindCommandFunction(code);
    if (!f) return false;
    CKeepSecurity keep;
    if (f->Right != kNoRight && AccessRefused(f->Right)) return true;
    f->Run();
    if (f->Refresh) Refresh();
    return true;
}

// Carries out one function code. The result is 0 except for the two toolbars, whose own result is
// handed to the caller. Cases that ask a right hold a CKeepSecurity in their own braces, so it
// lasts until the case ends.
uint8_t CTouch::RunOperation(uint8_t code) {
    // Read once, before any case runs. A case that may change the sale has to ask IsOpen again, as
    // case 3 does after the log-in.
    const bool open = CurrentSale.IsOpen();
    switch (code) {
    case 2:
        CurrentSale.SetCustomer("");
        ShownInvoiceNumber = CurrentSale.InvoiceNumber;
        Refresh();
        break;
    case 3:
        LocalSet.CashierLogInOut();
        if (CurrentSale.IsOpen()) {
            CurrentSale.Cashier = LocalSet.Cashier;
            (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
        }
        RefreshSalesList();
        RefreshSale();
        break;
    case 4: {
        if (!open) break;
        uint8_t staff = 0;
        if (!ChooseSalesperson(staff)) break;
        // The salesperson is kept twice: in the local settings, which outlast this sale, and on
        // the sale itself.
        LocalSet.Salesperson = staff;
        LocalSet.Save();
        CurrentSale.Staff = staff;
        (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
        Refresh();
        break;
    }
    case 7:
        PrintOnPrinter(0);
        break;
    case 8:
        PrintOnPrinter(1);
        break;
    case 10: {
        CKeepSecurity keep;
        if (AccessRefused(kRightSaleDiscount)) break;
        CNumberPad pad(this);
        if (pad.DoModal() != IDOK) break;
        // The percentage is taken as typed, and the totals must be worked out again before the
        // sale is shown, or the old ones would appear.
        CurrentSale.AutoDiscountPercent = pad.Amount;
        CurrentSale.CalcTotals();
        RefreshSale();
        break;
    }
    case 11:
        if (open) {
            CNumberPad pad(this);
            pad.Caption = TermTable.Term(kTermHandling);
            if (pad.DoModal() == IDOK) CurrentSale.Handling = pad.Amount;
        } else {
            PlayChord();
        }
        // Reached on every path of this case; only OK on an open sale has changed the handling by
        // then.
        CurrentSale.CalcTotals();
        RefreshSale();
        break;
    case 12:
        RunBadChecksFind(CurrentSale.Customer);
        break;
    case 14: ToggleMenuBar(); break;
    case 15: {
        CKeepSecurity keep;
        if (AccessRefused(kRightQuickAdd)) break;
        QuickAdd();
        break;
    }
    case 19: {
        CKeepSecurity keep;
        // The right is asked first, so it is asked even when no sale is open.
        if (AccessRefused(kRightTradeIn) || !open) break;
        AddFromFinder(kAddTradeIn);
        break;
    }
    case 20: {
        CKeepSecurity keep;
        if (AccessRefused(kRightReturn) || !open) break;
        CReturns returns(this);
        if (returns.DoModal() == IDOK) {
            RefreshSale();
            PlayDing();
        } else {
            // Leaving the returns window without OK goes on to the product finder, where an item
            // can still be returned by itself.
            AddFromFinder(kAddReturn);
        }
        break;
    }
    case 18: SelectTable(); break;
    case 21: NewWaitingSale(); break;
    case 23: RunFindSales(*this); break;
    case 22: SendOrder(); break;
    case 25:
        OpenSaleInfo(this);
        Refresh();
        break;
    case 26: NewSale(); break;
    case 31: SetShipping(); break;
    case 33: Tender(20); break;
    case 34: Tender(1); break;
    case 35: Tender(10); break;
    case 37: FindProduct(); break;
    case 38: OpenFavorites(); break;
    case 39: ShowOptions(); break;
    case kFunctionEmployeeToolbar: return CFunctionBar(this).RunEmployeeToolbar();
    case kFunctionManagerToolbar: return CFunctionBar(this).RunManagerToolbar();
    case 41: {
        CKeepSecurity keep;
        if (AccessRefused(kRightOnlineSearch)) break;
        CAmazon search(this);
        search.DoModal();
        Refresh();
        break;
    }
    case 42:
    case 44:
    case 54:
    case 55: RunLineTool(code); break;
    case 48: {
        CGetNameDlg name(this);
        name.Text = "Name or Description";
        if (name.DoModal() != IDOK) break;
        SetNameTag(CurrentSale, name.Text);
        (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
        Refresh();
        break;
    }
    case 50: {
        char text[128];
        // snprintf cuts the text to the buffer. The strings behind both c_str calls live until the
        // statement ends, which is long enough for the copy.
        std::snprintf(text, sizeof text, "%s: %s", TermTable.Term(kTermFoodStamp).c_str(),
                      FormatMoney(FoodStampTotal(CurrentSale)).c_str());
        AfxMessageBox(text);
        break;
    }
    case 56:
        CurrentSale.ReturnPayments();
        Refresh();
        break;
    case 57: CurrentSale.AskCustomerCount(); break;
    case 58:
        if (open) AfxMessageBox("Sale must be Finished first.");
        else RunGiftReceipt();
        break;
    case 59: {
        CFindItem finder(this);
        if (finder.DoModal() != IDOK) break;
        // A negative number means no sale was picked, and the current one stays. The buttons, the
        // list and the caption are filled again in both cases, since the sale on show may have
        // changed.
        const int32_t n = RunListSalesWithItem(*this, static_cast<uint16_t>(finder.FoundProductNumber));
        if (n >= 0) OpenSaleFromRegister(n);
        RefreshSale();
        FillProductButtons();
        FillCategoryButtons();
        RefreshSalesList();
        SetSaleCaption();
        break;
    }
    // The table finder, the reservations grid and the rental list are not built here.
    case 5:
    case 6:
    case 24: AfxMessageBox("This is not available yet."); break;
    case 30: {
        CGiftCardChx check(this);
        check.DoModal();
        break;
    }
    case 60: {
        CAskDate ask(this);
        ask.Caption = "Enter Date";
        ask.DoModal();
        break;
    }
    default:
        // The command table is tried first; only a code it does not know is treated as a function
        // window.
        if (!RunCommandFunction(code)) OpenFunctionWindow(*this, code);
        break;
    }
    return 0;
}
