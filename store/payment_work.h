#pragma once
// Work that changes an invoice's payments and then the invoice (money on account applied to an
// invoice, whole or split, or a payment moved off its invoice) writes two records of "Payments"
// and then the invoice. Before the first of them it is written down whole in "PymntWork.tlr"
// beside the payment file, so that a stop anywhere in it is finished the next time: at the next
// start, or before the next such work. The file holds at most one piece of work and is read,
// written and emptied only while "Invoices" and "Payments" are held; empty, it holds none.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "store/payments.h"

class CSaleRecord;

// One piece of work, as it is to end.
struct CPaymentWork {
    int32_t Invoice = -1;  // relinked from the payment file at the end
    int32_t Payment = -1;  // the payment rewritten; -1 none
    CPaymentRecord Before;  // that payment as it was
    CPaymentRecord After;   // and as it becomes
    int32_t Part = -1;      // the number the part split off it gets; -1 none
    CPaymentRecord PartRecord;
};

// A payment that counts for an invoice: its place in the file, its pay type and amount.
struct CCountedPayment {
    int32_t Number;
    uint8_t PayType;
    float Amount;
};

// Every payment of the held file that counts for the invoice (bound to it, its own number within
// the count, an amount above 0.009), in file order; those not yet marked applied are marked, so
// that none counts again as money on account.
std::vector<CCountedPayment> ReadCountedPayments(CPaymentFile& payments, int32_t invoice);
// The sale's links, link count and balance from its counting payments; its pay type stays.
void RelinkSale(CSaleRecord& sale, std::vector<CCountedPayment> counted);

// "Invoices", then "Payments", held exclusive for one piece of work on an invoice's payments.
class CInvoicePaymentsHold {
public:
    // Takes both files, brings the payment count over payments that a count written low hides,
    // and finishes the work a stop left. False, with nothing more to do, when a file cannot be
    // held, the payments behind the count cannot be told from damage or the left work cannot be
    // finished; notice then or otherwise holds what the shop is to be told once the files are let
    // go (with ShowSaleStoreNotice for the invoice's parts).
    [[nodiscard]] bool Take(std::string& notice);
    // Writes the work down and flushes it, before any of its records is written.
    [[nodiscard]] bool Begin(const CPaymentWork& work);
    // After the work's records and the invoice are written: the invoice is flushed and the work
    // is over.
    void End();

    CFile Invoices;
    int32_t InvoiceCount = 0;
    CPaymentFile Payments;

private:
    bool FinishLeftWork();
    CFile Work;
};

// At the start: the work a stop left, finished when there is any; its notices are shown.
void FinishStoppedPaymentWork();
// "PymntWork.tlr" beside the payment file.
std::string PaymentWorkPath();

// A payment bound to an open sale is stored before the sale's record that links it (a finish
// holds that record back until the sale is stored). Before such a payment is written, the open
// sale's stored record is marked as in doubt; any later write of its record from the register
// clears the mark, since it links every payment taken. A stop in between leaves the mark, and
// the next start relinks the sale from the payments bound to it. MarkLinksInDoubt is true when
// it set the mark; TakeBackLinksInDoubt clears a mark so set when the payment was not written.
bool MarkLinksInDoubt(int32_t invoice);
void TakeBackLinksInDoubt(int32_t invoice);
// At the start: every marked open sale from the invoices' optimize point on, that no other
// register holds, gets its links, link count and balance from the payments bound to it.
void RelinkSalesInDoubt();
// The same for the one open sale the register takes up.
void RelinkSaleInDoubt(int32_t invoice);
