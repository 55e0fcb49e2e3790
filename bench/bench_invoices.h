#pragma once
// Generated invoice stores for the benchmarks: the records of "Invoices" and "Sold" written in
// blocks, as a store of that size would hold them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_store.h"
#include "platform/file.h"
#include "sale/sale.h"
#include "store/invoices.h"
#include "store/localset.h"

// Writes count invoices; invoice j holds sold records linesPer x j onwards, one per slot.
// fillSale(sale, j) sets invoice j's header (its number is set already); fillLine(line, j, k) sets
// line k of it, called in invoice and line order, from a cleared line of quantity 1 at 2.50.
template <typename FillSale, typename FillLine>
void WriteBenchInvoices(int32_t count, int linesPer, FillSale fillSale, FillLine fillLine) {
    constexpr int32_t kChunk = 10000;  // invoices per block write
    CFile invoices, sold;
    BenchMust(invoices.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite), "invoices.Open");
    BenchMust(sold.Open(LocalSet.GetFileName("Sold"), OpenFlags::CreateWrite), "sold.Open");
    BenchMust(invoices.Write(&count, sizeof count), "invoices.Write");
    const CSoldHeader soldHeader{kSoldHeaderMark, 0, count * linesPer};
    BenchMust(sold.Write(&soldHeader, sizeof soldHeader), "sold.Write");

    CSale sale;
    std::vector<CInvoice> records(kChunk);
    std::vector<CSoldItem> lines(static_cast<size_t>(kChunk) * static_cast<size_t>(linesPer));
    for (int32_t base = 0; base < count; base += kChunk) {
        const int32_t n = count - base < kChunk ? count - base : kChunk;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t j = base + i;
            sale.InvoiceNumber = j;
            fillSale(sale, j);
            CInvoice& record = records[static_cast<size_t>(i)];
            std::memcpy(record.Header, &sale, kSaleHeaderSize);
            for (int32_t& r : record.SoldRecord) r = -1;
            for (int k = 0; k < linesPer; ++k) {
                CSaleItem& line = lines[static_cast<size_t>(i) * static_cast<size_t>(linesPer) + static_cast<size_t>(k)];
                line.Clear();
                line.Qty = 1;
                line.Price = 2.5f;
                fillLine(line, j, k);
                line.SoldRecord = j * linesPer + k;
                record.SoldRecord[k] = line.SoldRecord;
            }
        }
        BenchMust(invoices.Write(records.data(), static_cast<uint32_t>(static_cast<size_t>(n) * sizeof(CInvoice))),
                  "invoices.Write");
        BenchMust(sold.Write(lines.data(), static_cast<uint32_t>(static_cast<size_t>(n) * static_cast<size_t>(linesPer) *
                                                                 sizeof(CSoldItem))),
                  "sold.Write");
    }
}
