// Finishing the current sale and sending its order, which moves the register to the next sale.
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/text.h"
#include "register/hooks.h"
#include "register/register_state.h"
#include "register/sales_list.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"
#include "store/access_check.h"
#include "store/customers.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "tender/card_rules.h"
#include "terms/numbers.h"

namespace {

constexpr int kRightFinishWithoutCashier = 54;
constexpr uint8_t kAfterSaleCallerId = 1;

std::string LimitMessage(const char* format, const std::string& a, const std::string& b = {},
                         const std::string& c = {}) {
    char text[512];
    std::snprintf(text, sizeof text, format, a.c_str(), b.c_str(), c.c_str());
    return text;
}

}  // namespace

bool OrderMaySend(CSale& sale) {
    if (sale.Customer != 0) {
        auto customer = std::make_unique<CCustomer>();
        if (!customer->ReadById(sale.Customer)) {
            sale.Customer = 0;
        } else {
            if (customer->OrderLimit > 0.001f && customer->OrderLimit < sale.Total) {
                const std::string limit = FormatNumber(customer->OrderLimit);
                AfxMessageBox(LimitMessage("Order Limit Exceeded!\n\nOrder Limit %s\n\nThis customer has exceeded his "
                                           "order limit of %s.\nTo change this limit open the Customer\nwindow under "
                                           "the Settings menu.",
                                           limit, limit));
                return false;
            }
            if (customer->DebtLimit > 0.001f && customer->DebtLimit < customer->Balance + sale.Total) {
                AfxMessageBox(LimitMessage("Debt Limit Exceeded!\n\nDebt Limit %s\nCurrent Debt %s\nOrder Total "
                                           "%s\n\nTo change this limit open the Customer\nwindow under the Settings menu.",
                                           FormatNumber(customer->DebtLimit), FormatNumber(customer->Balance),
                                           FormatNumber(sale.Total)));
                return false;
            }
        }
    }
    if (Head.MarginWatch) {
        for (int slot = 0; slot < kSaleItems; ++slot) {
            const CSaleItem& item = sale.Items[slot];
            if (item.Cost == 0 || item.Parent != kTopLine || item.Description[0] == 0) continue;
            const float margin = (ItemNetPrice(sale, slot) - item.Cost) / item.Cost * 100.0f;
            if (margin >= Head.LowMarginPercent) continue;
            char text[256];
            std::snprintf(text, sizeof text,
                          "Margin Low Warning\n\nThe margin in Item: %s is below the margin%% warning.\n\nProceed anyways?",
                          FieldText(item.Description).c_str());
            if (AfxMessageBox(text, MB_YESNO) == IDNO) return false;
        }
    }
    return true;
}

void CTouch::Tender(uint8_t kind) {
    if (LocalSet.Cashier == 0 && AccessRefused(kRightFinishWithoutCashier)) return;
    const bool finished = CurrentSale.Finish(kind);
    RunClaimedHourlyReports();
    if (finished) {
        PlayDing();
        LocalSet.Salesperson = 0;
        PostMessage(kSendOrder);
        PostMessage(kRefillProducts);
        ClearSwipedCardText();
        SetDlgItemText(IDC_TOUCH_ENTRY, "");
        PostMessage(kCashierAndRefresh);
    } else {
        PlayChord();
        ClearSwipedCardText();
        RefreshSale();
        SetDlgItemText(IDC_TOUCH_ENTRY, "");
    }
}

void CTouch::SendOrder() {
    ShowPoleLines();
    if (CurrentSale.IsOpen()) {
        if (!OrderMaySend(CurrentSale)) return;
        if (GlobalSettings.AutoTipPercent != 0 && CurrentSale.CustomersServed >= GlobalSettings.AutoTipPartySize)
            CurrentSale.Handling = CurrentSale.Subtotal * GlobalSettings.AutoTipPercent / 100.0f;
        if (!Head.MonitorControlsOrders) {
            if (RegisterHooks.PrintOnOtherPrinters) RegisterHooks.PrintOnOtherPrinters();
            UpdateStock(CurrentSale);
        }
        CurrentSale.StartTime = CDateTime::Now();
        CurrentSale.Cashier = LocalSet.Cashier;
        CurrentSale.CalcTotals();
        (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    }
    if (Head.CashierMustLogIn) LocalSet.Cashier = 0;
    ReadInvoiceCount(InvoiceCount);
    LocalSet.CurrentInvoice = static_cast<uint32_t>(InvoiceCount - 1);
    (void)Head.Load();  // unread settings keep the copy in memory
    if (LocalSet.AfterSaleWindow == kAfterSaleCallerId) CallHook(RegisterHooks.CallerId, *this);
    else NewSale();
    ShownInvoiceNumber = CurrentSale.InvoiceNumber;
    RefreshSale();
    RefreshSalesList();
    RedrawWindow();
}
