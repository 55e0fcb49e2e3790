#pragma once
// The main store's two reports over its remote stores' downloaded files: today's sales of each
// store and each store's sales over a period. The texts are built here; the Store Reports
// window shows them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"

class CFile;

// The store list text: "all" (any case) or decimal numbers between commas.
bool IsAllStoresChoice(const std::string& choice);
// The stores a report covers: every named store for "all", else each listed number in list
// order, named or not (the low 8 bits of each number).
std::vector<uint8_t> ReportStores(const std::string& choice);
// The rows of the window's list: "%03i - %s" for the named stores of the choice.
std::vector<std::string> StoreListRows(const std::string& choice);
// "%03u - %s" with the store's name.
std::string StoreLabel(uint8_t store);

// The sum ("%f") of the comma list under key from position from to position to (0-based, both
// included; empty items do not count). False, and result empty, when the key is missing.
bool SumCsvRange(CFile& file, const std::string& key, std::string& result, int from, int to);

struct CStoreReport {
    std::string Title;
    std::string Header;
    std::string Body;
};
constexpr int kStoreSalesSlot = 0x2f;
constexpr int kSalesSummarySlot = 0x30;

// "Store Sales": each store's today's sales file, "*" cells for a store without today's file.
CStoreReport BuildStoreSales(const std::string& choice);
// "Sales Summary": each store's daily sales file over the days from..to.
CStoreReport BuildSalesSummary(const std::string& choice, CDateTime from, CDateTime to);

// The fixed forms of the exchange files read back: "12/26/26" and "12/26/26 14:15:30" (the date
// part only). An invalid date when the text is not one.
CDateTime ParseReportDate(const std::string& text);
// A number as the exchange files write it, in the C locale; empty text is 0. False for text
// that is no number.
bool ParseReportNumber(const std::string& text, double& value);
