#pragma once
// "Bad Checks" (BadChx.tlr): the checks that bounced, so that a cashier is warned when the
// customer buys again. An 8-byte header, then count records of 124 bytes. Nothing is held in
// memory between calls.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/datetime.h"

constexpr uint16_t kMaxBadChecks = 65535;

#pragma pack(push, 1)
struct CBadCheckHeader {
    uint16_t Count;      // 0
    uint16_t Reserved;   // 2
    float Version;       // 4: 1.0
};

class CBadCheck {
public:
    uint16_t CustomerId;     // 0: 0 when no customer is named
    uint16_t RecordNumber;   // 2: the invoice the check paid
    uint16_t CheckNumber;    // 4
    uint16_t Reserved6;      // 6
    float Amount;            // 8
    CDateTime Date;          // 12
    char Cashier[50];        // 24
    char SalesStaff[50];     // 74

    // Every field empty, the date now.
    CBadCheck();

    // Replaces the stored record for the same check or appends this one; true when it was
    // stored. A full list (65,535 checks) refuses the add with a message.
    bool Add();
    // True when a stored record for the same check was found and overwritten.
    [[nodiscard]] bool ReplaceIfListed();
    // Deletes the first record of this customer with this check number and exactly this amount
    // (another customer's equal check stays); the last record takes its slot.
    [[nodiscard]] bool Delete();

    // The same check: the same record number (not 0), or the same customer (not 0) and check number.
    bool IsSameCheck(const CBadCheck& stored) const;
};
#pragma pack(pop)
static_assert(sizeof(CBadCheckHeader) == 8);
static_assert(sizeof(CBadCheck) == 124);
static_assert(offsetof(CBadCheck, Amount) == 8);
static_assert(offsetof(CBadCheck, Date) == 12);
static_assert(offsetof(CBadCheck, Cashier) == 24);
static_assert(offsetof(CBadCheck, SalesStaff) == 74);

// The checks of one customer (customer 0: all) in file order, their texts ended within their
// fields; false when the file could not be opened or made. The list windows' rows are made from
// these in customers/customer_lists.h.
[[nodiscard]] bool ReadBadChecks(uint16_t customerId, std::vector<CBadCheck>& checks);
// True when the file holds a check of the customer (any check for 0).
bool FindBadChecks(uint16_t customerId);
