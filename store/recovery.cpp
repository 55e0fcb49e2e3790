/*
 * Reads fixed-size records behind a header in blocks and decides what a lost index or a wrong
 * count still covers. RebuildRecords, CountHiddenRecords and CheckCount share WalkRecords and
 * differ in the callback that judges a record; CheckPlainCount goes by the file length alone. Only
 * RebuildRecords writes to the file. The checks return their verdict, and the text functions turn
 * such numbers into messages.
 */
#include "store/recovery.h"

#include <algorithm>
#include <vector>

#include "platform/file.h"

namespace {

constexpr int64_t kBlockBytes = 256 * 1024;

// Reads the records from first on, a block at a time, handing each whole one to take(n, bytes);
// take returns false to stop. False when a read failed before the end.
template <typename Take>
bool WalkRecords(CFile& file, const CRecordFrame& frame, int64_t first, Take take) {
    const int64_t stored = frame.Stored(file);
    // At least one record goes into a block, even when a record is larger than the block size.
    const int64_t perBlock = std::max<int64_t>(1, kBlockBytes / frame.RecordSize);
    std::vector<char> block;
    for (int64_t n = first; n < stored;) {
        const int64_t records = std::min(perBlock, stored - n);
        block.resize(static_cast<size_t>(records * frame.RecordSize));
        // The seek is absolute for each block because take may have moved the file position, as
        // the writes in RebuildRecords do.
        if (file.Seek(frame.Offset(n), CFile::begin) < 0) return false;
        const uint32_t got = file.Read(block.data(), static_cast<uint32_t>(block.size()));
        const int64_t whole = got / frame.RecordSize;
        for (int64_t i = 0; i < whole; ++i)
            if (!take(n + i, block.data() + i * frame.RecordSize)) return true;
        // The whole records of a short read have been handed over by now; only then does the walk
        // report failure.
        if (whole < records) return false;
        n += records;
    }
    return true;
}

std::string Counted(int32_t n) { return std::to_string(n) + (n == 1 ? " record" : " records"); }

}  // namespace

int64_t CRecordFrame::Stored(const CFile& file) const {
    const int64_t length = file.GetLength();
    // A cut-off tail is not counted: with a header of 8, records of 100 and a length of 250, 242 /
    // 100 gives 2.
    return length > HeaderSize ? (length - HeaderSize) / RecordSize : 0;
}

CRebuiltRecords RebuildRecords(CFile& records, const CRecordFrame& frame, int limit, const RecordNumberOf& numberOf,
                               const std::function<void(int position, const void* record)>& kept) {
    CRebuiltRecords rebuilt;
    NumberSet taken;
    // The writes go to places the walk has already read, so the block in hand stays true.
    WalkRecords(records, frame, 0, [&](int64_t n, const char* bytes) {
        if (rebuilt.Count >= limit) return false;
        const uint16_t number = numberOf(bytes);
        if (number == 0 || taken[number]) return true;
        // For the numbers 5, 0, 5, 7 the record at 0 stays, the next two are skipped and 7 is
        // written from position 3 to 1. Its old copy remains at 3.
        if (n != rebuilt.Count &&
            !(records.Seek(frame.Offset(rebuilt.Count), CFile::begin) >= 0 && records.Write(bytes, frame.RecordSize)))
            return false;
        // Marked and counted only after the move succeeded, so the result covers just the records
        // in place.
        taken[number] = true;
        rebuilt.Highest = std::max(rebuilt.Highest, number);
        kept(rebuilt.Count++, bytes);
        return true;
    });
    return rebuilt;
}

int CountHiddenRecords(CFile& records, const CRecordFrame& frame, int64_t from, const RecordNumberOf& numberOf,
                       NumberSet counted) {
    int hidden = 0;
    WalkRecords(records, frame, from, [&](int64_t, const char* bytes) {
        const uint16_t number = numberOf(bytes);
        if (number != 0 && !counted[number]) {
            // The set is this function's own copy, so marking repeats leaves the caller's set
            // unchanged.
            counted[number] = true;
            ++hidden;
        }
        return true;
    });
    return hidden;
}

CCountCheck CheckCount(CFile& file, const CRecordFrame& frame, int32_t count,
                       const std::function<bool(int32_t n, const void* record)>& holdsPlace,
                       const std::function<bool(const void* record)>& straySpare) {
    CCountCheck check;
    check.Count = std::max(count, 0);
    const int64_t stored = frame.Stored(file);
    if (stored <= check.Count) return check;
    check.Beyond = static_cast<int32_t>(std::min<int64_t>(stored - check.Count, INT32_MAX));

    bool allPlaced = true;
    bool spare = false;
    const bool whole = WalkRecords(file, frame, check.Count, [&](int64_t n, const char* bytes) {
        // One record without its place ends the walk and rules out raising the count.
        allPlaced = holdsPlace(static_cast<int32_t>(n), bytes);
        if (check.Beyond == 1 && straySpare) spare = allPlaced && straySpare(bytes);
        return allPlaced;
    });
    // Must come before the recovery test: with count 10 and a spare record at 10, Count stays 10
    // and neither flag is set, so the next write lands on it.
    if (spare) return check;
    // Count 10 with 13 placed records becomes 13; a failed read refuses instead, since the unread
    // records were not judged.
    if (whole && allPlaced && stored <= INT32_MAX) {
        check.Count = static_cast<int32_t>(stored);
        check.Recovered = true;
    } else {
        check.Refused = true;
    }
    return check;
}

CPlainCount CheckPlainCount(const CFile& file, const CRecordFrame& frame, int32_t count) {
    CPlainCount check;
    const int64_t stored = std::min<int64_t>(frame.Stored(file), INT32_MAX);
    check.Count = static_cast<int32_t>(stored);
    // With a count of 10, 10 or 11 stored records pass, while 9 or 12 are damage. The sum is
    // widened so that the largest count cannot overflow.
    check.Damaged = stored != count && stored != int64_t{count} + 1;
    return check;
}

std::string IndexRebuiltText(const std::string& indexPath, const std::string& recordsPath, const char* what,
                             int before, int after) {
    std::string text = "The " + std::string(what) + " index " + indexPath;
    // A negative before stands for an index that gave no count.
    if (before < 0)
        text += " was missing or could not be read.";
    else
        text += " counted " + std::to_string(before) + " " + what + "s, which did not match the stored records.";
    text += "\n\nIt was rebuilt from " + recordsPath + " and now lists " + std::to_string(after) + " " + what + "s.";
    return text;
}

std::string CountRecoveredText(const std::string& path, int32_t count, int32_t beyond) {
    return path + " counted " + Counted(count) + " but holds " + std::to_string(beyond) +
           " more that carry their own numbers.\n\nThe count was set to " + std::to_string(count + beyond) +
           "; no record was written over.";
}

std::string CountRefusedText(const std::string& path, int32_t count, int32_t beyond) {
    return path + " counts " + Counted(count) + " but holds " + std::to_string(beyond) +
           " more after them that cannot be told apart from damage.\n\nNothing was written, so that none of them "
           "is lost. Have the file checked or restored from a backup before going on.";
}

std::string CountSetToStoredText(const std::string& path, int32_t count, int32_t stored) {
    return path + " counted " + Counted(count) + " but holds " + Counted(stored) + ".\n\nThe count was set to " +
           std::to_string(stored) + "; no record was written over.";
}
