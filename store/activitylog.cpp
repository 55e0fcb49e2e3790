#include "store/activitylog.h"

#include <algorithm>
#include <vector>

#include "platform/file.h"
#include "store/localset.h"

namespace {

// The last accepted password's employee, else the chosen salesperson, else the cashier.
uint8_t CurrentUser() {
    if (LocalSet.SecurityUser != 0) return LocalSet.SecurityUser;
    if (LocalSet.Salesperson != 0) return LocalSet.Salesperson;
    return LocalSet.Cashier;
}

// A register without a sale engine has no sale: its entries name invoice 0, as an empty sale's.
int32_t NoSale() { return 0; }
int32_t (*InvoiceSource)() = NoSale;
uint8_t NoCashier() { return 0; }
uint8_t (*CashierSource)() = NoCashier;

}  // namespace

void SetActivityInvoiceSource(int32_t (*source)()) { InvoiceSource = source ? source : NoSale; }
void SetActivityCashierSource(uint8_t (*source)()) { CashierSource = source ? source : NoCashier; }
uint8_t ActivitySaleCashier() { return CashierSource(); }

void LogActivity(uint8_t employee, uint8_t code, uint8_t result) {
    CFile file;
    const std::string path = LocalSet.GetFileName("Log");
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadWriteShared, [](CFile& made) {
        const CActivityLogHeader empty{kActivityLogMark, 0};
        return made.Write(&empty, sizeof empty);
    });
    if (cause != 0) return;

    CActivityLogHeader header{};
    file.SeekToBegin();
    if (file.Read(&header, sizeof header) != sizeof header) return;
    // A damaged count must not leave a hole in the file or overwrite entries.
    const int64_t length = file.GetLength();
    const uint64_t fits = length > int64_t{sizeof header} ? (length - sizeof header) / sizeof(CActivityEntry) : 0;
    if (header.Count > fits) header.Count = static_cast<uint32_t>(fits);

    CActivityEntry entry{};
    entry.Register = LocalSet.RegisterNumber;
    entry.Code = code;
    entry.Employee = employee;
    entry.User = CurrentUser();
    entry.Result = result;
    entry.InvoiceNumber = InvoiceSource();
    entry.Date = CDateTime::Now();

    file.Seek(sizeof header + int64_t{sizeof entry} * header.Count, CFile::begin);
    if (!file.Write(&entry, sizeof entry)) return;
    header.Count += 1;
    file.SeekToBegin();
    // The entry is written; a count left behind is mended on the next open.
    (void)file.Write(&header, sizeof header);
}

namespace {

constexpr uint32_t kEntriesPerBlock = 8192;  // 192 KB a read

// The entries the file holds, as far as its length and its count agree.
uint32_t HeldEntries(CFile& file) {
    CActivityLogHeader header{};
    file.SeekToBegin();
    if (file.Read(&header, sizeof header) != sizeof header) return 0;
    const int64_t length = file.GetLength();
    const uint64_t fits = length > int64_t{sizeof header} ? (length - sizeof header) / sizeof(CActivityEntry) : 0;
    return header.Count > fits ? static_cast<uint32_t>(fits) : header.Count;
}

// Entries first..first + count - 1 into block; false when they cannot all be read.
bool ReadEntries(CFile& file, uint32_t first, uint32_t count, std::vector<CActivityEntry>& block) {
    block.resize(count);
    const int64_t at = sizeof(CActivityLogHeader) + int64_t{sizeof(CActivityEntry)} * first;
    const uint32_t bytes = count * static_cast<uint32_t>(sizeof(CActivityEntry));
    return file.Seek(at, CFile::begin) >= 0 && file.Read(block.data(), bytes) == bytes;
}

bool OpenLogForReading(CFile& file) {
    return LocalSet.OpenFile(file, LocalSet.GetFileName("Log"), OpenFlags::ReadShared) == 0;
}

}  // namespace

bool ForEachActivityEntry(const std::function<bool(const CActivityEntry&)>& take) {
    CFile file;
    if (!OpenLogForReading(file)) return false;
    const uint32_t count = HeldEntries(file);
    std::vector<CActivityEntry> block;
    for (uint32_t first = 0; first < count; first += kEntriesPerBlock) {
        if (!ReadEntries(file, first, std::min(kEntriesPerBlock, count - first), block)) break;
        for (const CActivityEntry& entry : block)
            if (!take(entry)) return true;
    }
    return true;
}

void CountVoidsAndDeletions(const CDateTime& from, const CDateTime& to, uint8_t employee, uint16_t& voids,
                            uint16_t& deletions) {
    voids = 0;
    deletions = 0;
    CFile file;
    if (!OpenLogForReading(file)) return;
    const double oldest = from.Value - 2;
    std::vector<CActivityEntry> block;
    for (uint32_t end = HeldEntries(file); end > 0;) {
        const uint32_t count = std::min(kEntriesPerBlock, end);
        end -= count;
        if (!ReadEntries(file, end, count, block)) return;
        for (auto entry = block.rbegin(); entry != block.rend(); ++entry) {
            if (!entry->Date.IsValid()) continue;
            if (from.IsValid() && entry->Date.Value < oldest) return;
            if (entry->User != employee || entry->Result != 1) continue;
            if (entry->Date.Value < from.Value || entry->Date.Value > to.Value) continue;
            // The counters stop at their top rather than wrap.
            if (entry->Code == kActivityVoidClosedSale && voids < UINT16_MAX) ++voids;
            if ((entry->Code == kActivityDeleteSentItem || entry->Code == kActivityDeleteItem) && deletions < UINT16_MAX)
                ++deletions;
        }
    }
}
