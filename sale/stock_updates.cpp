#include "sale/stock_updates.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/msgbox.h"
#include "rental/rental_add.h"
#include "sale/lines.h"
#include "store/products.h"

namespace {

// Returns with these reasons and above do not go back into stock.
constexpr uint8_t kReasonNotRestocked = 16;

// Takes q of a line's product out of stock inside the held product files. False when the
// product is on file but could not be read or written; a product no longer on file and a
// service keep no stock.
bool AdjustIn(CProductChange& files, CSale& sale, float q, int slot) {
    CSaleItem& line = sale.Items[slot];
    int position = files.FindByNumber(line.Product);
    if (position < 0) return true;
    auto product = std::make_unique<CProduct>();
    if (!files.Read(position, *product)) return false;
    if (product->Options & kProductService) return true;

    CStockFigures figures{product->Stock, product->AvgCost, product->Cost};
    TakeFromStockFigures(figures, q);
    product->Stock = figures.Stock;
    product->AvgCost = figures.AvgCost;

    uint16_t caseNumber = product->Parts[0];
    if (product->Stock <= 0 && (product->Options3 & kProductCase) && caseNumber != product->ProductNumber) {
        int casePosition = files.FindByNumber(caseNumber);
        auto caseProduct = std::make_unique<CProduct>();
        if (casePosition >= 0 && files.Read(casePosition, *caseProduct)) {
            OpenCases(product->Stock, caseProduct->Stock, product->PartQtys[0]);
            // Cases not opened on file leave the product short, as a shelf count will show.
            (void)files.Write(casePosition, *caseProduct);
        }
    }
    if (product->Stock == 0) product->AvgCost = 0;
    // Only stock that left the file counts as taken, so that a failed write is taken again later.
    if (!files.Write(position, *product)) return false;
    line.QtyTaken = line.Qty - line.QtyBackordered;
    return true;
}

// Runs stock changes with the product files held once for all of them; a failure to open them
// is shown after they are let go. False when they could not be opened.
template <typename Work>
bool WithProductFiles(Work work) {
    std::string message;
    bool opened = false;
    {
        CProductChange files;
        opened = files.Open(message);
        if (opened) {
            work(files);
            message = files.Close();
        }
    }
    if (!message.empty()) AfxMessageBox(message);
    return opened;
}

bool Restocks(const CSaleItem& item) { return item.ReturnReason < kReasonNotRestocked; }

}  // namespace

int OpenCases(float& productStock, float& caseStock, float unitsPerCase) {
    if (!(unitsPerCase > 0)) return 0;
    int opened = 0;
    while (caseStock >= 1 && productStock <= 0) {
        caseStock -= 1;
        productStock += unitsPerCase;
        ++opened;
    }
    return opened;
}

long long LinePoints(uint8_t points, float qty) {
    double product = std::trunc(static_cast<double>(points) * static_cast<double>(qty));
    if (!std::isfinite(product)) return 0;
    if (product > 1e12) return 1000000000000LL;
    if (product < -1e12) return -1000000000000LL;
    return static_cast<long long>(product);
}

float UntakenQty(const CSaleItem& item) { return item.Qty - item.QtyTaken - item.QtyBackordered; }

bool UpdateStock(CSale& sale) {
    bool taken = true;
    const bool opened = WithProductFiles([&](CProductChange& files) {
        for (int s = 0; s < kSaleItems; ++s) {
            const CSaleItem& item = sale.Items[s];
            if (!Restocks(item) || item.Product == 0) continue;
            float untaken = UntakenQty(item);
            if (untaken != 0) taken = AdjustIn(files, sale, untaken, s) && taken;
        }
    });
    RentalAddFromSale(sale);
    return opened && taken;
}

void UpdateItemStock(CSale& sale, int slot) {
    if (slot < 0 || slot >= kSaleItems) return;
    CItemMarks marks{};
    MarkItemTree(sale, slot, marks);
    WithProductFiles([&](CProductChange& files) {
        for (int s = 0; s < kSaleItems; ++s) {
            if (!marks[s] || !Restocks(sale.Items[s]) || sale.Items[s].Product == 0) continue;
            float untaken = UntakenQty(sale.Items[s]);
            if (untaken != 0) AdjustIn(files, sale, untaken, s);
        }
    });
}

void AdjustItemStock(CSale& sale, float qty, int slot) {
    if (qty == 0 || slot < 0 || slot >= kSaleItems) return;
    CItemMarks marks{};
    MarkItemTree(sale, slot, marks);
    WithProductFiles([&](CProductChange& files) {
        for (int s = 0; s < kSaleItems; ++s)
            if (marks[s] && sale.Items[s].Product != 0) AdjustIn(files, sale, qty, s);
    });
}

void ReturnTakenStock(CSale& sale, int slot) {
    if (slot < 0 || slot >= kSaleItems) return;
    CItemMarks marks{};
    MarkItemTree(sale, slot, marks);
    WithProductFiles([&](CProductChange& files) {
        for (int s = 0; s < kSaleItems; ++s) {
            const CSaleItem& item = sale.Items[s];
            if (marks[s] && item.Product != 0 && item.QtyTaken != 0) AdjustIn(files, sale, -item.QtyTaken, s);
        }
    });
}

void AdjustProductStock(CSale& sale, float qty, int slot) {
    if (slot < 0 || slot >= kSaleItems || sale.Items[slot].Product == 0) return;
    WithProductFiles([&](CProductChange& files) { AdjustIn(files, sale, qty, slot); });
}

uint16_t PointsEarned(const CSale& sale) {
    long long points = 0;
    for (const CSaleItem& item : sale.Items)
        if (item.Product != 0) points += LinePoints(item.Points, item.Qty);
    if (points < 0) return 0;
    if (points > 65535) return 65535;
    return static_cast<uint16_t>(points);
}
