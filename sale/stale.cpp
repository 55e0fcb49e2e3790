#include "sale/stale.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/file.h"
#include "sale/sale.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/progress.h"

namespace {

constexpr int32_t kInvoiceBlock = 256;
constexpr int32_t kStartupWindow = 1000;  // the start-up looks at the latest invoices only

bool IsStaleCandidate(const CSale& sale, double today) {
    // A sale that holds payments, or may, is no empty sale.
    return sale.IsOpen() && sale.Total == 0 && sale.PaymentCount == 0 && sale.LinksInDoubt == 0 &&
           sale.SaleTime.IsValid() && sale.SaleTime.DateOnly().Value < today;
}

// Walks the invoices from the latest window invoices on (all when window is 0), holding
// "Invoices" for the whole walk so that a sale found empty is written back before anyone can
// fill it. Every open sale of total 0 dated before today that no other register holds is read
// with its lines and handed to change, which says whether to write it back in its place.
template <typename Change>
void WalkStaleSales(int32_t window, Change change) {
    CFile invoices;
    int32_t count = 0;
    if (CSale::OpenInvoices(invoices, count, OpenFlags::ReadWriteShared) != 0) return;

    const std::unique_ptr<CProgress> progress = NewProgress();
    progress->Start(count, 0, "");
    const double today = CDateTime::Now().DateOnly().Value;
    auto sale = std::make_unique<CSale>();
    auto block = std::make_unique<CInvoice[]>(kInvoiceBlock);
    const int32_t start = window > 0 ? std::max(0, count - window) : 0;
    for (int32_t first = start; first < count; first += kInvoiceBlock) {
        progress->SetPos(first + 1, 0);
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
            if (!sale->ReadItemsAt(invoices, count, i)) continue;
            // Written back where it was read, whatever number its header holds.
            sale->InvoiceNumber = i;
            // Another register's current sale is its own, empty or not.
            if (sale->IsLockedElsewhere()) continue;
            if (change(*sale)) sale->WriteInvoice(invoices);
        }
    }
    progress->SetPos(count, 0);
}

}  // namespace

void ClearStaleEmptySales() {
    WalkStaleSales(kStartupWindow, [](CSale& sale) {
        // Yesterday's untouched sale becomes today's empty open sale, for the register to reuse.
        sale.Clear();
        return true;
    });
}

void CloseStaleEmptySales() {
    WalkStaleSales(0, [](CSale& sale) {
        if (sale.HasLines()) return false;
        sale.Paid = 1;
        sale.Open = 0;
        sale.Balance = 0;
        return true;
    });
}
