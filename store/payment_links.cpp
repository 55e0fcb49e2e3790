// The links between an invoice and its payments: the balance from them and the rebuild of the
// links from the payment file. The links sit in the sale header: a count (one byte, counting
// every payment of the invoice, so it may pass 6) and, for the first six payments in file
// order, the payment number, pay type, amount and change.
#include <cmath>

#include "platform/file.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/payments.h"
#include "store/sale_record.h"

namespace {

constexpr int kLinkSlots = 6;
constexpr uint8_t kMaxLinkCount = 255;

bool CountsForInvoice(const CPaymentRecord& payment, int32_t invoice, int32_t count) {
    return payment.InvoiceNumber == invoice && payment.PaymentNumber >= 0 && payment.PaymentNumber < count &&
           std::fabs(payment.Amount) > 0.009;
}

}  // namespace

void ShareSaleFigures(const CSaleRecord& sale, double paidBefore, double amount, CPaymentRecord& payment) {
    // In cents, so that what one payment takes as paid after it the next takes as paid before.
    const double total = RoundCents(sale.Total), before = RoundCents(paidBefore), after = before + RoundCents(amount);
    const auto share = [&](float figure) {
        if (total == 0) return 0.0f;
        return static_cast<float>(RoundCents(figure * (after / total)) - RoundCents(figure * (before / total)));
    };
    payment.Tax1 = share(sale.Tax1);
    payment.Tax2 = share(sale.Tax2);
    payment.Tax3 = share(sale.Tax3);
    payment.UntaxedSubtotal = share(sale.Untaxed);
    payment.Taxable1 = share(sale.Taxable1);
    payment.Taxable2 = share(sale.Taxable2);
    payment.Taxable3 = share(sale.Taxable3);
}

float CSaleRecord::UpdateBalance() {
    double paid = 0;
    if (PaymentCount > kLinkSlots) {
        paid = SumPayments();
    } else {
        CPaymentRecord payment;
        for (int slot = 0; slot < PaymentCount; ++slot)
            if (SlotPayment[slot] >= 0 && payment.Load(SlotPayment[slot])) paid += RoundCents(payment.Amount);
    }
    Balance = static_cast<float>(RoundCents(Total) - paid);
    return Balance;
}

float CSaleRecord::SumPayments() const {
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return 0;
    double sum = 0;
    CPaymentRecord payment;
    for (int32_t n = 0; n < file.Count() && file.Read(n, payment); ++n)
        if (payment.Applied != 0 && payment.InvoiceNumber == InvoiceNumber) sum += RoundCents(payment.Amount);
    return static_cast<float>(sum);
}

bool CSaleRecord::LinkPayments() {
    {
        // "Invoices" first, then "Payments", both held until the sale is stored.
        CFile invoices;
        int32_t invoiceCount = 0;
        if (OpenInvoices(invoices, invoiceCount, OpenFlags::ReadWrite) != 0) return false;
        if (InvoiceNumber < 0 || InvoiceNumber >= invoiceCount) return false;
        CPaymentFile payments;
        if (payments.Open(OpenFlags::ReadWrite) != 0) return false;

        const int32_t count = payments.Count();
        unsigned found = 0;
        double sum = 0;
        for (int slot = 0; slot < kLinkSlots; ++slot) {
            SlotPayment[slot] = -1;
            SlotPayType[slot] = 0;
            SlotTendered[slot] = 0;
            SlotChange[slot] = 0;
        }
        CPaymentRecord payment;
        uint8_t lastPayType = 0;
        for (int32_t n = 0; n < count && payments.Read(n, payment); ++n) {
            if (!CountsForInvoice(payment, InvoiceNumber, count)) continue;
            sum += RoundCents(payment.Amount);
            if (payment.PayType >= kFirstInvalidPayType) payment.PayType = 0;
            if (found < kLinkSlots) {
                SlotPayment[found] = payment.PaymentNumber;
                SlotPayType[found] = payment.PayType;
                SlotTendered[found] = payment.Amount;
                SlotChange[found] = 0;
            }
            // Every payment counted in the balance is marked, linked or not, so that none counts
            // again as money on account.
            if (payment.Applied == 0) {
                payment.Applied = 1;
                // Back into the slot it was read from, whatever number a damaged record claims.
                // The mark is redone at the next relink when this write fails.
                (void)payments.Write(n, payment);
            }
            lastPayType = payment.PayType;
            ++found;
        }
        // The byte cannot tell more than 255; past six links only "more than six" matters.
        PaymentCount = static_cast<uint8_t>(found < kMaxLinkCount ? found : kMaxLinkCount);
        if (found == 1) PayType = lastPayType;
        Balance = static_cast<float>(RoundCents(Total) - sum);
        StoreInFile(invoices);
    }
    return true;
}
