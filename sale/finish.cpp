// Finishing a sale: the last checks, the payments, the gift cards it sells, printing and the
// drawer, the stock with the stored invoice, the gift cards' loads, the customer's figures, the
// devices, the e-mailed copy, the activity log and the day counters, in that order.
#include <cmath>
#include <string>
#include <utility>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "print/customcom.h"
#include "print/pole.h"
#include "print/printcontext.h"
#include "rental/rental_add.h"
#include "sale/change_window.h"
#include "sale/limits.h"
#include "sale/prices.h"
#include "sale/redeem.h"
#include "sale/sale.h"
#include "sale/slot_printing.h"
#include "sale/state.h"
#include "sale/stock_updates.h"
#include "store/activitylog.h"
#include "store/customers.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/payments.h"
#include "tender/card_service.h"
#include "tender/giftcards.h"
#include "terms/numbers.h"
#include "web/mail_send.h"

namespace {

// A sale with a rental line needs a customer: asks for one when it has none. True when it still
// has none (after the message), and the finish stops.
bool RentalCheckCustomer(CSale& sale) {
    if (!HasRentalLine(sale) || sale.Customer != 0) return false;
    sale.SetCustomer("");
    if (sale.Customer != 0) return false;
    AfxMessageBox("Sales with a Rental must have a Customer.");
    return true;
}

constexpr uint8_t kRightRefundedItem = 76;
constexpr uint8_t kRightFinishSale = 79;
constexpr int16_t kMaxPoints = INT16_MAX;
constexpr uint16_t kMaxPurchases = UINT16_MAX;
constexpr double kSecondsPerDay = 86400;


bool SellsGiftCards(const CSale& sale) {
    for (const CSaleItem& item : sale.Items)
        if (item.Product != 0 && item.Kind == kKindGiftCard) return true;
    return false;
}

// The finish stops after its gift cards were marked: its lines say again that their loads are
// still to come (in an open sale none is loaded), the open sale is saved so, and then the
// cards' marks go.
void TakeBackGiftCards(CSale& sale) {
    for (CSaleItem& item : sale.Items)
        if (IsGiftCardLine(item)) item.GiftCardLoaded = 0;
    const bool saved = sale.Save() >= 0;  // the sale stays open in memory; the next save stores it
    CardService().SettleGiftCards(sale, saved);
}

// The customer's figures for one finished sale, applied to the record as stored.
void AddSaleToCustomer(const CSale& sale, CCustomer& customer) {
    const long long earned = PointsEarned(sale);
    const float total = sale.Total;
    const int32_t invoice = sale.InvoiceNumber;
    const CDateTime now = CDateTime::Now();
    CCustomer stored;
    const bool changed = ChangeCustomer(
        sale.Customer,
        [&](CCustomer& record) {
            // Points are a signed 16-bit count: they stop at its top instead of wrapping.
            const long long points = record.Points + earned;
            record.Points = static_cast<int16_t>(points < 0 ? 0 : points > kMaxPoints ? kMaxPoints : points);
            record.Balance = record.Balance + total;
            if (record.PurchaseCount < kMaxPurchases) ++record.PurchaseCount;
            record.PurchaseTotal = record.PurchaseTotal + total;
            if (record.PurchaseCount == 1) record.FirstPurchase = now;
            record.LastPurchase = now;
            record.PushRecentValue(static_cast<uint32_t>(invoice));
        },
        &stored);
    if (changed) customer = stored;
}

void SendReceiptCopy(const CSale& sale, const CCustomer& customer) {
    const std::string address = FieldText(customer.Email);
    // A second address or a line break would turn the copy into a message to others.
    if (!IsSingleMailAddress(address)) return;
    std::string body = sale.ReceiptHtml();
    if (body.empty()) return;  // no copy without its receipt
    const CWaitCursor wait;
    CMailSend mail;
    mail.LoadSettings();
    mail.Multipart = true;
    mail.HtmlBody = true;
    mail.Body = std::move(body);
    mail.To = address;
    mail.Subject = "Invoice Copy";
    // A mail server that stops answering never holds the register.
    mail.SendInBackground();
}

bool HasRefundedLine(const CSale& sale) {
    for (const CSaleItem& item : sale.Items)
        if (item.ItemNumber[0] != 0 && item.Amount < 0) return true;
    return false;
}

// Whole seconds from start to sale, half a second away from zero.
int32_t SaleSeconds(const CSale& sale) {
    const double days = sale.SaleTime.Value - sale.StartTime.Value;
    const double half = 0.5 / kSecondsPerDay;
    return static_cast<int32_t>(std::trunc((days + (days >= 0 ? half : -half)) * kSecondsPerDay));
}

int DayOfYear(const CDateTime& moment) {
    CDateTime::Parts parts;
    if (!moment.GetParts(parts)) return 0;
    const CDateTime first = CDateTime::FromParts(parts.Year, 1, 1);
    return static_cast<int>(std::floor(moment.Value) - std::floor(first.Value)) + 1;
}

// The day counters, and this hour's e-mailed reports claimed for this register, both inside one
// change of the stored settings, so that no other register's sale is lost or reports twice.
void CountSale(const CSale& sale) {
    const CDateTime now = CDateTime::Now();
    CDateTime::Parts parts;
    now.GetParts(parts);
    const int16_t today = static_cast<int16_t>(DayOfYear(now));
    const int32_t seconds = SaleSeconds(sale);
    bool claimed = false;
    // Counts that cannot be stored are kept in memory; the sale itself is not held up.
    (void)ChangeHead([&](CHead& head) {
        if (head.CounterDay != today) {
            head.CounterDay = today;
            head.SalesToday = 0;
            head.SaleSecondsToday = 0;
        }
        if (head.SalesToday < INT16_MAX) ++head.SalesToday;
        head.SaleSecondsToday = static_cast<uint32_t>(static_cast<int32_t>(head.SaleSecondsToday) + seconds);
        claimed = false;
        if (head.HourlyEmailReports && head.LastHourlyReportHour != parts.Hour) {
            head.LastHourlyReportHour = static_cast<uint8_t>(parts.Hour);
            claimed = true;
        }
    });
    if (claimed) HourlyReportsClaimed = true;
}

}  // namespace

