/*
 * Sizes four parallel arrays to the product index, then hands them to the sales scanner to add
 * into, so Allocate has to succeed before Scan is called.
 */
#include "reports/product_sums.h"

#include <mutex>
#include <new>

#include "platform/msgbox.h"
#include "reports/scanners.h"
#include "reportview/report_frame.h"
#include "store/products.h"

bool CProductSums::Allocate() {
    size_t count = 0;
    {
        std::lock_guard lock(ProductIndexMutex());
        count = ProductIndex.Count;
    }
    try {
        for (std::vector<double>* sums : {&ListAmount, &Cost, &Discount, &Quantity}) sums->assign(count, 0);
    } catch (const std::bad_alloc&) {
        // Swapping with an empty vector gives back the capacity too, including that of vectors
        // filled before the throw.
        for (std::vector<double>* sums : {&ListAmount, &Cost, &Discount, &Quantity}) std::vector<double>().swap(*sums);
        AfxMessageBox(kLowMemory);
        return false;
    }
    return true;
}

void CProductSums::Scan(CDateTime from, CDateTime to) {
    ScanSalesByProduct(from, to, CLineSums{ListAmount, Cost, Discount, Quantity, {}});
}
