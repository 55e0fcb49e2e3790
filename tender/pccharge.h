#pragma once
// "PPC" (PPC.tlr in the data folder): the store's card-processor settings, one 76-byte record
// and no header, held in the one global PCChargeSettings.
#include <cstddef>
#include <cstdint>

constexpr int16_t kDefaultProcessorTimeout = 90;  // seconds

#pragma pack(push, 1)
class CPCChargeSet {
public:
    uint8_t PrintFlags;          // 0: bit 0 set, the card program prints the card receipts
    uint8_t ReceiptCopies;       // 1
    int16_t TimeoutSeconds;      // 2: each wait of an exchange
    int16_t BusinessType;        // 4: 0 retail, 1 restaurant, 2 mail order, 3 internet
    uint8_t Reserved6[2];        // 6
    float GratuityPercent;       // 8
    char ProcessorId[6];         // 12: upper case, at most 5 characters
    char MerchantNumber[34];     // 18
    char AmexDescription[24];    // 52: carried, never used

    CPCChargeSet();

    // Reads the stored record. A missing file is made from the record in memory (the defaults
    // at start-up); any other failure leaves the file and the record as they are. Returns the
    // cause, 0 when read or made.
    [[nodiscard]] int Load();
    // Makes the file from the record in memory when there is none; when another register
    // made it meanwhile, that file is read instead. Returns the cause, 0 when done.
    int WriteDefaults();
};
#pragma pack(pop)
static_assert(sizeof(CPCChargeSet) == 76);
static_assert(offsetof(CPCChargeSet, TimeoutSeconds) == 2);
static_assert(offsetof(CPCChargeSet, GratuityPercent) == 8);
static_assert(offsetof(CPCChargeSet, ProcessorId) == 12);
static_assert(offsetof(CPCChargeSet, MerchantNumber) == 18);
static_assert(offsetof(CPCChargeSet, AmexDescription) == 52);

extern CPCChargeSet PCChargeSettings;
