#pragma once
// What the Customers window decides, finds and prints, apart from the window: the birthday
// finds, the printout of the listed customers and the commands on many customers at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "store/customer_queries.h"

// The five birthday finds of the Dates menu.
enum class CBirthdayFind { Date, Month, Year, Range, After };

// Whether a birthday is found: both dates valid; Date equal to from, Month and Year the month or
// year of from, Range from from to to (both included), After on or after from. The values
// compare as day counts whose fraction is the time of day.
bool BirthdayMatches(CBirthdayFind find, const CDateTime& birthday, const CDateTime& from, const CDateTime& to);
// The matching customers as stored, in file order; false when the records would not open.
[[nodiscard]] bool BirthdayRows(CBirthdayFind find, const CDateTime& from, const CDateTime& to,
                                std::vector<CCustomerListRow>& rows);

// The two blocks that the printout gives a customer: the name and address line, and the
// balance, points, price level and phone block ending in a blank line.
struct CCustomerPrintout {
    std::string Line;
    std::string Block;
};
CCustomerPrintout CustomerPrintout(const CCustomer& customer);
// Prints these customers on printer slot 0 (ids 0 and unknown customers left out), then a line
// " "; the default printer is put back in every case.
void PrintCustomers(const std::vector<uint16_t>& ids);

// Sets or clears the mark of every listed customer (ids 0 and unknown left out) in one hold of
// the files; -1 when they could not be opened.
int MarkListedCustomers(const std::vector<uint16_t>& ids);
// Clears the mark of every stored customer, rewriting each record; -1 when not opened.
int UnmarkAllCustomers();
// The rows of the marked customers as the index lists them, at most the list's row limit.
std::vector<CCustomerListRow> MarkedCustomerRows();
