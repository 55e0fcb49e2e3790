#pragma once
// The stock reports and the stock value scan they stand on.
#include <string>
#include <vector>

#include "platform/datetime.h"

struct CReportFields;

// Walks every product of "Products" with a progress window and fills, per index position, the
// net price (price 1 less its taxes when prices include tax), the unit cost (the average cost,
// or the cost when that is 0), the stock and the order point; gives the value of the tracked
// stock at cost and at retail. The tables hold one entry per product, zeroed by the caller.
void ScanInventoryValue(std::vector<float>& netPrice, std::vector<float>& unitCost, std::vector<float>& stock,
                        std::vector<float>& orderPoint, float& totalCost, float& totalRetail);

// The layout slots of the three reports.
constexpr int kValuationLayout = 0x0b;
constexpr int kShortageLayout = 0x0c;
constexpr int kStockStatusLayout = 0x0d;
constexpr int kPriceListLayout = 0x13;
constexpr int kLocationLayout = 0x32;

// The reports as they are handed to the report window. Each builder is false, after telling
// why, when its tables could not be had.
// Valuation: the tracked stock by supplier and category at cost and retail, each row's share
// of the two totals; then the products without a supplier or category as "Unassigned".
bool BuildValuationBySupplier(CReportFields& report);
// Stock status: every product by supplier and category with its order point and how far short
// of it it is; html, when given, gets the same as an HTML table.
bool BuildStockStatusReport(CReportFields& report, std::string* html);
// Shortage: the lines of the shortage files made from from to to (both included), each file
// under its time, and the cost of them all.
void BuildShortageReport(CDateTime from, CDateTime to, CReportFields& report);

// When a shortage file was made: the stamp of its name, else the file system's birth time,
// else the time it was last written.
CDateTime ShortageFileTime(const std::string& folder, const std::string& name);

// The stock status as header row, body, title and an HTML table.
void BuildStockStatus(std::string& header, std::string& body, std::string& title, std::string& html);

// Price list: every product's first price under its category, categories in list order.
void BuildPriceList(CReportFields& report);
// The located products of one supplier (0: all) grouped by location name; false when the
// work arrays could not be had.
bool BuildProductsByLocation(uint8_t supplier, CReportFields& report);

// One product of the location list: its location, number and the first three characters of
// its description after leading blanks.
struct CLocationEntry {
    uint8_t Location = 0;
    uint16_t Number = 0;
    int8_t Key[3] = {};
};
// Exchanges entries p and p + 1 and steps p back by 2 when it is above 0.
void SwapLocationEntries(std::vector<CLocationEntry>& entries, int& p);
// Orders the entries by location name (bytes, case counting), then the key bytes as signed
// bytes; entries that compare equal keep their order.
void SortLocationEntries(std::vector<CLocationEntry>& entries);

void ReportValuationBySupplier();
void ReportStockStatus();
void ReportShortage();
void ReportPriceList();
void ReportProductsByLocation();
