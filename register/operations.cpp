// The operations of the register functions: what each function code does when pressed.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/main_window.h"
#include "app/number_pad.h"
#include "app/prompts.h"
#include "register/hooks.h"
#include "register/register_state.h"
#include "register/sales_list.h"
#include "register/touch.h"
#include "sale/add_item.h"
#include "sale/find_item.h"
#include "sale/lines.h"
#include "sale/product_info.h"
#include "sale/return_reason.h"
#include "sale/returns.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "sale/scale.h"
#include "staff/access_check.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr uint8_t kHideMenuBar = 0x40;
constexpr int kRightQuickAdd = 50;
constexpr int kRightTradeIn = 86;
constexpr int kRightReturn = 87;
constexpr int kTermHandling = 36;
constexpr int kTermFoodStamp = 526;
constexpr size_t kNameTagLength = 29;

void SetNameTag(CSale& sale, const std::string& text) {
    std::memset(sale.Name, 0, sizeof sale.Name);
    std::memcpy(sale.Name, text.data(), std::min(text.size(), kNameTagLength));
}

// The line the line tools act on; -1 when none is selected or its slot is empty.
int16_t ToolLine() {
    if (SelectedLine < 0 || SelectedLine >= kSaleItems) return -1;
    const CSaleItem& item = CurrentSale.Items[SelectedLine];
    if (item.ItemNumber[0] == 0 && item.Description[0] == 0) return -1;
    return SelectedLine;
}

bool IsRentalKind(uint8_t kind) { return (kind >= 1 && kind <= 4) || kind == 10; }

}  // namespace

void CTouch::Refresh() {
    RefreshSale();
    RefreshSalesList();
}

void CTouch::AddFromFinder(uint8_t mode) {
    CFindItem finder(this);
    if (finder.DoModal() != IDOK) return;
    const int16_t line = CurrentSale.AddProduct(finder.FoundItemNumber, -1, mode, 1.0f, 0, kTopLine);
    if (line < 0) {
        PlayChord();
        return;
    }
    SelectedLine = line;
    if (mode == kAddReturn) {
        CReturnReason reason(this);
        reason.DoModal();
        CurrentSale.Items[line].ReturnReason = static_cast<uint8_t>(reason.Reason);
    } else {
        CurrentSale.Items[line].Points = 0;
    }
    CurrentSale.Flags &= static_cast<uint8_t>(~kSaleWaiting);
    RefreshSale();
    PlayDing();
}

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
    ShownInvoiceNumber = CurrentSale.InvoiceNumber;
    Refresh();
}

void CTouch::RunLineTool(uint8_t code) {
    const int16_t line = ToolLine();
    if (line < 0) {
        PlayChord();
        return;
    }
    switch (code) {
    case 42:
        if (LocalSet.ScalePort == 0) return;
        for (;;) {
            CurrentSale.Items[line].Qty = static_cast<float>(ReadScale());
            if (CurrentSale.Items[line].Qty >= 0.01f) break;
            if (AfxMessageBox("Press OK when product is on the scale.", MB_OKCANCEL) != IDOK) break;
        }
        RefreshSale();
        return;
    case 44: {
        CChangeSize size(this);
        const auto result = size.DoModal();
        if (result == IDCANCEL) return;
        if (size.Bigger) ChangeItemSizeNext(CurrentSale, line);
        else ChangeItemSizePrev(CurrentSale, line);
        RefreshSale();
        return;
    }
    case 54: ShowProductInfo(line); return;
    case 55:
        if (!IsRentalKind(CurrentSale.Items[line].Kind)) PlayChord();
        else CallHook(RegisterHooks.OpenWindow, *this, code);
        return;
    default: return;
    }
}

uint8_t CTouch::RunOperation(uint8_t code) {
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
        LocalSet.Salesperson = staff;
        LocalSet.Save();
        CurrentSale.Staff = staff;
        (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
        Refresh();
        break;
    }
    case 7:
        if (MainWindow) MainWindow->PrintOnPrinter(0);
        break;
    case 8:
        if (MainWindow) MainWindow->PrintOnPrinter(1);
        break;
    case 10: {
        CKeepSecurity keep;
        if (AccessRefused(kRightSaleDiscount)) break;
        CNumberPad pad(this);
        if (pad.DoModal() != IDOK) break;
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
        CurrentSale.CalcTotals();
        RefreshSale();
        break;
    case 14:
        LocalSet.ListFlags ^= kHideMenuBar;
        LocalSet.Save();
        PostMessage(kMenuBar);
        break;
    case 15: {
        CKeepSecurity keep;
        if (AccessRefused(kRightQuickAdd)) break;
        CallHook(RegisterHooks.OpenWindow, *this, code);
        break;
    }
    case 19: {
        CKeepSecurity keep;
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
            AddFromFinder(kAddReturn);
        }
        break;
    }
    case 21: NewWaitingSale(); break;
    case 23: CallHook(RegisterHooks.FindSales, *this); break;
    case 22: SendOrder(); break;
    case 26: NewSale(); break;
    case 33: Tender(20); break;
    case 34: Tender(1); break;
    case 35: Tender(10); break;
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
        else CallHook(RegisterHooks.OpenWindow, *this, code);
        break;
    case 59: {
        CFindItem finder(this);
        if (finder.DoModal() != IDOK) break;
        if (!RegisterHooks.ListSalesWithItem) {
            PlayChord();
            break;
        }
        const int32_t n = RegisterHooks.ListSalesWithItem(*this, static_cast<uint16_t>(finder.FoundProductNumber));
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
    case 24: PlayChord(); break;
    default: CallHook(RegisterHooks.OpenWindow, *this, code); break;
    }
    return 0;
}

void InstallRegisterOperations() {
    RegisterHooks.RunFunction = [](CTouch& t, uint8_t code) { return t.RunOperation(code); };
    RegisterHooks.Finish = [](CTouch& t) { t.Tender(0); };
    RegisterHooks.SendOrder = [](CTouch& t) { t.SendOrder(); };
    RegisterHooks.RefreshSalesList = [](CTouch& t) { t.RebuildSalesList(); };
    RegisterHooks.SetFilterCaptions = [](CTouch& t) { t.WriteFilterCaptions(); };
}
