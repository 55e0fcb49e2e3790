/*
 * Keeps the stored list of checks as fixed-size records behind a header whose count tells how many
 * of them are live. Changes open the list for writing, read the header, search for a matching slot
 * and write at that slot's offset within the same open. Adding first tries to replace a matching
 * record and appends only when there is none. Deleting fills the gap with the last record, so
 * slots are not lasting identities. The reading functions load the whole list and filter it in
 * memory.
 */
#include "store/badchecks.h"

#include <algorithm>
#include <cstring>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "store/localset.h"

namespace {

constexpr const char* kFileName = "Bad Checks";
constexpr int64_t kHeaderSize = sizeof(CBadCheckHeader);
constexpr int64_t kRecordSize = sizeof(CBadCheck);
constexpr const char* kListFullText = "The bad check list is full.\n\nNothing added.";

// Slot 0 starts at byte 8, slot 2 at 8 + 2 x 124 = 256.
int64_t RecordOffset(size_t slot) { return kHeaderSize + static_cast<int64_t>(slot) * kRecordSize; }

// Does not create a missing list: replacing or deleting then simply fails, as there is nothing to
// match.
int OpenList(CFile& file, unsigned flags) {
    return LocalSet.OpenFile(file, LocalSet.GetFileName(kFileName), flags);
}

// Opens the list; on "not found" a creator makes it with its empty header and goes on.
int OpenOrCreate(CFile& file, unsigned flags) {
    return LocalSet.OpenOrCreate(file, LocalSet.GetFileName(kFileName), flags, [](CFile& made) {
        const CBadCheckHeader empty{0, 0, 1.0f};
        return made.Write(&empty, sizeof empty) && made.SeekToBegin() == 0;
    });
}

// The header, with a damaged count held to the records the file holds.
CBadCheckHeader ReadHeader(CFile& file) {
    // A file too short to hold a header reads as an empty list.
    CBadCheckHeader header{0, 0, 1.0f};
    file.SeekToBegin();
    if (file.Read(&header, sizeof header) != sizeof header) return {0, 0, 1.0f};
    // The division drops a partly written last record: 300 bytes give (300 - 8) / 124 = 2, so a
    // stored count of 5 becomes 2.
    const int64_t stored = std::max<int64_t>(0, (file.GetLength() - kHeaderSize) / kRecordSize);
    header.Count = static_cast<uint16_t>(std::min<int64_t>(header.Count, stored));
    return header;
}

bool ReadRecord(CFile& file, size_t slot, CBadCheck& record) {
    const int64_t at = RecordOffset(slot);
    if (file.Seek(at, CFile::begin) != at || file.Read(&record, kRecordSize) != kRecordSize) return false;
    // Ends both texts within their fields, even if the stored bytes fill them.
    record.Cashier[sizeof record.Cashier - 1] = 0;
    record.SalesStaff[sizeof record.SalesStaff - 1] = 0;
    return true;
}

bool WriteAt(CFile& file, int64_t at, const void* data, uint32_t size) {
    return file.Seek(at, CFile::begin) == at && file.Write(data, size);
}

// The slot of the first of count records that matches, read a batch at a time; count when none.
template <typename Match>
size_t FindSlot(CFile& file, size_t count, Match match) {
    constexpr size_t kBatch = 512;
    std::vector<CBadCheck> batch(kBatch);
    if (file.Seek(kHeaderSize, CFile::begin) != kHeaderSize) return count;
    for (size_t done = 0; done < count;) {
        // With 600 records the reads take 512 and then 88; a match at k = 10 of the second batch
        // is slot 522.
        const size_t want = std::min(kBatch, count - done);
        const size_t got = file.Read(batch.data(), static_cast<uint32_t>(want * kRecordSize)) / kRecordSize;
        for (size_t k = 0; k < got; ++k)
            if (match(batch[k])) return done + k;
        // A short read ends the search, and the caller sees it as no match.
        if (got < want) break;
        done += got;
    }
    return count;
}

// Overwrites the stored record of the same check in an open file; true when one was found.
enum class Replaced { NotListed, Written, Failed };

// Failed is kept apart from NotListed so that Add appends only when the search found no such
// check.
Replaced ReplaceIn(CFile& file, const CBadCheck& record) {
    const CBadCheckHeader header = ReadHeader(file);
    const size_t slot = FindSlot(file, header.Count, [&record](const CBadCheck& stored) { return record.IsSameCheck(stored); });
    if (slot >= header.Count) return Replaced::NotListed;
    bool written = WriteAt(file, RecordOffset(slot), &record, kRecordSize);
    return written ? Replaced::Written : Replaced::Failed;
}

// Every record of the file in order; false when it could not be opened or made.
bool ReadAll(std::vector<CBadCheck>& records) {
    CFile file;
    if (OpenOrCreate(file, OpenFlags::ReadShared) != 0) return false;
    const CBadCheckHeader header = ReadHeader(file);
    records.resize(header.Count);
    file.Seek(kHeaderSize, CFile::begin);
    const uint32_t got = file.Read(records.data(), static_cast<uint32_t>(header.Count * kRecordSize));
    // Keeps only the whole records actually read.
    records.resize(got / kRecordSize);
    for (auto& record : records) {
        record.Cashier[sizeof record.Cashier - 1] = 0;
        record.SalesStaff[sizeof record.SalesStaff - 1] = 0;
    }
    return true;
}

}  // namespace

