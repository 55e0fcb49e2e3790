#include "sale/stock_updates.h"

#include <cmath>
#include <string>

#include "platform/msgbox.h"
#include "rental/rental_add.h"
#include "sale/lines.h"
#include "store/invoices.h"
#include "store/products.h"

namespace {

// Returns with these reasons and above do not go back into stock.
constexpr uint8_t kReasonNotRestocked = 16;

// Takes q of a line's product out of stock inside the change and marks the line's whole
// quantity as taken. False when the product is on file but could not be read; a product no
// longer on file and a service keep no stock.
bool AdjustIn(CSaleStockChange& change, CSale& sale, float q, int slot) {
    switch (change.Take(slot, q)) {
    case CLineStock::Failed: return false;
    case CLineStock::NotKept: return true;
    case CLineStock::Moved: break;
    }
    CSaleItem& line = sale.Items[slot];
    line.QtyTaken = line.Qty - line.QtyBackordered;
    return true;
}

// Runs work (the takes, true when each was made) with the product files held once for all of
// them, then saves the sale with what moved as one change. Messages wait until the files are
// let go. False when the files could not be held, a take failed or the sale was not stored.
template <typename Work>
bool WithSaleStock(CSale& sale, Work work) {
    std::string message;
    bool done = false;
    {
        CSaleStockChange change(sale);
        if (change.Open(message)) {
            done = work(change);
            if (change.Moved() && change.Store(false) < 0) done = false;
            message = change.Close();
        }
    }
    if (!message.empty()) AfxMessageBox(message);
    ShowSaleStoreNotice();
    return done;
}

bool Restocks(const CSaleItem& item) { return item.ReturnReason < kReasonNotRestocked; }

// Takes the untaken quantity of every marked line (of every line without marks).
bool TakeUntaken(CSaleStockChange& change, CSale& sale, const CItemMarks* marks) {
    bool taken = true;
    for (int s = 0; s < kSaleItems; ++s) {
        const CSaleItem& item = sale.Items[s];
        if ((marks && !(*marks)[s]) || !Restocks(item) || item.Product == 0) continue;
        const float untaken = UntakenQty(item);
        if (untaken != 0) taken = AdjustIn(change, sale, untaken, s) && taken;
    }
    return taken;
}

// Gives back what each marked line (every line without marks) holds taken; the lines then
// hold none.
bool ReturnTaken(CSale& sale, const CItemMarks* marks) {
    const bool done = WithSaleStock(sale, [&](CSaleStockChange& change) {
        bool returned = true;
        for (int s = 0; s < kSaleItems; ++s) {
            CSaleItem& item = sale.Items[s];
            if ((marks && !(*marks)[s]) || item.Product == 0 || item.QtyTaken == 0) continue;
            if (change.Take(s, -item.QtyTaken) == CLineStock::Failed) {
                returned = false;
                continue;
            }
            item.QtyTaken = 0;
        }
        return returned;
    });
    if (!done) AfxMessageBox(kStockNotReturned, MB_ICONEXCLAMATION);
    return done;
}

bool HasTaken(const CSale& sale, const CItemMarks* marks) {
    for (int s = 0; s < kSaleItems; ++s)
        if ((!marks || (*marks)[s]) && sale.Items[s].Product != 0 && sale.Items[s].QtyTaken != 0) return true;
    return false;
}

}  // namespace

long long LinePoints(uint8_t points, float qty) {
    double product = std::trunc(static_cast<double>(points) * static_cast<double>(qty));
    if (!std::isfinite(product)) return 0;
    if (product > 1e12) return 1000000000000LL;
    if (product < -1e12) return -1000000000000LL;
    return static_cast<long long>(product);
}

float UntakenQty(const CSaleItem& item) { return item.Qty - item.QtyTaken - item.QtyBackordered; }

bool UpdateStock(CSale& sale) {
    // The rental record is named in the sale's header, which the stock's store writes.
    RentalAddFromSale(sale);
    return WithSaleStock(sale, [&](CSaleStockChange& change) { return TakeUntaken(change, sale, nullptr); });
}

CFinishStock StoreFinishedWithStock(CSale& sale) {
    RentalAddFromSale(sale);
    std::string message;
    CFinishStock outcome = CFinishStock::NotTaken;
    {
        CSaleStockChange change(sale);
        if (change.Open(message)) {
            if (!TakeUntaken(change, sale, nullptr)) {
                // What was taken is saved with the sale, still open; the next finish takes the rest.
                if (change.Moved()) (void)change.Store(false);
            } else {
                sale.Flags &= ~kSaleWaiting;
                sale.Open = 0;
                outcome = CFinishStock::Stored;
                if (change.Store(true) < 0) {
                    sale.Open = 1;
                    outcome = CFinishStock::NotStored;
                }
            }
            message = change.Close();
        }
    }
    if (!message.empty()) AfxMessageBox(message);
    ShowSaleStoreNotice();
    return outcome;
}

void UpdateItemStock(CSale& sale, int slot) {
    if (slot < 0 || slot >= kSaleItems) return;
    CItemMarks marks{};
    MarkItemTree(sale, slot, marks);
    if (!WithSaleStock(sale, [&](CSaleStockChange& change) { return TakeUntaken(change, sale, &marks); }))
        AfxMessageBox(kLineStockNotChanged, MB_ICONEXCLAMATION);
}

void AdjustItemStock(CSale& sale, float qty, int slot) {
    if (qty == 0 || slot < 0 || slot >= kSaleItems) return;
    CItemMarks marks{};
    MarkItemTree(sale, slot, marks);
    const bool done = WithSaleStock(sale, [&](CSaleStockChange& change) {
        bool adjusted = true;
        for (int s = 0; s < kSaleItems; ++s)
            if (marks[s] && sale.Items[s].Product != 0) adjusted = AdjustIn(change, sale, qty, s) && adjusted;
        return adjusted;
    });
    if (!done) AfxMessageBox(kLineStockNotChanged, MB_ICONEXCLAMATION);
}

bool ReturnTakenStock(CSale& sale, int slot) {
    if (slot < 0 || slot >= kSaleItems) return true;
    CItemMarks marks{};
    MarkItemTree(sale, slot, marks);
    return !HasTaken(sale, &marks) || ReturnTaken(sale, &marks);
}

bool ReturnAllTakenStock(CSale& sale) { return !HasTaken(sale, nullptr) || ReturnTaken(sale, nullptr); }

void AdjustProductStock(CSale& sale, float qty, int slot) {
    if (slot < 0 || slot >= kSaleItems || sale.Items[slot].Product == 0) return;
    if (!WithSaleStock(sale, [&](CSaleStockChange& change) { return AdjustIn(change, sale, qty, slot); }))
        AfxMessageBox(kLineStockNotChanged, MB_ICONEXCLAMATION);
}

uint16_t PointsEarned(const CSale& sale) {
    long long points = 0;
    for (const CSaleItem& item : sale.Items)
        if (item.Product != 0) points += LinePoints(item.Points, item.Qty);
    if (points < 0) return 0;
    if (points > 65535) return 65535;
    return static_cast<uint16_t>(points);
}
