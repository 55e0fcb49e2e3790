#pragma once
// Walks over the invoice and quote files for other subsystems. None of them changes a file or
// shows a message; when a file cannot be opened the figures stay 0 and the dates fall back to
// the defaults named below. A date comparison holds only between valid dates.
#include <cstdint>
#include <vector>

#include "platform/datetime.h"

// The quantity sold of each product in the invoices dated from first to last, both included:
// one entry per position of the in-memory product index (not per product number). Lines of
// products no longer in the index are left out. Shows a progress window while it runs.
void ScanQuantitiesSold(const CDateTime& first, const CDateTime& last, std::vector<float>& quantities);

// Today's figures, from the newest invoice backwards until the 32nd invoice not of today: paid
// sales (a paid sale of total 0 counts nowhere) and unpaid ones, their customers served and
// totals, and the cost of the paid ones.
void TodaysSalesFigures(int32_t& paidCount, int32_t& unpaidCount, int32_t& paidCustomers, int32_t& unpaidCustomers,
                        float& paidTotal, float& unpaidTotal, float& paidCost);

// The default start of a date range: the earliest sale date among the first 40 invoices, at
// 00:00:00 of its day; now when none is earlier.
CDateTime FirstSalesDate();
// The default end of a date range: now, or the latest later sale date among the last 39
// invoices.
CDateTime LastSalesDate();
// The last day a store report covers: now, or the latest later sale date among the last 40
// invoices.
CDateTime RecentSalesStartDate();

// The first quote's day at 00:00:00; today at 00:00:00 when there are no quotes.
CDateTime FirstQuoteDate();
// The last quote's day at 23:59:59; today at 23:59:59 when there are no quotes, and now when
// "Quotes" cannot be opened.
CDateTime LastQuoteDate();
