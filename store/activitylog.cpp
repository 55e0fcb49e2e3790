#include "store/activitylog.h"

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
