#pragma once
// Records that an index or a header count no longer covers: an index lost or cut by a torn
// write, a count written low, one file put back from a backup. Nothing that is still on the disk
// may be written over because of it.
//
// The stores that keep an index beside their records (customers, products) make the index again
// from the records. The files that count their records in a header (invoices, sold lines,
// payments) raise the count over records that carry their own place, and refuse to write at the
// count when any other record lies beyond it.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

class CFile;

// Where the records of a file lie: record n at HeaderSize + n x RecordSize.
struct CRecordFrame {
    int64_t HeaderSize;
    uint32_t RecordSize;

    int64_t Offset(int64_t n) const { return HeaderSize + n * int64_t{RecordSize}; }
    // The whole records the file's length holds.
    int64_t Stored(const CFile& file) const;
};

// A store's reading of one stored record: its number, or 0 when the bytes hold no live record.
using RecordNumberOf = std::function<uint16_t(const void* record)>;
using NumberSet = std::bitset<65536>;

struct CRebuiltRecords {
    int Count = 0;         // records kept, now at positions 0 to Count - 1
    uint16_t Highest = 0;  // the highest number kept
};

// Walks the records in file order and keeps the first record of each number, at most limit of
// them; a kept record that follows a blank or repeated one moves forward into the gap, so the
// kept ones close up from position 0. kept(position, record) hears of each. A record that cannot
// be read or moved ends the walk: what lies behind it stays where it is.
CRebuiltRecords RebuildRecords(CFile& records, const CRecordFrame& frame, int limit, const RecordNumberOf& numberOf,
                               const std::function<void(int position, const void* record)>& kept);

// The live records from position from on whose numbers counted does not hold (each number once):
// records a count too low hides. A store's own delete blanks the place it empties, so these are
// never the leftovers of a delete.
int CountHiddenRecords(CFile& records, const CRecordFrame& frame, int64_t from, const RecordNumberOf& numberOf,
                       NumberSet counted);

// A field of a record handed over as bytes, at its offset in the record's struct.
template <typename T>
T FieldOf(const void* record, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

// What a file that counts its records in a header may do at its count.
struct CCountCheck {
    int32_t Count = 0;   // where the next record goes
    int32_t Beyond = 0;  // whole records the file holds beyond the stored count
    bool Recovered = false;  // the count was raised over records that carry their own place
    bool Refused = false;    // other records lie beyond: nothing may be written at the count
};

// holdsPlace(n, record) says whether record n carries its own place. straySpare(record), when
// given, says whether a single record right at the count that carries its place may be written
// over (the leftover of a write that failed before it was counted).
CCountCheck CheckCount(CFile& file, const CRecordFrame& frame, int32_t count,
                       const std::function<bool(int32_t n, const void* record)>& holdsPlace,
                       const std::function<bool(const void* record)>& straySpare = {});

// What a file whose records carry nothing of their own place (texts found by their index) may
// do at its count. Nothing the file holds can be told from damage there, so nothing is written
// over: the next record goes after every whole record the file holds, and a count above them is
// brought down to them. An add stopped between its record and its count leaves that one record
// behind the count, which is taken in without a word.
struct CPlainCount {
    int32_t Count = 0;     // where the next record goes: the whole records the file holds
    bool Damaged = false;  // the stored count disagreed by more than a stopped add leaves
};
CPlainCount CheckPlainCount(const CFile& file, const CRecordFrame& frame, int32_t count);

// The texts that tell the shop, naming the files and the counts.
std::string IndexRebuiltText(const std::string& indexPath, const std::string& recordsPath, const char* what,
                             int before, int after);
std::string CountRecoveredText(const std::string& path, int32_t count, int32_t beyond);
std::string CountRefusedText(const std::string& path, int32_t count, int32_t beyond);
std::string CountSetToStoredText(const std::string& path, int32_t count, int32_t stored);
