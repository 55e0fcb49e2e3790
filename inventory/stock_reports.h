#pragma once
// The stock reports and the stock value scan they stand on.
#include <string>
#include <vector>

// Walks every product of "Products" with a progress window and fills, per index position, the
// net price (price 1 less its taxes when prices include tax), the unit cost (the average cost,
// or the cost when that is 0), the stock and the order point; gives the value of the tracked
// stock at cost and at retail. The tables hold one entry per product, zeroed by the caller.
void ScanInventoryValue(std::vector<float>& netPrice, std::vector<float>& unitCost, std::vector<float>& stock,
                        std::vector<float>& orderPoint, float& totalCost, float& totalRetail);

// The stock status as header row, body, title and an HTML table.
void BuildStockStatus(std::string& header, std::string& body, std::string& title, std::string& html);

void ReportValuationBySupplier();
void ReportStockStatus();
void ReportShortage();
void ReportPriceList();
void ReportProductsByLocation();
