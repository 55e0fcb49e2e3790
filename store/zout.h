#pragma once
// "Z Out" (zout.tlr): one record per Z-out taken on any register, numbered 1, 2, 3 ... in the
// order taken. A 12-byte header, then 188-byte records, record i at 12 + 188 x i. Records are
// never deleted, and once appended only their deposit mark changes, while the Z-out's
// automatic deposits are made.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/file.h"

constexpr int kZOutPaymentTypes = 21;

#pragma pack(push, 1)
struct CZOutHeader {
    int32_t Count;        // 0
    float Version;        // 4: 2.0, never compared
    uint32_t NextNumber;  // 8: 1 in a new file
};
static_assert(sizeof(CZOutHeader) == 12);

class CZOut {
public:
    uint8_t DrawerOpenings;       // 0: open-drawer commands since the register's last Z-out
    // 1: the automatic deposits the Z-out still owes, kept in step with them so that each is
    // made once whatever stops them: 0 none (as in records of earlier versions), n those of pay
    // types n - 1 and up.
    uint8_t DepositsDue;
    uint8_t Cashier;              // 2: employee id logged in at the Z-out
    uint8_t Reserved3;            // 3
    uint8_t Drawer;               // 4: register whose payments it covers; 0 all drawers
    uint8_t Reserved5;            // 5
    // 6: not 0 once the deposit of pay type DepositsDue - 1 has begun: its account's ledger
    // then held DepositBegun - 1 entries, so that the entry, if it was made, is among the later.
    uint16_t DepositBegun;
    uint32_t ZOutNumber;          // 8
    float Total;                  // 12: payments of the period, payouts left out
    float TaxedSubtotal;          // 16
    float Tax1;                   // 20
    float Tax2;                   // 24
    float Tax3;                   // 28
    float UntaxedSubtotal;        // 32
    float Taxable1;               // 36
    float Taxable2;               // 40
    float Taxable3;               // 44
    float GiftCardAmount;         // 48: pay type 13
    float StoreCreditAmount;      // 52: pay type 14
    float Payouts;                // 56: pay type 15
    float CashHandling;           // 60
    float OtherHandling;          // 64
    float Recorded[kZOutPaymentTypes];  // 68: by pay type 0-20
    float SpareRecorded[3];       // 152: pay types 21-23, always 0
    CDateTime PeriodStart;        // 164: this register's previous Z-out
    CDateTime PeriodEnd;          // 176: the Z-out

    // Figures 0, drawer = this register, both dates now, number 0.
    CZOut();

    // Numbers the record from the header's next number and appends it; false when the file
    // could not be opened or written. The record reaches the disk before the header that counts
    // it, so that a stop leaves it either counted whole or not counted.
    [[nodiscard]] bool Append();
    // Marks every deposit of the record as still to make, before it is appended.
    void OweDeposits() {
        DepositsDue = 1;
        DepositBegun = 0;
    }
    // Reads the stored Z-out of this record's number into the record; false when there is none.
    [[nodiscard]] bool FindByNumber();
};
#pragma pack(pop)
static_assert(sizeof(CZOut) == 188);
static_assert(offsetof(CZOut, DepositsDue) == 1);
static_assert(offsetof(CZOut, Drawer) == 4);
static_assert(offsetof(CZOut, DepositBegun) == 6);
static_assert(offsetof(CZOut, ZOutNumber) == 8);
static_assert(offsetof(CZOut, Total) == 12);
static_assert(offsetof(CZOut, OtherHandling) == 64);
static_assert(offsetof(CZOut, Recorded) == 68);
static_assert(offsetof(CZOut, SpareRecorded) == 152);
static_assert(offsetof(CZOut, PeriodStart) == 164);
static_assert(offsetof(CZOut, PeriodEnd) == 176);

constexpr float kZOutVersion = 2.0f;

// The Z-outs whose period lies within [start, end], in file order.
std::vector<CZOut> ReadZOutsWithin(const CDateTime& start, const CDateTime& end);
// Every stored Z-out, in file order; empty when the file cannot be read.
std::vector<CZOut> ReadZOuts();

// "Z Out" held alone while a Z-out's deposits are made and marked, so that no two registers
// make the same deposit: a record's mark is read and moved on under the hold.
class CZOutHold {
public:
    // False when the file cannot be opened; it is not made.
    [[nodiscard]] bool Open();
    // The slot of the stored Z-out of number, with record read from it; -1 when none has it.
    int32_t Find(uint32_t number, CZOut& record);
    // Writes the record's deposit mark into its slot and waits for the disk.
    [[nodiscard]] bool WriteDepositMark(int32_t slot, const CZOut& record);

private:
    CFile File;
    int32_t Count = 0;
};

// Sets first to the earliest start of a stored Z-out and last to the latest end, so that the
// range holds them all; both stay the current time when there is none.
void ZOutDateRange(CDateTime& first, CDateTime& last);
