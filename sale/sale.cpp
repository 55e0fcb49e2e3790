/*
 * Defines the shared CurrentSale and the parts of a sale that deal with its start time, totals and
 * balance. Totals travel to a CTaxTotals block through GetTaxTotals and return through
 * SetTaxTotals. RecalcBalance then relies on Total being up to date, and takes the invoice's
 * payments from the payment file.
 */
#include "sale/sale.h"

#include "platform/file.h"
#include "sale/totals.h"
#include "store/localset.h"
#include "store/money.h"
#include "tender/payments.h"

CSale CurrentSale;

// Stamps only an open sale that is not waiting and has no item in any slot, so the time is fixed
// once the first item is entered. Returns whether it stamped.
bool CSale::StampStartTime() {
    if ((Flags & kSaleWaiting) || !IsOpen()) return false;
    for (const auto& item : Items)
        if (item.ItemNumber[0] != 0) return false;
    StartTime = CDateTime::Now();
    return true;
}

void CSale::GetTaxTotals(CTaxTotals& t) const {
    t.TaxRate1 = TaxRate1;
    t.TaxRate2 = TaxRate2;
    t.TaxRate3 = TaxRate3;
    t.Tax1 = Tax1;
    t.Tax2 = Tax2;
    t.Tax3 = Tax3;
    t.Subtotal = Subtotal;
    t.Untaxed = Untaxed;
    t.Taxable1 = Taxable1;
    t.Taxable2 = Taxable2;
    t.Taxable3 = Taxable3;
    t.DiscountTotal = DiscountTotal;
    t.SaleDiscountPercent = SaleDiscountPercent;
    t.SaleDiscountAmount = SaleDiscountAmount;
    t.AutoDiscountPercent = AutoDiscountPercent;
    t.AutoDiscountAmount = AutoDiscountAmount;
    t.Handling = Handling;
    t.Balance = Balance;
    t.CostTotal = CostTotal;
    t.Total = Total;
    for (int i = 0; i < 6; ++i) {
        t.SlotTendered[i] = SlotTendered[i];
        t.SlotChange[i] = SlotChange[i];
    }
}

// Counterpart of GetTaxTotals: a total added to one must be added to the other, or it is lost on
// the way back.
void CSale::SetTaxTotals(const CTaxTotals& t) {
    TaxRate1 = static_cast<float>(t.TaxRate1);
    TaxRate2 = static_cast<float>(t.TaxRate2);
    TaxRate3 = static_cast<float>(t.TaxRate3);
    Tax1 = static_cast<float>(t.Tax1);
    Tax2 = static_cast<float>(t.Tax2);
    Tax3 = static_cast<float>(t.Tax3);
    Subtotal = static_cast<float>(t.Subtotal);
    Untaxed = static_cast<float>(t.Untaxed);
    Taxable1 = static_cast<float>(t.Taxable1);
    Taxable2 = static_cast<float>(t.Taxable2);
    Taxable3 = static_cast<float>(t.Taxable3);
    DiscountTotal = static_cast<float>(t.DiscountTotal);
    SaleDiscountPercent = static_cast<float>(t.SaleDiscountPercent);
    SaleDiscountAmount = static_cast<float>(t.SaleDiscountAmount);
    AutoDiscountPercent = static_cast<float>(t.AutoDiscountPercent);
    AutoDiscountAmount = static_cast<float>(t.AutoDiscountAmount);
    Handling = static_cast<float>(t.Handling);
    Balance = static_cast<float>(t.Balance);
    CostTotal = static_cast<float>(t.CostTotal);
    Total = static_cast<float>(t.Total);
    for (int i = 0; i < 6; ++i) {
        SlotTendered[i] = static_cast<float>(t.SlotTendered[i]);
        SlotChange[i] = static_cast<float>(t.SlotChange[i]);
    }
}

void CSale::RecalcBalance() {
    Balance = Total;
    PaymentCount = 0;
    for (int slot = 0; slot < 6; ++slot) SlotPayment[slot] = -1;

    // One exclusive open for the whole walk, so each applied flag is set on the record as stored.
    CPaymentFile file;
    // When the file cannot be opened, Balance stays at the full Total and no payment is marked.
    if (file.Open(OpenFlags::ReadWrite) != 0) return;
    // Each stored amount to the cent, as every balance of the store is taken.
    double balance = RoundCents(Balance);
    CPayment payment;
    // The whole file is walked, and a record that cannot be read ends the walk early.
    for (int32_t n = 0; n < file.Count() && file.Read(n, payment); ++n) {
        if (payment.InvoiceNumber != InvoiceNumber) continue;
        // Subtracted before the mark is tested, so payments marked earlier still count. A total of
        // 50 with payments of 20 and 35 gives -5.
        balance -= RoundCents(payment.Amount);
        if (payment.Applied == 1) continue;
        payment.Applied = 1;
        (void)file.Write(n, payment);  // the mark is redone at the next close when this write fails
    }
    Balance = static_cast<float>(balance);
}
