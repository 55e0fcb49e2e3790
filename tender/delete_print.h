#pragma once
// The payment window of a payment already taken: reprint its receipt or delete it.
struct CPayment;

enum class CDeletePrintChoice { Cancel, Print, Delete };

CDeletePrintChoice RunDeletePrint(const CPayment& payment);
