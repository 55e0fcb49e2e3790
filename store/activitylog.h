#pragma once
// "Log" (Log.tlr): who did what at which register. An 8-byte header {1, count}, then 24-byte
// entries in the order written, entry n at 8 + 24 x n.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/datetime.h"

#pragma pack(push, 1)
struct CActivityLogHeader {
    uint32_t Mark;   // always 1
    uint32_t Count;
};
static_assert(sizeof(CActivityLogHeader) == 8);

struct CActivityEntry {
    uint8_t Register;       // 0: register that wrote it
    uint8_t Code;           // 1: the access right number of the activity, 0-106
    uint8_t Employee;       // 2: the employee it is booked to; 0 none
    uint8_t User;           // 3: current user when written
    uint8_t Reserved;       // 4
    uint8_t Result;         // 5: 1 done or allowed, 0 refused
    uint8_t Padding[2];     // 6
    int32_t InvoiceNumber;  // 8: the current sale
    CDateTime Date;         // 12
};
#pragma pack(pop)
static_assert(sizeof(CActivityEntry) == 24);
static_assert(offsetof(CActivityEntry, Result) == 5);
static_assert(offsetof(CActivityEntry, InvoiceNumber) == 8);
static_assert(offsetof(CActivityEntry, Date) == 12);

constexpr uint32_t kActivityLogMark = 1;

// Where an entry's invoice number comes from: the register's current sale, which the sale
// engine gives when the program starts.
void SetActivityInvoiceSource(int32_t (*source)());
// The cashier of that sale, given by the sale engine too; 0 on a register without one.
void SetActivityCashierSource(uint8_t (*source)());
uint8_t ActivitySaleCashier();

// Appends one entry; an activity that cannot be logged is dropped without a message.
void LogActivity(uint8_t employee, uint8_t code, uint8_t result);

// Activity codes the staff closing reports count.
constexpr uint8_t kActivityDeleteSentItem = 45;
constexpr uint8_t kActivityVoidClosedSale = 82;
constexpr uint8_t kActivityDeleteItem = 104;

// Calls take(entry) for every entry from the first on, read in blocks within one open that
// denies writers, until take returns false. False when the log cannot be opened.
bool ForEachActivityEntry(const std::function<bool(const CActivityEntry&)>& take);

// The voided sales and deleted items done with the employee's current user byte from..to (both
// included). Only entries of done acts count: a refused check voided nothing. The log is read
// from its end back to two days before from, so a long log costs what its recent part does.
// Both 0 when the log cannot be opened.
void CountVoidsAndDeletions(const CDateTime& from, const CDateTime& to, uint8_t employee, uint16_t& voids,
                            uint16_t& deletions);
