/*
 * Reads the invoice file in blocks and hands each sale header to a callback, so that callers need
 * not deal with the file's layout.
 */
#include "recon/invoice_headers.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/file.h"
#include "store/localset.h"
#include "store/invoices.h"
#include "store/sale_record.h"

namespace {
constexpr int32_t kHeaderBlock = 512;
}  // namespace

bool ForEachInvoiceHeader(const std::function<void(const CSaleRecord& header)>& visit) {
    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;
    auto block = std::make_unique<CInvoice[]>(kHeaderBlock);
    auto sale = std::make_unique<CSaleRecord>();
    for (int32_t at = 0; at < count; at += kHeaderBlock) {
        // The last block is shorter: 1200 invoices are read as 512, 512 and 176.
        const int32_t n = std::min(kHeaderBlock, count - at);
        const uint32_t bytes = static_cast<uint32_t>(n) * sizeof(CInvoice);
        if (invoices.Seek(kInvoicesFile.Offset(at), CFile::begin) < 0 || invoices.Read(block.get(), bytes) != bytes)
            break;
        for (int32_t k = 0; k < n; ++k) {
            // One record is reused for all headers, so visit must copy whatever it wants to keep
            // after it returns.
            std::memcpy(static_cast<void*>(sale.get()), block[k].Header, kSaleHeaderSize);
            visit(*sale);
        }
    }
    return true;
}
