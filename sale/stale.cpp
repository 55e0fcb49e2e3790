#include "sale/stale.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/progress.h"
#include "platform/file.h"
#include "sale/sale.h"
#include "store/invoices.h"
#include "store/localset.h"

namespace {

constexpr int32_t kInvoiceBlock = 256;
constexpr int32_t kStartupWindow = 1000;  // the start-up looks at the latest invoices only

bool IsStaleCandidate(const CSale& sale, double today) {
    return sale.IsOpen() && sale.Total == 0 && sale.SaleTime.IsValid() && sale.SaleTime.DateOnly().Value < today;
}

}  // namespace

void ClearStaleEmptySales() {
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadWriteShared) != 0) return;

    CProgressDlg progress;
    progress.Start(count, 0, "");
    const double today = CDateTime::Now().DateOnly().Value;
    auto sale = std::make_unique<CSale>();
    for (int32_t i = std::max(0, count - kStartupWindow); i < count; ++i) {
        progress.SetPos(i, 0);
        if (!sale->ReadItemsAt(invoices, count, i) || !IsStaleCandidate(*sale, today)) continue;
        if (sale->InvoiceNumber = i; sale->IsLockedElsewhere()) continue;
        // Yesterday's untouched sale becomes today's empty open sale, for the register to reuse.
        sale->Clear();
        sale->WriteInvoice(invoices);
    }
    invoices.Flush();
    progress.DestroyWindow();
}

void CloseStaleEmptySales() {
    CFile invoices;
    int32_t count = 0;
    // Held for the whole walk: a sale found empty is written back before anyone can fill it.
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadWriteShared) != 0) return;

    CProgressDlg progress;
    progress.Start(count, 0, "");
    const double today = CDateTime::Now().DateOnly().Value;
    auto sale = std::make_unique<CSale>();
    auto block = std::make_unique<CInvoice[]>(kInvoiceBlock);
    for (int32_t first = 0; first < count; first += kInvoiceBlock) {
        progress.SetPos(first + 1, 0);
        // The headers tell most sales apart, so they are read in blocks; only a candidate's
        // lines are read.
        const int32_t n = std::min(kInvoiceBlock, count - first);
        const uint32_t bytes = static_cast<uint32_t>(n) * sizeof(CInvoice);
        if (invoices.Seek(kInvoicesFile.Offset(first), CFile::begin) < 0 || invoices.Read(block.get(), bytes) != bytes)
            break;
        for (int32_t k = 0; k < n; ++k) {
            std::memcpy(static_cast<void*>(sale.get()), block[k].Header, kSaleHeaderSize);
            if (!IsStaleCandidate(*sale, today)) continue;
            const int32_t i = first + k;
            if (!sale->ReadItemsAt(invoices, count, i) || sale->HasLines()) continue;
            sale->InvoiceNumber = i;
            // Another register's current sale is its own, empty or not.
            if (sale->IsLockedElsewhere()) continue;
            sale->Paid = 1;
            sale->Open = 0;
            sale->Balance = 0;
            sale->WriteInvoice(invoices);
        }
    }
    invoices.Flush();
    progress.SetPos(count, 0);
    progress.DestroyWindow();
}
