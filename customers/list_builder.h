#pragma once
// The mailing-list builder's work: which customers a search lists, their row texts, and the
// changes made to every listed customer. The window is customers/list_builder_dlg.h.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "store/customers.h"

class CWnd;

// The customer filters as the window's controls give them; 0 or empty filters nothing.
struct CListBuilderFilter {
    int MailingNumber = 0;
    int Level = 0;  // combo row: n is price level n - 1
    int Type = 0;   // customer-type list id
    bool Balance = false;
    int Points = 0;
    std::string PostalCode;
    double Average = 0;
    int Club = 0;     // 1 club member, 2 not in the club
    int Address = 0;  // 1 has a mailing address, 2 has an e-mail address
};

bool PassesCustomerFilter(const CCustomer& customer, const CListBuilderFilter& filter);

constexpr int kListBuilderColumns = 12;
constexpr int kListBuilderIdColumn = 11;
// The twelve column texts of a listed customer.
std::vector<std::string> ListBuilderRow(const CCustomer& customer);

// The date searches, on one of the customer's dates (Birthday, Last Mailing, First Purchase,
// Last Purchase).
enum class CDateSearch { ByMonth, ByYear, Before, After, ThisDate, Range };
const CDateTime& CustomerDate(const CCustomer& customer, int dateKind);
// A date not set never matches.
bool DateMatches(CDateSearch search, const CDateTime& date, const CDateTime& chosen, const CDateTime& end = {});

// The sales filters of Search All.
struct CSalesFilter {
    bool HasTotal = false;
    double Total = 0;
    std::string ItemNumber;
    uint8_t Department = 0;
    uint8_t Category = 0;
    CDateTime Start;
    bool Any() const { return HasTotal || !ItemNumber.empty() || Department || Category; }
};
// The start of Search All: today less the typed whole number of days, or 1 January 1900 01:01:01
// when the box is empty.
CDateTime SearchStart(const std::string& searchDays, CDateTime now);

enum class CSearchResult { Listed, NoInvoices, LowMemory };
// The customers of the index in order whose finished sales since the start meet the sales
// filters; without any every customer. NoInvoices when a sales filter is given and "Invoices"
// cannot be opened, LowMemory when the sums per customer find no room (nothing listed). The
// scan of the sales shows its progress over the invoices, in a window over progressParent.
CSearchResult SearchAllCustomers(const CSalesFilter& sales, std::vector<uint16_t>& ids, CWnd* progressParent = nullptr);
// Reads the customers of these ids (unknown ids left out) in one open of "Customers", in blocks,
// and gives each to take in the order of the ids; false when the file would not open.
bool ReadCustomersOf(const std::vector<uint16_t>& ids, const std::function<void(const CCustomer&)>& take);

// Every listed customer's mailing-list number, each rewritten in its own open; false when the
// text is not a whole number 0-255 (nothing changes).
bool SetMailingNumber(const std::vector<uint16_t>& ids, const std::string& text);
// Sets, clears or (toggle) flips the marked bit of each customer, each rewritten in its own open.
enum class CMarkChange { Set, Clear, Toggle };
void MarkCustomers(const std::vector<uint16_t>& ids, CMarkChange change);
// The ids of the index's slots in order (0 for a free slot).
std::vector<uint16_t> IndexedCustomers();
// The customers whose index entry is marked, in index order.
std::vector<uint16_t> MarkedCustomers();

// The export lines of the listed customers that can be read.
std::string ListBuilderExport(const std::vector<uint16_t>& ids);
