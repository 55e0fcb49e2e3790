#include "store/scans.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "app/progress.h"
#include "platform/file.h"
#include "sale/sale.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/quotes.h"

namespace {

constexpr int32_t kFirstInvoicesRead = 40;
constexpr int32_t kLastInvoicesRead = 39;
constexpr int kMissesAllowed = 30;  // the walk ends at the miss after these
constexpr uint32_t kScanBlock = 1 << 20;

bool OnOrAfter(const CDateTime& a, const CDateTime& b) { return a.IsValid() && b.IsValid() && a.Value >= b.Value; }
bool Later(const CDateTime& a, const CDateTime& b) { return a.IsValid() && b.IsValid() && a.Value > b.Value; }
bool Within(const CDateTime& date, const CDateTime& first, const CDateTime& last) {
    return OnOrAfter(date, first) && OnOrAfter(last, date);
}

// The day of a date at the given time of day; the date itself when it is not valid.
CDateTime DayAt(const CDateTime& date, int hour, int minute, int second) {
    CDateTime::Parts p;
    if (!date.GetParts(p)) return date;
    return CDateTime::FromParts(p.Year, p.Month, p.Day, hour, minute, second);
}

// Reads records of a file held open through a large buffer, so that a walk over the file costs
// one read per block instead of one per record. Records that follow one another, as invoices
// and most sold lines do, come from the buffer.
class CBlockReader {
public:
    explicit CBlockReader(CFile& file) : File(file), Buffer(kScanBlock) {}

    bool ReadAt(int64_t offset, void* into, uint32_t size) {
        if (offset < First || offset + size > First + static_cast<int64_t>(Held)) {
            Held = 0;
            First = offset;
            if (File.Seek(offset, CFile::begin) < 0) return false;
            Held = File.Read(Buffer.data(), static_cast<uint32_t>(Buffer.size()));
            if (Held < size) return false;
        }
        std::memcpy(into, Buffer.data() + (offset - First), size);
        return true;
    }

private:
    CFile& File;
    std::vector<uint8_t> Buffer;
    int64_t First = 0;
    size_t Held = 0;
};

// The sale date of a stored sale header.
CDateTime SaleDateOf(const uint8_t* header) {
    CDateTime date;
    std::memcpy(&date, header + offsetof(CSale, SaleTime), sizeof date);
    return date;
}

// The sale date of quote slot n, read from its header only.
bool QuoteDate(CFile& quotes, int32_t n, CDateTime& date) {
    uint8_t header[kSaleHeaderSize];
    if (quotes.Seek(QuoteOffset(n), CFile::begin) < 0 || quotes.Read(header, sizeof header) != sizeof header) return false;
    date = SaleDateOf(header);
    return date.IsValid();
}

}  // namespace

void ScanQuantitiesSold(const CDateTime& first, const CDateTime& last, std::vector<float>& quantities) {
    CProgressDlg progress(nullptr);
    progress.Start(0, 0, "");
    {
        std::lock_guard lock(ProductIndexMutex());
        quantities.assign(ProductIndex.Count, 0.0f);
    }

    // "Invoices" is held denying writers for the whole scan, so "Sold" cannot change under it
    // and is held open too. Only the invoice records and their lines are read: no other part of
    // a sale changes a quantity.
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return;
    CFile sold;
    if (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) != 0) return;
    CSoldHeader soldHeader{};
    const int32_t soldCount =
        sold.Read(&soldHeader, sizeof soldHeader) == sizeof soldHeader ? kSoldFile.Clamp(soldHeader.Count, sold.GetLength()) : 0;

    progress.Start(count, 0, "");
    CBlockReader invoiceReader(invoices), lineReader(sold);
    CInvoice record;
    CSoldItem line;
    for (int32_t j = 0; j < count; ++j) {
        progress.SetPos(j, 0);
        // An invoice that cannot be read is skipped; nothing of another invoice stands in for it.
        if (!invoiceReader.ReadAt(kInvoicesFile.Offset(j), &record, sizeof record)) continue;
        if (!Within(SaleDateOf(record.Header), first, last)) continue;
        for (int32_t r : record.SoldRecord) {
            if (r < 0 || r >= soldCount || !lineReader.ReadAt(kSoldFile.Offset(r), &line, sizeof line)) continue;
            if (line.Product == 0) continue;
            const int p = FindProductIndex(line.Product);
            if (p >= 0 && static_cast<size_t>(p) < quantities.size()) quantities[static_cast<size_t>(p)] += line.Qty;
        }
    }
    progress.DestroyWindow();
}

