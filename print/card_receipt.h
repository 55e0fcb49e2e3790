#pragma once
// The card receipt of one payment on printer 1: the store header, the payment, its reference
// and numbers, who took it, the customer's address and, when asked for, the cardholder's
// signature line with the agreement.
struct CPayment;

void PrintCardReceipt(const CPayment& payment, bool signature);
