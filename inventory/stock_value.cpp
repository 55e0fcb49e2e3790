/*
 * Fills the four tables and the two totals in one pass over the product file, with the product
 * index locked throughout. The index summaries decide which positions are read: service products
 * are answered without touching the file, the others come from their record. Table entry, summary
 * and file record share one position, so the tables must be used with the index order they were
 * filled in.
 */
#include <cmath>
#include <memory>
#include <mutex>
#include <new>

#include "inventory/stock_reports.h"
#include "platform/file.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/progress.h"

namespace {

// The taxes that a price including tax holds, each rounded to cents on its own.
float IncludedTax(float price, uint8_t taxCode) {
    // Codes 1 to 3 stand for one tax, 4 for taxes 1 and 2, 5 for 1 and 3, 6 for 2 and 3, 7 for all
    // three; another code gives 0.
    const bool tax1 = taxCode == 1 || taxCode == 4 || taxCode == 5 || taxCode == 7;
    const bool tax2 = taxCode == 2 || taxCode == 4 || taxCode == 6 || taxCode == 7;
    const bool tax3 = taxCode == 3 || taxCode == 5 || taxCode == 6 || taxCode == 7;
    // The rate is a percentage, so price times rate is already in cents: 10.00 at 5 gives
    // floor(50.5) / 100 = 0.50.
    auto part = [price](float rate) { return static_cast<float>(std::floor(price * rate + 0.5) / 100.0); };
    float tax = 0;
    if (tax1) tax += part(Head.TaxRate1);
    if (tax2) tax += part(Head.TaxRate2);
    if (tax3) tax += part(Head.TaxRate3);
    return tax;
}

}  // namespace

void ScanInventoryValue(std::vector<float>& netPrice, std::vector<float>& unitCost, std::vector<float>& stock,
                        std::vector<float>& orderPoint, float& totalCost, float& totalRetail) {
    totalCost = totalRetail = 0;
    RefreshProductIndex();
    std::lock_guard indexLock(ProductIndexMutex());
    // Other registers may have added products since the caller sized the tables.
    try {
        for (auto* table : {&netPrice, &unitCost, &stock, &orderPoint})
            if (table->size() < ProductIndex.Count) table->resize(ProductIndex.Count, 0);
    } catch (const std::bad_alloc&) {
        // The products the tables hold are still scanned.
    }
    // The smallest size bounds the loop, as a failed resize can leave the tables with different
    // lengths.
    const int count = std::min<int>({ProductIndex.Count, static_cast<int>(ProductSummaries.size()),
                                     static_cast<int>(netPrice.size()), static_cast<int>(unitCost.size()),
                                     static_cast<int>(stock.size()), static_cast<int>(orderPoint.size())});
    std::unique_ptr<CProgress> progress = NewProgress();
    progress->Start(count, 0, "");
    CFile file;
    // On failure the totals stay 0 and the caller is not told.
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("Products"), OpenFlags::ReadShared) != 0) {
        return;
    }
    const bool pricesIncludeTax = Head.TaxMode == 1;
    CProduct product;
    float lastPrice = 0;  // an untracked product shows the price of the record read last
    for (int i = 0; i < count; ++i) {
        progress->SetPos(i, 0);
        if (ProductSummaries[i].Options & kProductService) {
            unitCost[i] = stock[i] = orderPoint[i] = 0;
            netPrice[i] = lastPrice;
            continue;
        }
        // A record that cannot be read in full leaves its entries, the totals and lastPrice as
        // they were.
        if (file.Seek(static_cast<int64_t>(i) * sizeof(CProduct), CFile::begin) < 0 ||
            file.Read(&product, sizeof product) != sizeof product)
            continue;
        const float price = product.Prices[0];
        lastPrice = price;
        unitCost[i] = product.AvgCost != 0 ? product.AvgCost : product.Cost;
        stock[i] = product.Stock;
        orderPoint[i] = product.OrderPoint;
        totalCost += product.Stock * unitCost[i];
        netPrice[i] = pricesIncludeTax ? price - IncludedTax(price, product.TaxID) : price;
        // With 4 in stock, unit cost 2.50 and net price 9.50, the totals grow by 10.00 and 38.00.
        totalRetail += netPrice[i] * product.Stock;
    }
    file.Close();
    progress.reset();
}
