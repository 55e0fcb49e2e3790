#include "sale/sale_changes.h"

#include <algorithm>
#include <memory>

#include "platform/text.h"
#include "rental/rental_add.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"
#include "store/customers.h"
#include "store/optimize.h"
#include "tender/card_service.h"
#include "tender/giftcards.h"
#include "tender/payments.h"

namespace {

constexpr const char* kVoidedText = "SALE VOIDED";

void KeepLinkedPayments(const CSale& from, CSale& to) {
    to.PaymentCount = from.PaymentCount;
    std::copy(std::begin(from.SlotPayType), std::end(from.SlotPayType), to.SlotPayType);
    std::copy(std::begin(from.SlotPayment), std::end(from.SlotPayment), to.SlotPayment);
    std::copy(std::begin(from.SlotTendered), std::end(from.SlotTendered), to.SlotTendered);
    std::copy(std::begin(from.SlotChange), std::end(from.SlotChange), to.SlotChange);
}

}  // namespace

bool ReverseSaleBookings(CSale& sale) {
    // The cards first, which another register may hold: they lose their loads marked with the
    // sale, and the sale, stored at once with its lines unloaded, lets the marks go. A stop
    // between leaves marks the next start settles from the stored sale.
    switch (CardService().UnloadGiftCards(sale)) {
    case GiftCardUnload::Refused: return false;
    case GiftCardUnload::Unloaded: CardService().SettleGiftCards(sale, sale.Save() >= 0); break;
    case GiftCardUnload::NoneLoaded: break;
    }
    const long long earned = PointsEarned(sale);
    const float total = sale.Total;
    if (sale.Customer != 0)
        ChangeCustomer(sale.Customer, [earned, total](CCustomer& record) {
            record.Points = static_cast<int16_t>(std::max<long long>(0, record.Points - earned));
            if (record.PurchaseCount > 0) --record.PurchaseCount;
            record.Balance -= total;
            record.PurchaseTotal -= total;
        });
    RentalRemoveForSale(sale);
    return true;
}

CPaymentsDeleted DeleteInvoicePayments(int32_t invoice) {
    CPaymentsDeleted result;
    CPayment found;
    for (int32_t position = 0; found.FindNextForInvoice(invoice, position); ++position) {
        // A deleted slot keeps its invoice number; it has nothing left to give back.
        if (found.PaymentNumber < 0) continue;
        CPayment gone;
        if (!gone.Delete(position)) {
            ++result.Kept;
            continue;
        }
        ++result.Deleted;
        CustomerAddToBalance(gone.CustomerId, gone.Amount);
        COptPay::Lower(position);
    }
    return result;
}

void ClearSaleKeepingPayments(CSale& sale) {
    // The lines go only once the stock they took is back.
    if (!ReturnAllTakenStock(sale)) return;
    const auto kept = std::make_unique<CSale>(sale);
    sale.Clear();
    KeepLinkedPayments(*kept, sale);
    sale.CalcTotals();
    (void)sale.Save();  // the sale in memory goes on; the next save stores it
}

void ReopenSale(CSale& sale) {
    if (!ReverseSaleBookings(sale)) return;
    sale.Paid = 0;
    sale.Open = 1;
    // Stored open with its stock back, as one change; stock that cannot be given back stays taken
    // by the open sale, and its next finish takes only the rest.
    (void)ReturnAllTakenStock(sale);
    (void)sale.Save();  // the sale in memory goes on; the next save stores it
    COptSales::Lower(sale.InvoiceNumber);
}

bool VoidSale(CSale& sale) {
    if (!ReverseSaleBookings(sale)) return false;
    // Open again, stored with its stock back as one change: a stop from here on leaves an open,
    // unpaid sale with its payments, as one whose payments could not all be deleted.
    sale.Paid = 0;
    sale.Open = 1;
    const bool returned = ReturnAllTakenStock(sale);
    const CPaymentsDeleted payments = returned ? DeleteInvoicePayments(sale.InvoiceNumber) : CPaymentsDeleted{};
    if (!returned || payments.Kept != 0) {
        // Not voided: the payments left stay bound to an open, unpaid sale that still shows
        // what they paid for, and the stock it still holds taken.
        (void)sale.Save();  // the sale in memory goes on; the next save stores it
        sale.ReadPayments();
        COptSales::Lower(sale.InvoiceNumber);
        return false;
    }
    sale.Clear();
    SetFieldText(sale.Items[0].Description, kVoidedText);
    sale.Paid = 1;
    sale.Open = 0;
    sale.VoidFlags |= kSaleVoided;
    (void)sale.Save();  // the sale in memory goes on; the next save stores it
    COptSales::Lower(sale.InvoiceNumber);
    return true;
}

bool RefundSalePayments(CSale& sale) {
    // Open again, the sale is finished anew: what the first finish booked comes off first.
    if (!ReverseSaleBookings(sale)) return false;
    const CPaymentsDeleted payments = DeleteInvoicePayments(sale.InvoiceNumber);
    sale.PayType = 0;
    sale.Open = 1;
    sale.Paid = 0;
    sale.VoidFlags |= kSaleVoided;
    (void)sale.Save();  // the sale in memory goes on; the next save stores it
    sale.ReadPayments();
    return payments.Kept == 0;
}
