#pragma once
// The optimize points: two stored record numbers that let the recurring scans of "Invoices" and
// "Payments" start further on. "COptSales" (OptSales.tlr) holds the first invoice that may still
// need attention, "COptPay" (OptPay.tlr) the first payment that may still have money not applied
// to invoices. Each file is one 28-byte record at its start; a missing file reads as point 0.
//
// A point that lies too early costs only speed; a point must never lie past a record that still
// needs attention, so every change to an older invoice or payment lowers it to that record.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/datetime.h"

#pragma pack(push, 1)
struct COptPointRecord {
    uint32_t Reserved0 = 0;  // 0: meaningless, readers ignore it
    uint16_t Version = 1;    // 4: never compared
    uint16_t Reserved6 = 0;  // 6
    int32_t Point = 0;       // 8: a record number from 0
    int32_t Reserved12 = 0;  // 12
    CDateTime Date{};        // 16: day 0, valid; nothing sets or reads it
};
#pragma pack(pop)
static_assert(sizeof(COptPointRecord) == 28);
static_assert(offsetof(COptPointRecord, Version) == 4);
static_assert(offsetof(COptPointRecord, Point) == 8);
static_assert(offsetof(COptPointRecord, Date) == 16);

// The invoices point.
class COptSales {
public:
    COptPointRecord Record;

    // Reads the stored record into Record; true only when the whole record was read.
    [[nodiscard]] bool Read();
    // Lowers the stored point to n when n is below it; a missing file is not created.
    static void Lower(int32_t n);
    // Moves the stored point past the paid invoices from it on, closing the empty, zero-total
    // sales on the way that are older than the last 200 invoices and hold no payment links. It
    // stops at a sale whose links are in doubt (store/payment_work.h).
    static void Advance();
};

// The payments point.
class COptPay {
public:
    COptPointRecord Record;

    [[nodiscard]] bool Read();
    static void Lower(int32_t n);
    // Moves the stored point past the payments that have nothing left to apply.
    static void Advance();
};

// The stored payments point, where the scans for a customer's unapplied payments start; 0 when
// the file cannot be read.
int32_t PaymentsOptimizePoint();

// Lowers this register's Z-out start to n when n is below it and saves the local settings, so
// that the next Z-out takes in an older sale finished after the last one.
void LowerLocalOptimizePoint(int32_t n);

// What the "Optimize Numbers" window shows: both points (0 when a point file cannot be read),
// the invoice and payment counts (none when their file cannot be opened) and the number of
// customers and products in the in-memory indexes.
struct COptimizeNumbers {
    int32_t SalesPoint = 0;
    std::optional<int32_t> InvoiceCount;
    int32_t PayPoint = 0;
    std::optional<int32_t> PaymentCount;
    uint16_t Customers = 0;
    uint16_t Products = 0;
};
COptimizeNumbers ReadOptimizeNumbers();

// Invoices among the last this many are never closed by the advance: a register may still be
// filling them.
constexpr int32_t kRecentInvoices = 200;
