#pragma once
// The per-product sums of a period, as the product, group and customer reports add them.
#include <cstddef>
#include <vector>

#include "platform/datetime.h"

// The four sums of every product position over a period, as the product sales scanner adds them.
struct CProductSums {
    std::vector<double> ListAmount;
    std::vector<double> Cost;
    std::vector<double> Discount;
    std::vector<double> Quantity;

    // One zeroed element per product of the index. When memory runs out nothing is held and the
    // low-memory message has been shown: false.
    [[nodiscard]] bool Allocate();
    void Scan(CDateTime from, CDateTime to);
    size_t Size() const { return Quantity.size(); }
};
