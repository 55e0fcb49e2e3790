/*
 * Stores one fixed-size record by copying the object's own bytes to and from a file, so the packed
 * layout is the file format. LoadState fills the object from the file, or makes the file from the
 * object when it is missing. Save replaces the stored record with this one, while SaveAccounts
 * first reads it back and changes only the given pay types.
 */
#include "accounts/acc_auto.h"

#include <cstring>

#include "accounts/accounts.h"
#include "platform/file.h"
#include "store/localset.h"
#include "tender/datestamp.h"

namespace {

// Reads the whole record into bytes; false when the file holds less.
bool ReadWhole(CFile& file, uint8_t (&bytes)[sizeof(CAccAuto)]) {
    return file.SeekToBegin() == 0 && file.Read(bytes, sizeof bytes) == sizeof bytes;
}

// The seek matters in SaveAccounts, where the read before it leaves the position at the record's
// end: without it the new bytes would land after the old ones.
bool WriteWhole(CFile& file, const CAccAuto& record) {
    return file.SeekToBegin() == 0 && file.Write(&record, sizeof record) && file.Flush();
}

}  // namespace

CAccAuto::CAccAuto() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    const CDateStamp today;
    for (auto& stamp : ReservedDates) std::memcpy(stamp, &today, sizeof today);
}

CAccAutoLoad CAccAuto::LoadState() {
    const std::string path = AccAutoPath();
    CFile file;
    int cause = LocalSet.OpenFile(file, path, OpenFlags::ReadShared);
    if (cause == FileCause::NotFound) {
        bool created = false;
        // If the file has turned up since the first open, created stays false and the record in it
        // is read below.
        cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadShared,
                                      [this](CFile& made) { return made.Write(this, sizeof *this); }, &created);
        if (cause == 0 && created) return CAccAutoLoad::Made;
    }
    if (cause != 0) return CAccAutoLoad::NotRead;
    // Read into a buffer first, so that a short file leaves this record as it was.
    uint8_t bytes[sizeof(CAccAuto)];
    if (!ReadWhole(file, bytes)) return CAccAutoLoad::NotRead;
    std::memcpy(static_cast<void*>(this), bytes, sizeof bytes);
    return CAccAutoLoad::Read;
}

uint8_t CAccAuto::Save() {
    CFile file;
    if (LocalSet.OpenOrCreate(file, AccAutoPath(), OpenFlags::ReadWrite) != 0) return 1;
    return WriteWhole(file, *this) ? 0 : 1;
}

uint8_t CAccAuto::SaveAccounts(const std::vector<std::pair<uint8_t, uint16_t>>& accountsByPayType) {
    CFile file;
    bool created = false;
    if (LocalSet.OpenOrCreate(file, AccAutoPath(), OpenFlags::ReadWrite, {}, &created) != 0) return 1;
    uint8_t bytes[sizeof(CAccAuto)];
    // A file shorter than a record holds nothing to keep: this record goes in its place.
    if (!created && ReadWhole(file, bytes)) std::memcpy(static_cast<void*>(this), bytes, sizeof bytes);
    // Pay types of 24 and up are skipped; of two pairs for one type the later wins.
    for (const auto& [payType, account] : accountsByPayType)
        if (payType < kAccAutoPayTypes) AccountsByPayType[payType] = account;
    return WriteWhole(file, *this) ? 0 : 1;
}
