#pragma once
// The customer lists that show amounts and dates: the customers with a balance and the bad
// checks. The store reads the records; the rows take their texts from the locale formatters.
#include <cstdint>
#include <string>
#include <vector>

#include "store/customer_queries.h"

class CListCtrl;

// Customers with a balance beyond 0.001 either way: the name, the balance as number text (an
// amount owed to the customer as "<%s>" of its size), the company and the customer number.
std::vector<CCustomerListRow> CustomerBalanceRows();
void FillCustomerListWithBalance(CListCtrl& list);

// The seven columns of a bad-check list row: customer, check number, amount, date, record
// number, cashier, sales staff.
using CBadCheckRow = std::vector<std::string>;
constexpr int kBadCheckColumns = 7;

// The rows of one customer's checks (customer 0: all) in file order, with each row's customer
// id when ids is given; false when the file could not be opened or made.
[[nodiscard]] bool BadCheckRows(uint16_t customerId, std::vector<CBadCheckRow>& rows,
                                std::vector<uint16_t>* ids = nullptr);
// Empties the list and fills it (each row inserted at the top, its item data the check's
// customer id, so that a row keeps its customer when two share a name); true when a row was listed.
// The list stays as it was when the file cannot be opened.
bool FillBadCheckList(CListCtrl& list, uint16_t customerId);
