#pragma once
// Returns with a receipt: the rows that show a finished invoice's lines, totals and payments,
// how much of a line can still be returned, the discount a returned line carries, and the copy
// of the chosen lines into the current sale as return lines while the invoice counts what was
// returned of each line.
#include <cstdint>
#include <string>
#include <vector>

#include "sale/sale.h"

constexpr int kReturnColumns = 10;
constexpr int kReturnColumnReturned = 6;
constexpr int kReturnColumnReturn = 7;
constexpr int kReturnColumnReasonCode = 8;
constexpr int kReturnColumnReason = 9;

// Sale flags a returning customer brings: the three tax exemptions.
constexpr uint8_t kReturnCustomerFlags = kSaleExemptTax1 | kSaleExemptTax2 | kSaleExemptTax3;

// One row of the list: its key (column 0) and the texts of every column.
struct CReturnRow {
    std::string Columns[kReturnColumns];
    const std::string& Key() const { return Columns[0]; }
};
// The rows of an invoice in key order: each sold line ("%03i" of its slot) and its second
// description ("%03i000") when the store shows them, the discounts, subtotal, tax, handling
// and total, then the payments and the balance or paid row.
std::vector<CReturnRow> ReturnRows(const CSale& invoice);

// Rows of lines carry their slot in a three-digit key; every other row is a summary, a payment
// or a second description. -1 for those.
int SlotOfReturnKey(const std::string& key);
bool IsSummaryReturnKey(const std::string& key);

// Whole units of the line not yet returned, at most what its one-byte count can still take.
int AvailableToReturn(const CSaleItem& line);
// The quantity an answer to the prompt returns: never below 0, never above what is available.
int ReturnQtyFromAnswer(int answer, int available);

// The entered discount of a returned line: the line's discount and the invoice's automatic and
// sale percents taken one after another, so the refund is what the customer paid.
float ReturnedDiscount(const CSaleItem& line, const CSale& invoice);

struct CReturnPick {
    int Slot = 0;
    int Qty = 0;
    uint8_t Reason = 0;
};

enum class CReturnResult {
    Done,
    NoRoom,             // the sale has no room for every line picked with the lines below them
    NoLongerAvailable,  // the stored invoice has less to return now (another register took it)
    NotStored,          // the invoice could not be read or written
};

// Copies the picks of invoice number n into sale, all or none. The invoice is read again and
// its return counts raised and stored inside one exclusive open of the invoices, so no unit is
// ever returned twice; stored comes back as the invoice now stands (after a refusal too).
CReturnResult CopyReturns(int32_t n, const std::vector<CReturnPick>& picks, CSale& sale, CSale& stored);
