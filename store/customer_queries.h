#pragma once
// The read side of the customer store: finds on the in-memory index, the rows of the customer
// lists, the address texts of receipts and reports, and the balance sum.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/customers.h"

class CListCtrl;
class CComboBox;

constexpr size_t kCustomerListRowLimit = 1000;
constexpr size_t kCustomerSearchRowLimit = 300;
constexpr size_t kCustomerComboLimit = 999;

// Finds on the index as it stands (the caller has refreshed); the first match in position
// order wins. No match: false, with slot = count.
bool FindCustomerSlotById(uint16_t id, uint16_t& slot);
bool FindCustomerSlotByName(const std::string& name, uint16_t& slot);
// Blanks around the text and every blank, - / . ( ) in it are dropped before the comparison.
bool FindCustomerByPhone(const std::string& phone, uint16_t& slot);
// False at once for an empty name, leaving id as it was.
bool CustomerIdByName(const std::string& name, uint16_t& id);

// One row of a customer list: the row text and three further columns.
struct CCustomerListRow {
    std::string Text;
    std::string Column1;
    std::string Column2;
    std::string Column3;
};

// The rows the list fillers show, each within its limit, in position order (each refreshes).
// Price-level key 0 gives every customer, else those of price level key - 1.
std::vector<CCustomerListRow> CustomerListRows(uint8_t priceLevelKey);
std::vector<CCustomerListRow> CustomerListRowsByGroup(uint16_t mailingList);
// Customers whose joined keys contain the upper-cased text; an empty text matches all.
bool CustomerSearchMatches(const CCustomerIndexEntry& entry, std::string_view upperText);
std::vector<CCustomerListRow> SearchCustomerRows(const std::string& text);
// A customer with a balance beyond 0.001 either way, as the records hold them, in position
// order, at most the list's row limit. customers/customer_lists.h makes the list's rows of them.
struct CCustomerBalance {
    std::string Name;
    float Balance;
    std::string Company;
    uint16_t Id;
};
std::vector<CCustomerBalance> CustomersWithBalance();
std::vector<std::string> CustomerComboNames();
// The customers whose stored record match takes, read from the records in one open (other
// writers denied) in large blocks from position 0 up to the index count, with no row limit:
// Name, Phone and the marked Company as stored, and the id. False when the file would not open.
[[nodiscard]] bool CustomerRecordRows(const std::function<bool(const CCustomer&)>& match,
                                      std::vector<CCustomerListRow>& rows);

// The fillers: each empties its control, then adds the rows above.
void FillCustomerRows(CListCtrl& list, const std::vector<CCustomerListRow>& rows);
void FillCustomerList(CListCtrl& list, uint8_t priceLevelKey);
void FillCustomerListByGroup(CListCtrl& list, uint16_t mailingList);
int SearchCustomerList(CListCtrl& list, const std::string& text);
void FillCustomerCombo(CComboBox& combo);

// Texts of one customer by number; empty for 0, an unknown number or an unreadable file.
std::string CustomerNameById(uint16_t id);
std::string CustomerInfoLine(uint16_t id);
std::string CustomerPostalLine(uint16_t id);
std::string CustomerAddressBlock(uint16_t id);
std::string CustomerTwoLines(uint16_t id);
// CustomerInfoLine of every customer, in index order, from one refresh and one read of the
// records in blocks. A record that another register's delete moved meanwhile is left out.
struct CCustomerInfoLine {
    uint16_t Id;
    std::string Line;
};
std::vector<CCustomerInfoLine> AllCustomerInfoLines();

// Sum of the balances of the first count records, in float arithmetic; no refresh.
float SumCustomerBalances();

// Texts of the entry at a position; empty for a position beyond the count.
std::string CustomerMarkTextAt(uint16_t slot);
std::string CustomerListLabelAt(uint16_t slot);