void TodaysSalesFigures(int32_t& paidCount, int32_t& unpaidCount, int32_t& paidCustomers, int32_t& unpaidCustomers,
                        float& paidTotal, float& unpaidTotal, float& paidCost) {
    const CDateTime now = CDateTime::Now();
    const CDateTime start = DayAt(now, 0, 0, 0), end = DayAt(now, 23, 59, 59);
    paidCount = unpaidCount = paidCustomers = unpaidCustomers = 0;
    double paidSum = 0, unpaidSum = 0, costSum = 0;
    int misses = 0;

    int32_t count = 0;
    ReadInvoiceCount(count);
    auto sale = std::make_unique<CSale>();
    for (int32_t k = count - 1; k >= 0; --k) {
        // Opened afresh for each header, so sales that other registers store meanwhile are seen.
        // A header that cannot be read is a miss: the scratch sale still holds the previous one.
        CFile invoices;
        int32_t stored = 0;
        const bool read = CSale::OpenInvoices(invoices, stored, OpenFlags::ReadShared) == 0 &&
                          sale->ReadHeaderAt(invoices, stored, k);
        invoices.Close();
        if (read && Within(sale->SaleTime, start, end)) {
            if (sale->Paid == 0) {
                ++unpaidCount;
                unpaidSum += sale->Total;
                unpaidCustomers += sale->CustomersServed;
            } else if (sale->Total != 0) {
                ++paidCount;
                paidSum += sale->Total;
                costSum += sale->CostTotal;
                paidCustomers += sale->CustomersServed;
            }
            continue;
        }
        if (misses > kMissesAllowed) break;
        ++misses;
    }
    paidTotal = static_cast<float>(paidSum);
    unpaidTotal = static_cast<float>(unpaidSum);
    paidCost = static_cast<float>(costSum);
}

CDateTime FirstSalesDate() {
    CDateTime result = CDateTime::Now();
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return result;
    auto sale = std::make_unique<CSale>();
    for (int32_t n = 0; n < std::min(count, kFirstInvoicesRead); ++n)
        if (sale->ReadHeaderAt(invoices, count, n) && Later(result, sale->SaleTime)) result = DayAt(sale->SaleTime, 0, 0, 0);
    return result;
}

CDateTime LastSalesDate() {
    CDateTime result = CDateTime::Now();
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return result;
    auto sale = std::make_unique<CSale>();
    for (int32_t n = count - 1; n >= std::max(0, count - kLastInvoicesRead); --n)
        if (sale->ReadHeaderAt(invoices, count, n) && Later(sale->SaleTime, result)) result = sale->SaleTime;
    return result;
}

CDateTime FirstQuoteDate() {
    const CDateTime now = CDateTime::Now();
    CDateTime result = DayAt(now, 0, 0, 0);
    CFile quotes;
    CQuoteHeader header{};
    CDateTime date;
    if (OpenQuotes(quotes, header, OpenFlags::ReadShared) == 0 && header.Count > 0 && QuoteDate(quotes, 0, date))
        result = DayAt(date, 0, 0, 0);
    return result;
}

CDateTime LastQuoteDate() {
    const CDateTime now = CDateTime::Now();
    CFile quotes;
    CQuoteHeader header{};
    if (OpenQuotes(quotes, header, OpenFlags::ReadShared) != 0) return now;
    CDateTime date;
    if (header.Count > 0 && QuoteDate(quotes, header.Count - 1, date)) return DayAt(date, 23, 59, 59);
    return DayAt(now, 23, 59, 59);
}