bool TakeHourlyReportsClaim() {
    if (!HourlyReportsClaimed) return false;
    HourlyReportsClaimed = false;
    return true;
}

bool CSale::Finish(uint8_t tenderType) {
    // The payments taken here reach the disk with the stored sale's lines, not each on its own.
    const CPaymentFlushHeld heldPayments;
    Cashier = LocalSet.Cashier;
    CCustomer customer;
    if (Customer != 0) {
        customer.Id = Customer;
        (void)customer.Reload();  // a customer who cannot be read is checked as none
    }
    if (PaymentCount == 0) SaleTime = CDateTime::Now();
    if (!CheckRequired()) return false;

    if (!OrderLimitAccepted(customer, Total)) return false;
    if (!MarginsAccepted(*this, MarginLines::ByItemNumber)) return false;
    if (RentalCheckCustomer(*this)) return false;
    if (CustomersServed == 0) CustomersServed = 1;
    if (CRedeemDlg::Offer(*this)) (void)customer.Reload();  // kept as read before when it fails
    CalcTotals();
    if (GlobalSettings.AutoTipPercent != 0 && CustomersServed >= GlobalSettings.AutoTipPartySize) {
        Handling = Subtotal * GlobalSettings.AutoTipPercent / 100;
        CalcTotals();
    }

    if (!Tender(customer, tenderType)) {
        (void)Save();  // the sale stays open in memory; the next save stores it
        return false;
    }
    if (!DebtLimitAccepted(customer, Balance, "Order Debt")) {
        (void)Save();  // the sale stays open in memory; the next save stores it
        return false;
    }
    // Every card number is asked before anything prints or leaves stock, so that a Cancel
    // leaves the sale as it was before the finish, with its payments. The cards are marked
    // with the sale; their loads go on once it is stored finished.
    const bool sellsGiftCards = SellsGiftCards(*this);
    if (sellsGiftCards && CardService().SellGiftCards(*this)) {
        (void)Save();  // the sale stays open in memory; the next save stores it
        return false;
    }

    if (PayType < kPayTypeColumns && Head.PayTypeTable[kPayUseProcessor][PayType] && Head.PauseAfterAuthorizePrint &&
        Head.CardProcessingOn)
        AfxMessageBox("\n\n   Continue Printing   \n\n");
    PrintContext.DrawerPending = 1;
    PrintOnAllPrinters();
    // The stock leaves with the stored finished sale, as one change.
    const CFinishStock stored = StoreFinishedWithStock(*this);
    if (stored != CFinishStock::Stored) {
        // What was taken is marked on the lines as the disk holds them; the next finish takes
        // the rest.
        if (sellsGiftCards) TakeBackGiftCards(*this);
        else (void)Save();  // told below either way; the sale stays open in memory
        AfxMessageBox(stored == CFinishStock::NotTaken ? kStockNotTaken : kSaleNotStored, MB_ICONEXCLAMATION);
        return false;
    }
    // The sale is on the disk finished: its gift cards take their loads.
    if (sellsGiftCards) CardService().SettleGiftCards(*this, true);

    if (Customer != 0) AddSaleToCustomer(*this, customer);
    SendSaleCustomCom(*this);
    PoleDisplay("Total " + FormatNumber(Total),
                SlotChange[0] > 0 ? "Change " + FormatNumber(SlotChange[0]) : std::string("Thank You"));
    if (Head.ShowChangeWindow) ShowChangeWindow();
    if (Head.ShowPrintOption) ShowPrintOptionWindow();
    if (Head.EmailReceiptAuto && customer.Email[0] != 0) SendReceiptCopy(*this, customer);
    if (HasRefundedLine(*this)) LogActivity(Cashier, kRightRefundedItem, 1);
    if (Head.CashierMustLogIn) LocalSet.Cashier = 0;
    LowerLocalOptimizePoint(InvoiceNumber);
    LogActivity(Cashier, kRightFinishSale, 1);
    COptSales::Advance();
    COptPay::Advance();
    CountSale(*this);
    return true;
}
