#pragma once
// What the back office does to a stored sale: clear its lines, reopen a finished sale for
// changes, void it for good, refund its payments. The questions and rights are the callers'.
//
// A finish books the customer's statistics, sold gift cards and the rental record; a sale
// that goes back to open has them taken back here, so that finishing it again books them once.
#include <cstdint>

class CCustomer;
class CSale;

// The customer's price level, payment term, tax exemptions and club discount into the sale, as
// attaching the customer gives them (an empty record, Id 0, takes them away); the sale is priced
// again when its level changed, and totalled.
void TakeCustomerSettings(CSale& sale, const CCustomer& customer);

// Sold gift cards unloaded; points, purchase count (neither below 0), balance and purchase
// total of the sale's customer less what the sale earned; the sale's rental record released.
// False, with nothing taken back, when a gift card could not be had (told): the callers below
// then leave the sale as it is.
[[nodiscard]] bool ReverseSaleBookings(CSale& sale);

// What deleting an invoice's payments did.
struct CPaymentsDeleted {
    int Deleted = 0;
    int Kept = 0;  // payments that could not be deleted: still bound to the invoice
};
// Deletes every payment bound to the invoice, in file order; each payer is credited with the
// amount only once its payment is gone, and the payments' optimize point is lowered to it.
CPaymentsDeleted DeleteInvoicePayments(int32_t invoice);

// The lines gone (their stock back), the payments kept; totalled and saved. Nothing changes
// when the stock could not be given back (told).
void ClearSaleKeepingPayments(CSale& sale);
// A finished sale open again with its lines, customer and payments, their stock back (what
// could not be given back, told, stays taken by the open sale); saved.
void ReopenSale(CSale& sale);
// A finished sale voided: bookings and stock back, payments deleted, "SALE VOIDED", total 0.
// When the stock could not be given back or a payment could not be deleted the sale stays open
// and unpaid with its lines and the payments left, and the result is false; false too when its
// bookings could not be taken back.
bool VoidSale(CSale& sale);
// Every payment of the sale deleted; the sale open and unpaid, bit 0x01 of VoidFlags set, its
// links and balance rebuilt from the payment file. False when a payment was kept, or (with
// nothing done) its bookings could not be taken back.
bool RefundSalePayments(CSale& sale);
