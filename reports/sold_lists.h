#pragma once
// The sold lines of a period one by one: those that carry a serial number (Products > Serial#)
// and the returned ones with their reason (Products > Returned Products), with the sales total,
// count and average in the title.
#include "platform/datetime.h"
#include "reportview/report_frame.h"

enum class SoldList { SerialNumbers, ReturnedItems };

// A row per listed line of the finished sales dated from..to; "Sales Count" counts every such
// sale, "Sales Total" only the listed lines. False when "Invoices" could not be opened.
bool SoldListFields(SoldList list, CDateTime from, CDateTime to, CReportFields& fields);
