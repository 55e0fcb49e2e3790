#pragma once
// "Payments" (Pymnt.tlr): an 8-byte header, then one 132-byte record per amount tendered or paid
// on account, payment n at 8 + 132 x n. The file only grows; emptying it only resets the count.
#include <cstddef>
#include <cstdint>

#include "platform/datetime.h"

#pragma pack(push, 1)

struct CPaymentHeader {
    int32_t Fixed;  // always 8
    int32_t Count;
};
static_assert(sizeof(CPaymentHeader) == 8);

constexpr int32_t kPaymentHeaderMark = 8;
constexpr uint8_t kFirstInvalidPayType = 21;

struct CPayment {
    uint8_t Cashier;          // 0
    uint8_t PayType;          // 1: 0-20; 21 and above is not a valid record
    uint8_t Register;         // 2
    uint8_t Reserved3;        // 3
    uint8_t Staff;            // 4
    uint8_t Applied;          // 5: 1 once counted among its invoice's payments
    uint16_t CustomerId;      // 6
    int32_t PaymentNumber;    // 8: its own record number; -1 before it is added and when deleted
    int32_t InvoiceNumber;    // 12: -1 applied to no invoice
    int32_t CardTransaction;  // 16
    float Amount;             // 20
    float Tip;                // 24
    float Tax1;               // 28: shares of the sale's figures
    float Tax2;               // 32
    float Tax3;               // 36
    float UntaxedSubtotal;    // 40
    float Taxable1;           // 44
    float Taxable2;           // 48
    float Taxable3;           // 52
    float CashBack;           // 56
    char Comment[30];         // 60
    char PaymentInfo[30];     // 90
    CDateTime Date;           // 120
};

#pragma pack(pop)
static_assert(sizeof(CPayment) == 132);
static_assert(offsetof(CPayment, Applied) == 5);
static_assert(offsetof(CPayment, PaymentNumber) == 8);
static_assert(offsetof(CPayment, InvoiceNumber) == 12);
static_assert(offsetof(CPayment, Amount) == 20);
static_assert(offsetof(CPayment, Tax1) == 28);
static_assert(offsetof(CPayment, Comment) == 60);
static_assert(offsetof(CPayment, PaymentInfo) == 90);
static_assert(offsetof(CPayment, Date) == 120);

constexpr int64_t PaymentOffset(int32_t n) { return sizeof(CPaymentHeader) + int64_t{sizeof(CPayment)} * n; }

// Empties the payment file (the count only; a missing file is not created) and lowers both
// optimize points to 0.
void ResetPaymentFile();
