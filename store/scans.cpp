#include "store/scans.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/file.h"
#include "store/block_reader.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/products.h"
#include "store/progress.h"
#include "store/quotes.h"
#include "store/sale_record.h"

namespace {

constexpr int32_t kFirstInvoicesRead = 40;
constexpr int32_t kLastInvoicesRead = 39;
constexpr int32_t kRecentInvoicesRead = 40;
constexpr int kMissesAllowed = 30;  // the walk ends at the miss after these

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

// The sale date of a stored sale header.
CDateTime SaleDateOf(const uint8_t* header) {
    CDateTime date;
    std::memcpy(&date, header + offsetof(CSaleRecord, SaleTime), sizeof date);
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

namespace {

// Adds the quantities of one invoice's lines: the record's table names their "Sold" records.
void AddLineQuantities(const uint8_t* record, int32_t soldCount, CBlockReader& lines, CPositionCache& positions,
                       std::vector<float>& quantities) {
    ForEachSoldRecord(record, soldCount, lines, [&](const uint8_t* line) {
        const auto product = FieldAt<uint16_t>(line, offsetof(CSoldItem, Product));
        if (product == 0) return;
        const int p = positions.Find(product);
        if (p >= 0 && static_cast<size_t>(p) < quantities.size())
            quantities[static_cast<size_t>(p)] += FieldAt<float>(line, offsetof(CSoldItem, Qty));
    });
}

}  // namespace

void ScanQuantitiesSold(const CDateTime& first, const CDateTime& last, std::vector<float>& quantities) {
    const std::unique_ptr<CProgress> progress = NewProgress();
    progress->Start(0, 0, "");
    {
        std::lock_guard lock(ProductIndexMutex());
        quantities.assign(ProductIndex.Count, 0.0f);
    }

    // "Invoices" is held denying writers for the whole scan, so "Sold" cannot change under it
    // and is held open with it. Only the invoice records and their lines are read: no other
    // part of a sale changes a quantity.
    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return;
    CFile sold;
    if (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) != 0) return;
    CSoldHeader soldHeader{};
    const int32_t soldCount =
        sold.Read(&soldHeader, sizeof soldHeader) == sizeof soldHeader ? kSoldFile.Clamp(soldHeader.Count, sold.GetLength()) : 0;

    progress->Start(count, 0, "");
    CBlockReader records(invoices), lines(sold);
    CPositionCache positions;
    for (int32_t j = 0; j < count; ++j) {
        progress->SetPos(j, 0);
        // An invoice that cannot be read is skipped; nothing of another invoice stands in for it.
        const uint8_t* record = records.At(kInvoicesFile.Offset(j), sizeof(CInvoice));
        if (record && Within(SaleDateOf(record), first, last)) AddLineQuantities(record, soldCount, lines, positions, quantities);
    }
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
    auto sale = std::make_unique<CSaleRecord>();
    for (int32_t k = count - 1; k >= 0; --k) {
        // Opened afresh for each header, so sales that other registers store meanwhile are seen.
        // A header that cannot be read is a miss: the scratch sale still holds the previous one.
        CFile invoices;
        int32_t stored = 0;
        const bool read = CSaleRecord::OpenInvoices(invoices, stored, OpenFlags::ReadShared) == 0 &&
                          sale->ReadHeaderAt(invoices, stored, k);
        invoices.Close();
        if (read && Within(sale->SaleTime, start, end)) {
            if (sale->Paid == 0) {
                ++unpaidCount;
                unpaidSum += RoundCents(sale->Total);
                unpaidCustomers += sale->CustomersServed;
            } else if (sale->Total != 0) {
                ++paidCount;
                paidSum += RoundCents(sale->Total);
                costSum += RoundCents(sale->CostTotal);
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
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return result;
    auto sale = std::make_unique<CSaleRecord>();
    for (int32_t n = 0; n < std::min(count, kFirstInvoicesRead); ++n)
        if (sale->ReadHeaderAt(invoices, count, n) && Later(result, sale->SaleTime)) result = DayAt(sale->SaleTime, 0, 0, 0);
    return result;
}

namespace {

CDateTime LatestOfNowAndTheLast(int32_t invoicesRead) {
    CDateTime result = CDateTime::Now();
    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return result;
    auto sale = std::make_unique<CSaleRecord>();
    for (int32_t n = count - 1; n >= std::max(0, count - invoicesRead); --n)
        if (sale->ReadHeaderAt(invoices, count, n) && Later(sale->SaleTime, result)) result = sale->SaleTime;
    return result;
}

}  // namespace

CDateTime LastSalesDate() { return LatestOfNowAndTheLast(kLastInvoicesRead); }
CDateTime RecentSalesStartDate() { return LatestOfNowAndTheLast(kRecentInvoicesRead); }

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
