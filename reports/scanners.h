#pragma once
// The sales scanners every sales report reads its figures through. Each reads the stored sales
// once, from the first invoice to the last, holding "Invoices" (writers denied) and "Sold" for
// the whole pass, and adds the finished sales dated from..to (both included) into the caller's
// arrays, which it never clears. Sums are doubles and money is added to the cent, so that a
// year's sales add up to what they were; nothing is added past the end of an array.
//
// Line scanners add per line, at the line's product index position (lines of products no
// longer indexed are left out) or at the list position of its category or supplier (an id in
// no entry counts under position 0). Gift cards sold and slots not in use count nowhere.
// Party totals add whole sales at the customer's index slot or the employee's record index;
// sales of parties not found are left out.
#include <cstdint>
#include <span>

#include "platform/datetime.h"

struct CLineSums {
    std::span<double> ListAmount;
    std::span<double> Cost;
    std::span<double> Discount;
    std::span<double> Quantity;
    std::span<double> Commission;  // ScanStaffByProduct only
};

struct CPartySums {
    std::span<double> Subtotal;
    std::span<double> Cost;
    std::span<double> Taxes;
    std::span<int32_t> Sales;
    std::span<double> Total;
};

void ScanSalesByProduct(CDateTime from, CDateTime to, const CLineSums& sums);
void ScanCustomerByProduct(CDateTime from, CDateTime to, const CLineSums& sums, int32_t customer);
void ScanCashierByProduct(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t cashier);
// Adds the commission too: (extended - sale discount share) x percent x the units not excluded.
void ScanStaffByProduct(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t staff);
void ScanCashierByCategory(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t cashier);
void ScanCashierBySupplier(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t cashier);
void ScanStaffByCategory(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t staff);
void ScanStaffBySupplier(CDateTime from, CDateTime to, const CLineSums& sums, uint8_t staff);

// Brings the customer index up to date first; the caller sizes the arrays by its count.
void ScanCustomerTotals(CDateTime from, CDateTime to, const CPartySums& sums);
void ScanCashierTotals(CDateTime from, CDateTime to, const CPartySums& sums);
void ScanStaffTotals(CDateTime from, CDateTime to, const CPartySums& sums);
