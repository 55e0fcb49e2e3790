#pragma once
// Sales > Detail and Sales Staff > Sales Detail: the sales of a period one by one, with the
// columns the user chose, or one staff member's sold lines; and Products > Detail, the sold
// lines with their chosen columns.
#include <cstdint>
#include <string>

#include "platform/datetime.h"
#include "reportview/report_frame.h"

constexpr int kSalesDetailSlot = 0x2B;
constexpr int kStaffDetailSlot = 0x0F;
constexpr int kProductDetailSlot = 0x10;
constexpr uint8_t kLastSalesDetailCode = 22;
constexpr uint8_t kLastProductDetailCode = 28;

// The indexes of "Invoices" a report of from..to reads: from the first sale dated on or after
// from to the last dated on or before to.
void InvoiceRange(CDateTime from, CDateTime to, int32_t& first, int32_t& last);

// The sales detail of the finished sales of indexes first..last dated from..to, with the
// column codes of the ten slots; false, with the fields untouched, when "Invoices" cannot be
// opened.
bool SalesDetailFields(CDateTime from, CDateTime to, int32_t first, int32_t last, const uint8_t (&codes)[10],
                       CReportFields& fields);
// The sold lines of staff member staff's sales (0: the sales without one), gift cards left out.
bool StaffDetailFields(CDateTime from, CDateTime to, int32_t first, int32_t last, uint8_t staff,
                       CReportFields& fields);
