#include "store/optimize.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/file.h"
#include "store/customers.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payments.h"
#include "store/products.h"
#include "store/sale_record.h"

namespace {

constexpr const char* kSalesPointFile = "COptSales";
constexpr const char* kPayPointFile = "COptPay";
constexpr double kUnappliedAmount = 0.001;

bool ReadPointRecord(const char* name, COptPointRecord& record) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(name), OpenFlags::ReadShared) != 0) return false;
    COptPointRecord stored;
    if (file.Read(&stored, sizeof stored) != sizeof stored) return false;
    record = stored;
    return true;
}

void LowerPoint(const char* name, int32_t n) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(name), OpenFlags::ReadWrite) != 0) return;
    COptPointRecord record;
    if (file.Read(&record, sizeof record) != sizeof record) return;
    if (n >= record.Point) return;
    record.Point = n;
    file.SeekToBegin();
    (void)file.Write(&record, sizeof record);  // a point not lowered only makes the next scan start later
}

// The point an advance starts from; a missing file is created with the default record. False
// when the file can be neither opened nor created.
bool ReadPointForAdvance(const char* name, int32_t& point) {
    const std::string path = LocalSet.GetFileName(name);
    CFile file;
    point = 0;
    bool created = false;
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadShared, [](CFile& made) {
        const COptPointRecord defaults;
        return made.Write(&defaults, sizeof defaults);
    }, &created);
    if (cause != 0) return false;
    if (created) return true;
    // A short record reads as point 0: a scan from the start is always correct.
    COptPointRecord record;
    if (file.Read(&record, sizeof record) == sizeof record) point = record.Point;
    return true;
}

// Stores where the scan stopped. The file was let go during the scan, so another register may
// have lowered the point meanwhile: re-read it under our lock and keep the smaller, so that its
// Lower is never lost.
void WriteAdvancedPoint(const char* name, int32_t startedFrom, int32_t reached) {
    if (reached == startedFrom) return;
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(name), OpenFlags::ReadWrite) != 0) return;
    COptPointRecord record;
    int32_t point = reached;
    if (file.Read(&record, sizeof record) == sizeof record) {
        if (record.Point != startedFrom) point = std::min(reached, std::max(record.Point, 0));
        if (point == record.Point) return;
    } else {
        record = COptPointRecord{};
    }
    record.Point = point;
    file.SeekToBegin();
    (void)file.Write(&record, sizeof record);  // a point not stored only makes the next scan longer
}

int32_t ScanStart(int32_t point, int32_t count) { return point < 0 || point > count ? 0 : point; }

}  // namespace

bool COptSales::Read() { return ReadPointRecord(kSalesPointFile, Record); }
bool COptPay::Read() { return ReadPointRecord(kPayPointFile, Record); }

void COptSales::Lower(int32_t n) { LowerPoint(kSalesPointFile, n); }
void COptPay::Lower(int32_t n) { LowerPoint(kPayPointFile, n); }

int32_t PaymentsOptimizePoint() {
    COptPointRecord record;
    if (!ReadPointRecord(kPayPointFile, record)) return 0;
    // The scans seek to the point: one before the first payment would read the header.
    return std::max(record.Point, 0);
}

COptimizeNumbers ReadOptimizeNumbers() {
    COptimizeNumbers numbers;
    COptSales sales;
    (void)sales.Read();  // a missing point file means no point is set
    numbers.SalesPoint = sales.Record.Point;
    CFile invoices;
    int32_t invoiceCount = 0;
    if (CSaleRecord::OpenInvoices(invoices, invoiceCount, OpenFlags::ReadShared) == 0) {
        invoices.Close();
        numbers.InvoiceCount = invoiceCount;
    }

    COptPay pay;
    (void)pay.Read();  // a missing point file means no point is set
    numbers.PayPoint = pay.Record.Point;
    CPaymentFile payments;
    if (payments.Open(OpenFlags::ReadShared) == 0) {
        numbers.PaymentCount = payments.Count();
        payments.Close();
    }

    {
        std::lock_guard lock(CustomerIndexMutex);
        numbers.Customers = CustomerIndex.Count;
    }
    {
        std::lock_guard lock(ProductIndexMutex());
        numbers.Products = ProductIndex.Count;
    }
    return numbers;
}

void COptSales::Advance() {
    int32_t stored = 0;
    if (!ReadPointForAdvance(kSalesPointFile, stored)) return;

    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadWriteShared) != 0) return;

    // Built only when an empty sale must be read whole: most advances never need one.
    std::unique_ptr<CSaleRecord> sale;
    int32_t i = ScanStart(stored, count);
    for (; i < count; ++i) {
        uint8_t header[kSaleHeaderSize];
        if (invoices.Seek(kInvoicesFile.Offset(i), CFile::begin) < 0 ||
            invoices.Read(header, sizeof header) != sizeof header)
            break;
        float total = 0;
        std::memcpy(&total, header + offsetof(CSaleRecord, Total), sizeof total);
        // A sale whose links are in doubt is relinked at a start before anything passes it.
        if (header[offsetof(CSaleRecord, LinksInDoubt)] != 0) break;
        if (header[offsetof(CSaleRecord, Paid)] != 0) continue;
        if (total != 0) break;
        // An empty sale that payments were taken for shows what was paid until it is rung again.
        if (header[offsetof(CSaleRecord, PaymentCount)] != 0) break;
        if (i >= count - kRecentInvoices) break;

        if (!sale) sale = std::make_unique<CSaleRecord>();
        if (!sale->ReadItemsAt(invoices, count, i) || sale->HasLines()) break;
        // Written back where it was read, whatever number its header holds.
        sale->InvoiceNumber = i;
        // Another register's current sale is not closed under it.
        if (sale->IsLockedElsewhere()) break;
        if (sale->StoreInFile(invoices) < 0) break;
    }
    invoices.Close();
    WriteAdvancedPoint(kSalesPointFile, stored, i);
}

void COptPay::Advance() {
    int32_t stored = 0;
    if (!ReadPointForAdvance(kPayPointFile, stored)) return;

    CPaymentFile payments;
    if (payments.Open(OpenFlags::ReadShared) != 0) return;
    const int32_t count = payments.Count();
    int32_t i = ScanStart(stored, count);
    for (CPaymentRecord payment; i < count && payments.Read(i, payment); ++i) {
        const double amount = payment.Amount;
        if (payment.Applied == 0 && (amount > kUnappliedAmount || amount < -kUnappliedAmount)) break;
    }
    payments.Close();
    WriteAdvancedPoint(kPayPointFile, stored, i);
}

void LowerLocalOptimizePoint(int32_t n) {
    if (n >= static_cast<int32_t>(LocalSet.ZOutStart)) return;
    LocalSet.ZOutStart = static_cast<uint32_t>(n);
    LocalSet.Save();
}
