#include "sale/sale.h"

#include <cstring>
#include <mutex>

#include "accounts/payments.h"
#include "platform/file.h"
#include "store/head.h"
#include "store/localset.h"

CSale CurrentSale;

void RentalPeriod::Clear() {
    From = CDateTime{};
    To = CDateTime{};
    Length = CTimeSpan{};
}

void RentalPeriod::ClearForLine() {
    From = CDateTime::Invalid();
    To = CDateTime::Invalid();
    Length = CTimeSpan{};
}

void CSaleItem::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Parent = kTopLine;
    SoldRecord = -1;
    Desc2Record = -1;
    SerialRecord = -1;
    RentRecord = -1;
}

CSale::CSale() {
    // Bytes the clearing leaves alone (register, invoice number, the unused pair at 38) start as 0.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    for (auto& item : Items) item.Clear();
    for (auto& period : Rental) period.Clear();
    Clear();
}

void CSale::Clear() {
    Paid = 0;
    Open = 1;
    PaymentCount = 0;
    TermsId = 0;
    PriceLevel = 0;
    Cashier = LocalSet.Cashier;
    std::memset(&Staff, 0, offsetof(CSale, SlotPayType) - offsetof(CSale, Staff));  // bytes 7-15
    std::memset(SlotPayType, 0, sizeof SlotPayType);
    std::memset(Reserved22, 0, sizeof Reserved22);
    Customer = 0;
    ShipTo = 0;
    Reserved36 = 0;
    MessageRecord = -1;
    NotesRecord = -1;
    RentalRecord = -1;
    for (int slot = 0; slot < 6; ++slot) SlotPayment[slot] = -1;
    std::memset(&Tax1, 0, offsetof(CSale, SlotTendered) - offsetof(CSale, Tax1));  // floats 92-163
    std::memset(SlotTendered, 0, sizeof SlotTendered);
    std::memset(SlotChange, 0, sizeof SlotChange);
    std::memset(Message, 0, sizeof Message);
    std::memset(Notes, 0, sizeof Notes);
    std::memset(Name, 0, sizeof Name);
    std::memset(PONumber, 0, sizeof PONumber);
    SetTaxRates();
    for (int slot = 0; slot < kSaleItems; ++slot) ClearItem(slot);
    SaleTime = CDateTime::Now();
    StartTime = SaleTime;
    ShipDate = SaleTime;
}

void CSale::ClearItem(int slot) {
    if (slot < 0 || slot >= kSaleItems) return;
    Items[slot].Clear();
    std::memset(Desc2[slot], 0, sizeof Desc2[slot]);
    std::memset(Serial[slot], 0, sizeof Serial[slot]);
    Rental[slot].ClearForLine();
}

void CSale::SetTaxRates() {
    std::lock_guard lock(HeadMutex);
    TaxRate1 = Head.TaxRate1;
    TaxRate2 = Head.TaxRate2;
    TaxRate3 = Head.TaxRate3;
}

int16_t CSale::FirstFreeItem() const {
    for (int16_t slot = 0; slot < kSaleItems; ++slot)
        if (Items[slot].ItemNumber[0] == 0 && Items[slot].Description[0] == 0) return slot;
    return -1;
}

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
    if (file.Open(OpenFlags::ReadWrite) != 0) return;
    double balance = Balance;
    CPayment payment;
    for (int32_t n = 0; n < file.Count() && file.Read(n, payment); ++n) {
        if (payment.InvoiceNumber != InvoiceNumber) continue;
        balance -= payment.Amount;
        if (payment.Applied == 1) continue;
        payment.Applied = 1;
        (void)file.Write(n, payment);  // the mark is redone at the next close when this write fails
    }
    Balance = static_cast<float>(balance);
}
