#include "store/zout.h"

#include <algorithm>
#include <cstring>

#include "platform/file.h"
#include "store/localset.h"

namespace {

constexpr const char* kZOutFile = "Z Out";

int64_t RecordOffset(int32_t i) { return sizeof(CZOutHeader) + int64_t{sizeof(CZOut)} * i; }

// Opens "Z Out"; when create is set a missing file is made with its empty header.
int OpenZOut(CFile& file, unsigned flags, bool create) {
    const std::string path = LocalSet.GetFileName(kZOutFile);
    if (!create) return LocalSet.OpenFile(file, path, flags);
    return LocalSet.OpenOrCreate(file, path, flags, [](CFile& made) {
        const CZOutHeader empty{0, kZOutVersion, 1};
        return made.Write(&empty, sizeof empty) && made.SeekToBegin() == 0;
    });
}

// The header, its count clamped to the records the file holds.
bool ReadHeader(CFile& file, CZOutHeader& header) {
    file.SeekToBegin();
    if (file.Read(&header, sizeof header) != sizeof header) return false;
    const int64_t fits = std::max<int64_t>((file.GetLength() - int64_t{sizeof header}) / int64_t{sizeof(CZOut)}, 0);
    header.Count = static_cast<int32_t>(std::clamp<int64_t>(header.Count, 0, fits));
    return true;
}

bool ReadRecord(CFile& file, int32_t i, CZOut& record) {
    return file.Seek(RecordOffset(i), CFile::begin) >= 0 && file.Read(&record, sizeof record) == sizeof record;
}

}  // namespace

CZOut::CZOut() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Drawer = LocalSet.RegisterNumber;
    PeriodStart = CDateTime::Now();
    PeriodEnd = PeriodStart;
}

bool CZOut::Append() {
    CFile file;
    // Held alone from reading the header to writing it back, so no two registers take one number.
    if (OpenZOut(file, OpenFlags::ReadWrite, true) != 0) return false;
    CZOutHeader header{};
    if (!ReadHeader(file, header)) return false;
    ZOutNumber = header.NextNumber;
    const int32_t slot = header.Count;
    // The record goes first: a header that counts it never points past what was written.
    if (file.Seek(RecordOffset(slot), CFile::begin) < 0 || !file.Write(this, sizeof *this) || !file.Flush()) return false;
    header.Count = slot + 1;
    header.NextNumber += 1;
    file.SeekToBegin();
    if (!file.Write(&header, sizeof header)) return false;
    return file.Flush();
}

bool CZOut::FindByNumber() {
    const uint32_t wanted = ZOutNumber;
    CFile file;
    if (OpenZOut(file, OpenFlags::ReadShared, false) != 0) return false;
    CZOutHeader header{};
    if (!ReadHeader(file, header)) return false;
    for (int32_t i = 0; i < header.Count; ++i) {
        if (!ReadRecord(file, i, *this)) return false;
        if (ZOutNumber == wanted) return true;
    }
    return false;
}

std::vector<CZOut> ReadZOutsWithin(const CDateTime& start, const CDateTime& end) {
    std::vector<CZOut> found;
    CFile file;
    if (OpenZOut(file, OpenFlags::ReadShared, true) != 0) return found;
    CZOutHeader header{};
    if (!ReadHeader(file, header) || !start.IsValid() || !end.IsValid()) return found;
    CZOut record;
    for (int32_t i = 0; i < header.Count; ++i) {
        if (!ReadRecord(file, i, record)) break;
        if (!record.PeriodStart.IsValid() || !record.PeriodEnd.IsValid()) continue;
        if (record.PeriodStart.Value < start.Value || record.PeriodEnd.Value > end.Value) continue;
        found.push_back(record);
    }
    return found;
}

std::vector<CZOut> ReadZOuts() {
    std::vector<CZOut> found;
    CFile file;
    if (OpenZOut(file, OpenFlags::ReadShared, false) != 0) return found;
    CZOutHeader header{};
    if (!ReadHeader(file, header)) return found;
    CZOut record;
    for (int32_t i = 0; i < header.Count && ReadRecord(file, i, record); ++i) found.push_back(record);
    return found;
}

bool CZOutHold::Open() {
    File.Close();
    if (OpenZOut(File, OpenFlags::ReadWrite, false) != 0) return false;
    CZOutHeader header{};
    if (!ReadHeader(File, header)) return false;
    Count = header.Count;
    return true;
}

int32_t CZOutHold::Find(uint32_t number, CZOut& record) {
    // The Z-out sought is nearly always the latest.
    for (int32_t i = Count - 1; i >= 0; --i) {
        if (!ReadRecord(File, i, record)) return -1;
        if (record.ZOutNumber == number) return i;
    }
    return -1;
}

bool CZOutHold::WriteDepositMark(int32_t slot, const CZOut& record) {
    // Both fields in one write, with the record's own bytes between them, so that no stop
    // leaves half a mark.
    constexpr size_t from = offsetof(CZOut, DepositsDue);
    constexpr size_t to = offsetof(CZOut, DepositBegun) + sizeof record.DepositBegun;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    return File.Seek(RecordOffset(slot) + int64_t{from}, CFile::begin) >= 0 && File.Write(bytes + from, to - from) &&
           File.Flush();
}

void ZOutDateRange(CDateTime& first, CDateTime& last) {
    first = CDateTime::Now();
    last = first;
    CFile file;
    if (OpenZOut(file, OpenFlags::ReadShared, true) != 0) return;
    CZOutHeader header{};
    if (!ReadHeader(file, header) || header.Count <= 0) return;
    // Registers take their Z-outs in turn, so the first record need not hold the earliest start.
    bool any = false;
    CZOut record;
    for (int32_t i = 0; i < header.Count && ReadRecord(file, i, record); ++i) {
        if (!record.PeriodStart.IsValid() || !record.PeriodEnd.IsValid()) continue;
        if (!any || record.PeriodStart.Value < first.Value) first = record.PeriodStart;
        if (!any || record.PeriodEnd.Value > last.Value) last = record.PeriodEnd;
        any = true;
    }
}
