#pragma once
// The three report files a remote store builds in its Remote folder for the main store: the
// today's sales file, the daily sales file (a figure per calendar day since the first sales)
// and the inventory file. Each is built under a temporary name and takes the place of the
// older copy only when whole, so a failed build never leaves an older copy to be sent as new.
//
// Dates and numbers are written in one fixed form whatever the locale of either store:
// "12/26/26 14:15:30" and "12/24/26", numbers in the C locale.
#include <functional>
#include <memory>
#include <string>

#include "platform/datetime.h"

class CSaleRecord;

// What the report files take from the sale engine and the time clock, which lie above the
// exchange; the shell gives them at start. Without them a sale's lines carry no discount and
// the labour cost is 0.
struct CStoreReportSource {
    // A sale object of the sale engine, to read invoices into for the two price functions.
    std::function<std::shared_ptr<CSaleRecord>()> NewSale;
    // The line's unit price after its two discount percents.
    std::function<float(const CSaleRecord& sale, int slot)> ItemNetPrice;
    // The line's share of the two sale discounts.
    std::function<float(const CSaleRecord& sale, int slot)> ItemSaleDiscount;
    std::function<double()> LaborCostToday;
    std::function<double(const CDateTime& from, const CDateTime& to)> LaborCostOfDay;
};
void SetStoreReportSource(CStoreReportSource source);

// Each builds the file of this store's StoreNumber; true when the new file is in place. On
// false, failure says why (the older copy, if any, is left as it was).
bool WriteTodaySalesFile(std::string* failure = nullptr);
bool WriteDailySalesFile(std::string* failure = nullptr);
bool WriteInventoryFile(std::string* failure = nullptr);

constexpr const char* kReportLowMemory = "Low Memory!\n\nCan not perform request.";

// The fixed forms.
std::string ReportDateTimeText(const CDateTime& date);  // "12/26/26 14:15:30"
std::string ReportDateText(const CDateTime& date);      // "12/24/26"
// A number as "%.<places>f" writes it in the C locale.
std::string FixedNumberText(double value, int places);
