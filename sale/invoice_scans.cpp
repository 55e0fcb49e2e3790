/*
 * Searches the stored invoices by sale time for the reports, reading their headers in file order.
 * WalkSaleTimes does the block reads and hands each invoice's number and time to a lambda, which
 * either stops the walk at the first match or lets it run on and keeps the last one. Both searches
 * take the invoice count from CSale::OpenInvoices.
 */
#include "sale/invoice_scans.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/file.h"
#include "sale/sale.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/progress.h"

namespace {

constexpr int32_t kHeaderBlock = 512;  // invoices read at once

// Walks the sale times of invoices first to count - 1 of a file held open, a block at a time;
// visit(n, time) returns false to stop. False when a block could not be read.
template <typename Visit>
bool WalkSaleTimes(CFile& invoices, int32_t first, int32_t count, Visit visit) {
    auto block = std::make_unique<CInvoice[]>(kHeaderBlock);
    for (int32_t at = first; at < count; at += kHeaderBlock) {
        // The last block may be short: 1200 invoices from 0 are read as 512, 512 and 176.
        const int32_t n = std::min(kHeaderBlock, count - at);
        const uint32_t bytes = static_cast<uint32_t>(n) * sizeof(CInvoice);
        if (invoices.Seek(kInvoicesFile.Offset(at), CFile::begin) < 0 || invoices.Read(block.get(), bytes) != bytes)
            return false;
        for (int32_t k = 0; k < n; ++k) {
            CDateTime time;
            // Copied out bytewise because Header is addressed as raw bytes laid out like a CSale.
            std::memcpy(&time, block[k].Header + offsetof(CSale, SaleTime), sizeof time);
            if (!visit(at + k, time)) return true;
        }
    }
    return true;
}

}  // namespace

int32_t FindInvoiceByDateLinear(const CDateTime& date) {
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return 0;
    // Stays at count when no time matches, and also when a block cannot be read.
    int32_t found = count;
    WalkSaleTimes(invoices, 0, count, [&](int32_t n, const CDateTime& time) {
        if (!(time.IsValid() && date.IsValid() && time.Value >= date.Value)) return true;
        found = n;
        return false;
    });
    return found;
}

int32_t ScanInvoicesForReport(const CDateTime& date, int32_t start) {
    const std::unique_ptr<CProgress> progress = NewProgress();
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return start;
    if (start >= count) return count - 1;
    progress->Start(count, 0, "");
    int32_t last = start;
    // A negative start reads from invoice 0, yet is still the result when nothing matches.
    WalkSaleTimes(invoices, std::max(start, 0), count, [&](int32_t n, const CDateTime& time) {
        if ((n - start) % kHeaderBlock == 0) progress->SetPos(n, 0);
        if (time.IsValid() && date.IsValid() && time.Value <= date.Value) last = n;
        return true;
    });
    invoices.Close();
    return last;
}