CBadCheck::CBadCheck() {
    // Must come before the date is set, since it clears every byte of the record.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Date = CDateTime::Now();
}

// The amount plays no part. Zero means unknown, so two checks without a customer never match by
// check number alone.
bool CBadCheck::IsSameCheck(const CBadCheck& stored) const {
    if (RecordNumber != 0 && RecordNumber == stored.RecordNumber) return true;
    return CustomerId != 0 && CustomerId == stored.CustomerId && CheckNumber == stored.CheckNumber;
}

bool CBadCheck::ReplaceIfListed() {
    CFile file;
    if (OpenList(file, OpenFlags::ReadWrite) != 0) return false;
    return ReplaceIn(file, *this) == Replaced::Written;
}

bool CBadCheck::Add() {
    bool full = false;
    bool stored = false;
    {
        // The search for the same check and the append share one exclusive open, so that two
        // registers adding at once never both append it, nor both take the same slot.
        CFile file;
        if (OpenOrCreate(file, OpenFlags::ReadWrite) != 0) return false;
        const Replaced replaced = ReplaceIn(file, *this);
        if (replaced != Replaced::NotListed) return replaced == Replaced::Written;  // never append it twice
        CBadCheckHeader header = ReadHeader(file);
        // One more would wrap the 16-bit count to 0. A full list can still have a listed check
        // replaced, as that was tried above.
        if (header.Count >= kMaxBadChecks) {
            full = true;
        } else {
            ++header.Count;
            // The record goes in before the count: if its write fails, the stored header still
            // excludes that slot. With 3 records, the new one goes to slot 3 at byte 380 and the
            // count becomes 4.
            stored = WriteAt(file, RecordOffset(header.Count - 1u), this, kRecordSize) &&
                     WriteAt(file, 0, &header, sizeof header);
        }
    }
    // Shown after the block has closed the file, so other registers need not wait for the answer.
    if (full) AfxMessageBox(kListFullText, MB_ICONEXCLAMATION);
    return stored;
}

bool CBadCheck::Delete() {
    CFile file;
    if (OpenList(file, OpenFlags::ReadWrite) != 0) return false;
    CBadCheckHeader header = ReadHeader(file);
    // Stricter than IsSameCheck: the amount must be equal too, and the record number is ignored.
    const size_t slot = FindSlot(file, header.Count, [this](const CBadCheck& stored) {
        return stored.CustomerId == CustomerId && stored.CheckNumber == CheckNumber && stored.Amount == Amount;
    });
    if (slot >= header.Count) return false;
    CBadCheck last;
    // Deleting slot 1 of 5 copies slot 4 over it and lowers the count to 4. The file is not
    // shortened; the next append overwrites the leftover record.
    if (!ReadRecord(file, header.Count - 1u, last) || !WriteAt(file, RecordOffset(slot), &last, kRecordSize))
        return false;
    --header.Count;
    bool ok = WriteAt(file, 0, &header, sizeof header);
    return ok;
}

bool ReadBadChecks(uint16_t customerId, std::vector<CBadCheck>& checks) {
    std::vector<CBadCheck> records;
    if (!ReadAll(records)) return false;
    // Cleared only after a successful read, so on failure the caller's list is unchanged.
    checks.clear();
    for (const CBadCheck& record : records)
        if (customerId == 0 || record.CustomerId == customerId) checks.push_back(record);
    return true;
}

bool FindBadChecks(uint16_t customerId) {
    std::vector<CBadCheck> records;
    // An unreadable list gives the same false as a customer with no checks.
    if (!ReadAll(records)) return false;
    return std::any_of(records.begin(), records.end(), [customerId](const CBadCheck& record) {
        return customerId == 0 || record.CustomerId == customerId;
    });
}
