#pragma once
// The invoice store: seven record files in the data folder. An invoice's number is its record
// number in "Invoices", so the count of that file is also the next invoice number.
//
//   "Invoices"   Invs.tlr       int32 count   908-byte CInvoice      at 4 + 908 x n
//   "Sold"       Sold.tlr       CSoldHeader   168-byte CSoldItem     at 8 + 168 x n
//   "Desc2"      Desc2.tlr      int32 count   120-byte text          at 4 + 120 x n
//   "Serial"     Serial.tlr     int32 count   30-byte text           at 4 + 30 x n
//   "Rent Items" RentItems.tlr  int32 count   36-byte RentalPeriod   at 4 + 36 x n
//   "Message"    Msg.tlr        int32 count   120-byte text          at 4 + 120 x n
//   "Notes"      Notes.tlr      int32 count   120-byte text          at 4 + 120 x n
//
// Records 0 to count - 1 are valid; a record number outside them counts as none. Records are
// given out once and rewritten in place; the files are never shortened. "Invoices" is the gate
// of the whole family: every writer holds it open for writing while it writes the others, and
// every reader opens it denying writers before it touches them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "store/sale_record.h"

class CFile;

#pragma pack(push, 1)

// The record of "Invoices": the sale header and the "Sold" record number of each line slot.
struct CInvoice {
    uint8_t Header[kSaleHeaderSize];
    int32_t SoldRecord[kSaleItems];  // -1 for an empty slot
};
static_assert(sizeof(CInvoice) == 908);
static_assert(offsetof(CInvoice, SoldRecord) == 308);

// A record of "Sold" is one sale line, byte for byte.
using CSoldItem = CSaleItem;

struct CSoldHeader {
    uint16_t Mark;    // 4, written when the file is created or cleared; never read
    uint16_t Unused;
    int32_t Count;
};
static_assert(sizeof(CSoldHeader) == 8);

#pragma pack(pop)

constexpr uint16_t kSoldHeaderMark = 4;

// One file of the store: its logical name and its frame.
struct CInvoiceFile {
    const char* Name;
    uint32_t HeaderSize;
    uint32_t RecordSize;

    int64_t Offset(int32_t n) const { return HeaderSize + int64_t{RecordSize} * n; }
    // The stored count as far as the file's length can hold it.
    int32_t Clamp(int32_t count, int64_t length) const;
};

constexpr CInvoiceFile kInvoicesFile{"Invoices", 4, sizeof(CInvoice)};
constexpr CInvoiceFile kSoldFile{"Sold", sizeof(CSoldHeader), sizeof(CSoldItem)};
constexpr CInvoiceFile kDesc2File{"Desc2", 4, 120};
constexpr CInvoiceFile kSerialFile{"Serial", 4, 30};
constexpr CInvoiceFile kRentItemsFile{"Rent Items", 4, sizeof(RentalPeriod)};
constexpr CInvoiceFile kMessageFile{"Message", 4, 120};
constexpr CInvoiceFile kNotesFile{"Notes", 4, 120};

// The register's copy of the count of "Invoices".
extern int32_t InvoiceCount;

// Shows, once, what the last write of a sale found (a count of "Sold" written low, say); called
// when "Invoices" is let go, since no message waits for the user while a register holds it.
void ShowSaleStoreNotice();

// The record of an open sale saved while a finish holds the flush of its new payments waits
// for them, so that the disk never holds a record naming payments it does not hold. Called
// when the hold ends: written when the payments reached the disk, otherwise dropped (the sale
// in memory still holds it for the next save).
void ReleaseWaitingSaleRecord(bool paymentsStored);

// Reads the count of "Invoices" into count; a missing file is created holding 0. Any other
// failure leaves count as it was.
void ReadInvoiceCount(int32_t& count);

// Empties the invoice store while "Invoices" is held exclusive: every file of the family back to
// a zero count, then whileHeld (the caller's files that go with the invoices), then the
// dashboard files. Nothing when "Invoices" cannot be held; otherwise false when a file was not
// cleared or whileHeld failed.
[[nodiscard]] std::optional<bool> ClearInvoiceStore(const std::function<bool()>& whileHeld);
