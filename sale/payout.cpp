/*
 * Builds a pay-out as a payment with a negative amount and no invoice, then adds it to the payment
 * file.
 */
#include "sale/payout.h"

#include <cstring>

#include "platform/text.h"
#include "sale/sale.h"
#include "store/localset.h"
#include "tender/payments.h"

namespace {
constexpr size_t kNoteLength = 29;  // the 30-character field keeps its NUL
}

CPayment PayOutRecord(float amount, const std::string& description) {
    CPayment payment;
    payment.Cashier = CurrentSale.Cashier;
    payment.PayType = kPayTypePayOut;
    payment.Register = LocalSet.RegisterNumber;
    payment.Staff = CurrentSale.Staff;
    payment.Applied = 1;
    payment.InvoiceNumber = -1;
    payment.Amount = -amount;
    std::memset(payment.Comment, 0, sizeof payment.Comment);
    // The copy adds no terminator of its own; the zeroed field and the 29-byte limit leave one in
    // place.
    std::memcpy(payment.Comment, description.data(), std::min(description.size(), kNoteLength));
    return payment;
}

bool StorePayOut(float amount, const std::string& description) {
    CPayment payment = PayOutRecord(amount, description);
    // Add returns non-zero on failure, hence the negation.
    return !payment.Add();
}
