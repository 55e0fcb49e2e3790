#include "sale/sale_info_rows.h"

#include <cstdio>
#include <memory>

#include "platform/msgbox.h"
#include "sale/sale.h"
#include "store/access_check.h"
#include "store/customers.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/payment_work.h"
#include "tender/giftcards.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kLinkedPayments = 6;

std::string Numbered(const char* format, int n) {
    char text[16];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

CSaleInfoRow PaymentRow(const CPayment& payment, int index) {
    return {"z" + Numbered("%03i", index), PayTypeName(payment.PayType), FormatNumber(payment.Amount),
            Numbered("%i", payment.PaymentNumber)};
}

void AddPaymentRows(const CSale& sale, std::vector<CSaleInfoRow>& rows) {
    if (sale.PaymentCount <= kLinkedPayments) {
        for (int i = 0; i < sale.PaymentCount; ++i) {
            CPayment payment;
            if (payment.Load(sale.SlotPayment[i]) && payment.Amount != 0) rows.push_back(PaymentRow(payment, i));
        }
        return;
    }
    // Past six links the invoice keeps no list of its own: every applied payment of it counts.
    CPaymentFile payments;
    if (payments.Open(OpenFlags::ReadShared) != 0) return;
    CPayment payment;
    int running = 1;
    for (int32_t n = 0; n < payments.Count() && payments.Read(n, payment); ++n) {
        if (payment.Applied == 0 || payment.InvoiceNumber != sale.InvoiceNumber || payment.Amount == 0) continue;
        rows.push_back(PaymentRow(payment, running++));
    }
}

}  // namespace

std::vector<CSaleInfoRow> SaleInfoRows(const CSale& sale) {
    std::vector<CSaleInfoRow> rows;
    auto add = [&](const char* key, int term, float amount) {
        rows.push_back({key, TermTable.Term(term), FormatNumber(amount), ""});
    };
    if (sale.AutoDiscountAmount != 0) add("d1", 30, sale.AutoDiscountAmount);
    if (sale.SaleDiscountAmount != 0) add("d2", 30, sale.SaleDiscountAmount);
    add("s", 31, sale.Subtotal);
    if (sale.Tax1 != 0) add("t1", 33, sale.Tax1);
    if (sale.Tax2 != 0) add("t2", 34, sale.Tax2);
    if (sale.Tax3 != 0) add("t3", 35, sale.Tax3);
    if (sale.Handling != 0) add("x", 36, sale.Handling);
    add("y", 37, sale.Total);
    rows.push_back({"", "", "--------", ""});
    if (sale.PaymentCount > 0) AddPaymentRows(sale, rows);
    if (sale.PaymentCount == 0 && sale.PayType >= 1 && sale.PayType <= 20)
        rows.push_back({"Balance", TermTable.Term(69), PayTypeName(sale.PayType), ""});
    if (sale.Paid == 0)
        add("Balance", 53, sale.Balance);
    else
        rows.push_back({"Balance", TermTable.Term(38), "", ""});
    return rows;
}

std::string SaleInfoAddressBlock(const CCustomer& customer) {
    std::string text;
    for (const char* line : {customer.Name, customer.Company, customer.Address})
        if (line[0] != 0) text += std::string(line) + "\n";
    text += std::string(customer.City) + ", " + customer.State + " " + customer.PostalCode + "\n";
    return text;
}

bool DeleteSalePayment(const CPayment& shown) {
    if (AccessRefused(kRightDeletePayment)) return false;
    return DeletePaymentAndRelink(shown, kPaymentHeldElsewhere) == CPaymentDelete::Deleted;
}

CPaymentDelete DeletePaymentAndRelink(const CPayment& shown, const char* heldMessage) {
    const int32_t n = shown.PaymentNumber;
    CPayment payment = shown;
    auto invoice = std::make_unique<CSale>();
    const bool ofInvoice = payment.InvoiceNumber >= 0;
    if (ofInvoice && (!invoice->ReadInvoice(payment.InvoiceNumber) || invoice->IsLockedElsewhere())) {
        AfxMessageBox(heldMessage);
        return CPaymentDelete::Held;
    }
    if (!ofInvoice) {
        if (!payment.Delete(n)) {
            AfxMessageBox(kPaymentNotDeleted);
            return CPaymentDelete::NotDeleted;
        }
        CustomerAddToBalance(payment.CustomerId, payment.Amount);
        COptPay::Lower(n);
        return CPaymentDelete::Deleted;
    }
    // The relink of the invoice is written down with the slot's mark, so that a stop before it
    // is finished at the next start (store/payment_work.h).
    bool marked = false, sharesCharge = false;
    std::string notice;
    CDeletedCard card;  // told after the files are let go
    for (int attempt = 0;; ++attempt) {
        {
            CInvoicePaymentsHold hold;
            CPaymentWork work;
            work.Invoice = payment.InvoiceNumber;
            marked = hold.Take(notice) && hold.Begin(work) &&
                     payment.MarkDeleted(hold.Payments, n, nullptr, sharesCharge, card);
        }
        // A card another register's sale has marked is settled, then asked once more.
        if (marked || !card.Busy || attempt > 0) break;
        card.Clear();
        MendGiftCards();
    }
    if (card.Busy) {
        card.Card->Tell(kGiftCardBusy);
        card.Clear();  // told now, before what the deletion says
    }
    ShowSaleStoreNotice();
    if (!notice.empty()) AfxMessageBox(notice);
    if (!marked) {
        AfxMessageBox(kPaymentNotDeleted);
        return CPaymentDelete::NotDeleted;
    }
    payment.ReverseDeleted(sharesCharge, card);
    CustomerAddToBalance(payment.CustomerId, payment.Amount);
    // The links are rebuilt from the payments that remain; with none left the sale has no
    // pay type, unless it was sold on terms, and with one left the rebuild takes that one's.
    if (invoice->PaymentCount <= 1 && invoice->PayType != kPayTerms) invoice->PayType = 0;
    invoice->Open = 1;
    invoice->ReadPayments();
    FinishStoppedPaymentWork();  // the relink is done: the work is let go
    COptPay::Lower(n);
    return CPaymentDelete::Deleted;
}
