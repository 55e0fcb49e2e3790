/*
 * Resets a sale record and its parts to their empty state and finds room for a new line. The
 * constructor zeroes the whole object and ends in Clear, which resets the header and texts, copies
 * the tax rates from the shared Head and empties every slot through ClearItem. ClearItem resets a
 * slot's line, second description, serial number and rental period together, because the four
 * arrays share one index.
 */
#include "store/sale_record.h"

#include <cstring>
#include <mutex>

#include "store/head.h"
#include "store/localset.h"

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
    // Zero would hang the line under slot 0, and 0 passes as a record number, so these fields need
    // their own empty values.
    Parent = kTopLine;
    SoldRecord = -1;
    Desc2Record = -1;
    SerialRecord = -1;
    RentRecord = -1;
}

CSaleRecord::CSaleRecord() {
    // Bytes the clearing leaves alone (register, invoice number, the unused pair at 38) start as 0.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    for (auto& item : Items) item.Clear();
    for (auto& period : Rental) period.Clear();
    Clear();
}

void CSaleRecord::Clear() {
    Paid = 0;
    Open = 1;
    PaymentCount = 0;
    TermsId = 0;
    PriceLevel = 0;
    Cashier = LocalSet.Cashier;
    // Goes by field order: 16 - 7 = 9 bytes, so a field put between Staff and SlotPayType is
    // cleared too.
    std::memset(&Staff, 0, offsetof(CSaleRecord, SlotPayType) - offsetof(CSaleRecord, Staff));  // bytes 7-15
    std::memset(SlotPayType, 0, sizeof SlotPayType);
    LinksInDoubt = 0;
    std::memset(Reserved23, 0, sizeof Reserved23);
    Customer = 0;
    ShipTo = 0;
    Reserved36 = 0;
    MessageRecord = -1;
    NotesRecord = -1;
    RentalRecord = -1;
    for (int slot = 0; slot < 6; ++slot) SlotPayment[slot] = -1;
    std::memset(&Tax1, 0, offsetof(CSaleRecord, SlotTendered) - offsetof(CSaleRecord, Tax1));  // floats 92-163
    std::memset(SlotTendered, 0, sizeof SlotTendered);
    std::memset(SlotChange, 0, sizeof SlotChange);
    std::memset(Message, 0, sizeof Message);
    std::memset(Notes, 0, sizeof Notes);
    std::memset(Name, 0, sizeof Name);
    std::memset(PONumber, 0, sizeof PONumber);
    SetTaxRates();
    for (int slot = 0; slot < kSaleItems; ++slot) ClearItem(slot);
    // One clock reading serves all three dates, so they start out equal.
    SaleTime = CDateTime::Now();
    StartTime = SaleTime;
    ShipDate = SaleTime;
}

void CSaleRecord::ClearItem(int slot) {
    if (slot < 0 || slot >= kSaleItems) return;
    Items[slot].Clear();
    std::memset(Desc2[slot], 0, sizeof Desc2[slot]);
    std::memset(Serial[slot], 0, sizeof Serial[slot]);
    // IsSet looks only at From's status, so the empty period needs an invalid From.
    Rental[slot].ClearForLine();
}

void CSaleRecord::SetTaxRates() {
    std::lock_guard lock(HeadMutex);
    TaxRate1 = Head.TaxRate1;
    TaxRate2 = Head.TaxRate2;
    TaxRate3 = Head.TaxRate3;
}

int16_t CSaleRecord::FirstFreeItem() const {
    // A gap left between used lines is returned before the slots after them.
    for (int16_t slot = 0; slot < kSaleItems; ++slot)
        if (Items[slot].ItemNumber[0] == 0 && Items[slot].Description[0] == 0) return slot;
    return -1;
}
