#pragma once
// Products > Summary: every product's sales of a period, in item-number order.
#include <string>

#include "reports/product_sums.h"
#include "reportview/report_frame.h"

class CProgress;

// The rows and the totals from a period's sums: products in item-number order (equal item
// numbers keep index order), only those with units sold unless allProducts.
std::string ProductSummaryBody(const CProductSums& sums, bool allProducts, CProgress* progress = nullptr);
