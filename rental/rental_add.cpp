/*
 * Adds a sale's rental record to "Rentals" and later closes it again. RentalAddFromSale appends
 * the record and stores its position in the sale's RentalRecord; RentalRemoveForSale uses that
 * position to find it, and -1 marks a sale without one. Records are never moved or taken out here,
 * so the positions other sales hold stay right.
 */
#include "rental/rental_add.h"

#include "platform/file.h"
#include "platform/msgbox.h"
#include "rental/rentals.h"
#include "store/localset.h"
#include "store/sale_record.h"

namespace {

constexpr int64_t kRentalHeaderSize = sizeof(CRentalHeader);

// The period the sale's rental lines cover; invalid dates when no line has one.
void RentalSpan(const CSaleRecord& sale, CDateTime& from, CDateTime& to) {
    from = CDateTime::Invalid();
    to = CDateTime::Invalid();
    for (int s = 0; s < kSaleItems; ++s) {
        const CSaleItem& item = sale.Items[s];
        if (item.Product == 0 || !IsRentalMode(item.Kind)) continue;
        const RentalPeriod& period = sale.Rental[s];
        // Start and end are compared separately, so they may come from different lines: 3-5 and
        // 4-9 together give 3-9.
        if (period.From.IsValid() && (!from.IsValid() || period.From.Value < from.Value)) from = period.From;
        if (period.To.IsValid() && (!to.IsValid() || period.To.Value > to.Value)) to = period.To;
    }
}

}  // namespace

bool IsRentalMode(uint8_t sellMode) { return (sellMode >= 1 && sellMode <= 4) || sellMode == 10; }

bool HasRentalLine(const CSaleRecord& sale) {
    for (const CSaleItem& item : sale.Items)
        if (item.Product != 0 && IsRentalMode(item.Kind)) return true;
    return false;
}

bool RentalAddFromSale(CSaleRecord& sale) {
    // Finishing and the backorder window both record rentals: a sale gets one record only.
    if (sale.RentalRecord >= 0 || !HasRentalLine(sale)) return true;

    CFile file;
    const std::string path = LocalSet.GetFileName("Rentals");
    // A newly created file gets this header through the callback, so it is not read back in that
    // case.
    CRentalHeader header{0, 1};
    bool created = false;
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadWrite,
                                      [&header](CFile& made) { return made.Write(&header, sizeof header); }, &created);
    if (cause != 0) {
        return false;
    } else if (!created) {
        // Another register may have added a rental: the header is read inside this open.
        file.SeekToBegin();
        if (file.Read(&header, sizeof header) != sizeof header) return false;
    }
    // Counts the whole records the file really holds: 108 bytes less the header's 8 make room for
    // 2. A larger Count is cut to that, so the new record leaves no gap.
    int64_t room = (file.GetLength() - kRentalHeaderSize) / static_cast<int64_t>(sizeof(CRentalRecord));
    if (header.Count < 0 || header.Count > room) header.Count = static_cast<int32_t>(room < 0 ? 0 : room);
    if (header.NextNumber < 1) header.NextNumber = 1;
    // Both values grow by one below, which would overflow at the limit.
    if (header.Count == INT32_MAX || header.NextNumber == INT32_MAX) return false;

    CRentalRecord record{};
    record.Open = 1;
    record.Number = header.NextNumber;
    record.InvoiceNumber = sale.InvoiceNumber;
    record.Customer = sale.Customer;
    RentalSpan(sale, record.From, record.To);

    int32_t recordNumber = header.Count;
    if (file.Seek(kRentalHeaderSize + static_cast<int64_t>(recordNumber) * sizeof record, CFile::begin) < 0 ||
        !file.Write(&record, sizeof record))
        return false;
    // The header follows the record. If writing stops in between, the record is not counted and
    // the next rental takes its place.
    header.Count += 1;
    header.NextNumber += 1;
    if (file.SeekToBegin() < 0 || !file.Write(&header, sizeof header)) return false;
    file.Close();
    // Set only once record and header are written, so after a failure the sale can be tried again.
    sale.RentalRecord = recordNumber;
    return true;
}

bool RentalRemoveForSale(CSaleRecord& sale) {
    if (sale.RentalRecord < 0) return true;
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("Rentals"), OpenFlags::ReadWrite) != 0) return false;
    CRentalHeader header{0, 1};
    if (file.Read(&header, sizeof header) != sizeof header) return false;
    // A record number beyond the file names no record: nothing is left to clear.
    if (sale.RentalRecord < header.Count) {
        const int64_t at = kRentalHeaderSize + static_cast<int64_t>(sale.RentalRecord) * sizeof(CRentalRecord);
        CRentalRecord record{};
        if (file.Seek(at, CFile::begin) < 0 || file.Read(&record, sizeof record) != sizeof record) return false;
        // The record keeps its number, invoice and customer; only the flag and the dates change.
        record.Open = 0;
        record.From = CDateTime::Invalid();
        record.To = CDateTime::Invalid();
        // Reading moved the file position past the record, so it is set back before writing.
        if (file.Seek(at, CFile::begin) < 0 || !file.Write(&record, sizeof record)) return false;
    }
    sale.RentalRecord = -1;
    return true;
}
