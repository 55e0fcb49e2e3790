#pragma once
// The three report files a remote store builds in its Remote folder for the main store: the
// today's sales file, the daily sales file (a figure per calendar day since the first sales)
// and the inventory file. Each is built under a temporary name and takes the place of the
// older copy only when whole, so a failed build never leaves an older copy to be sent as new.
//
// Dates and numbers are written in the fixed forms of remote/fixed_text.h, whatever the locale
// of either store.
#include <string>

// Each builds the file of this store's StoreNumber; true when the new file is in place. On
// false, failure says why (the older copy, if any, is left as it was; kReportLowMemory of
// remote/transfers.h when memory ran out).
bool WriteTodaySalesFile(std::string* failure = nullptr);
bool WriteDailySalesFile(std::string* failure = nullptr);
bool WriteInventoryFile(std::string* failure = nullptr);
