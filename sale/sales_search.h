#pragma once
// The sale search of Sales Control and the sale finders: the criteria built from the window's
// texts, the one sale test, and the scans over "Invoices" that give the rows of a list.
//
// The criteria are the product search's record (CProductFilter); the sale search keeps in it:
//   Department, Supplier, Category   list ids       DepartmentEnable, SupplierEnable, CategoryEnable
//   SaleByte1                         staff id       SaleFlags[4] its test on
//   SaleBytes2[0]                     pay type       SaleFlags[2] its test on
//   SaleBytes2[1]                     cashier id     SaleFlags[3] its test on
//   SaleFlags[0], SaleFlags[1]        only unpaid, only paid
//   SaleFlag                          record-number test on, the number in SaleSearchId
//   LocationEnable                    last 2000 only
//   LowQtyEnable, SaleValue4          low-margin test on, its threshold in percent
//   SaleValue1                        sale type (price level) to match, -1 any
//   ItemNumber, Description, SaleText the item-number, description and address texts, upper case
//   SaleTexts[0], SaleTexts[1]        the cashier and staff names, upper case
//   FromDate, ToDate                  start at 00:00:00, end at 23:59:59
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/datetime.h"
#include "products/product_list.h"
#include "sale/sale.h"

constexpr int kSalesListColumns = 9;
constexpr int kSalesListRows = 2000;  // a list holds at most this many sales
constexpr int32_t kSalesScanLast = 2000;
constexpr const char* kNotPaidText = "* not paid *";

// The texts and choices of the Sales Control search fields, as typed or chosen.
struct CSaleSearchFields {
    std::string Address, Description, ItemNumber, Cashier, Staff, PayType;
    std::string Category, Supplier, Department, Margin, Record;
    int32_t SaleType = -1;  // the "Type" row, -1 when none
    CDateTime Start, End;
    bool OpenOnly = false, ClosedOnly = false, LastTwoThousandOnly = true;
};

// Clears the criteria and fills them from the fields; a name that its list or table does not
// hold leaves its test off.
void BuildSaleCriteria(const CSaleSearchFields& fields, CProductFilter& criteria);
// True when a test of the criteria needs the sale's lines, not only its header.
bool CriteriaNeedLines(const CProductFilter& criteria);

// The sale test, with the one-line address of each customer looked up once per test object.
class CSaleTest {
public:
    bool DatesOn = false;
    bool Match(const CSale& sale, const CProductFilter& criteria);
    const std::string& AddressLine(uint16_t customer);
    // Whether the customer's upper-cased line holds the text, worked out once per customer for
    // each text.
    bool AddressMatches(uint16_t customer, const char* text);
    // The same in two steps, for a scan that tests one text over many sales.
    void PrepareAddressText(const char* text);
    // Reads every customer's line afresh, in one pass over the records, for a scan that will
    // look up many of them.
    void ReadAllAddresses();
    bool PreparedAddressMatches(uint16_t customer);

private:
    struct CAddress {
        std::string Line, Upper;
    };
    const CAddress& Address(uint16_t customer);
    static constexpr int8_t kNotTested = -1;
    std::unordered_map<uint16_t, CAddress> AddressLines;
    std::string MatchedText;
    std::vector<int8_t> Matched = std::vector<int8_t>(65536, kNotTested);
};

bool LinesContainDescription(const CSale& sale, const char* text);
bool LinesContainItemNumber(const CSale& sale, const char* text);
bool HasLowMarginLine(const CSale& sale, float threshold);

using CSalesListRow = std::array<std::string, kSalesListColumns>;
// A row of the list; searchRow: column 5 names the pay type of each used payment slot (or
// "* not paid *"), else the sale's own pay type.
CSalesListRow SaleRowCells(const CSale& sale, bool searchRow, CSaleTest& test);

// What a scan did: whether "Invoices" opened, the rows given, whether the list filled up.
struct CSaleScan {
    bool Opened = false;
    int Rows = 0;
    bool Full = false;
};

// The search: invoices newest first (the last 2000 only when the criteria say so), header only
// unless a line test needs the lines; add gets each matching sale until the list is full.
CSaleScan SearchSales(const CProductFilter& criteria, CSaleTest& test, const std::function<void(const CSale&)>& add);
// The initial list: of the last 2000 invoices the finished ones dated later than 01:01:01 today,
// oldest first (the window inserts each at the top).
CSaleScan ScanTodaysSales(const std::function<void(const CSale&)>& add);

// The printout of a list: its title for the day, then a header row and a line of columns 0 to 7
// per row, tab-separated.
std::string SalesListTitle(const CDateTime& today);
std::string SalesListReport(const std::vector<CSalesListRow>& rows);
// The invoice number of a row's first column; -1 for the "!!! List is full" row, which names no
// sale.
int32_t ListedInvoice(const std::string& text);
// A column width as the one byte the settings keep: wider than 255 is kept as 255.
uint8_t StoredColumnWidth(int width);

// The sums of Sales Total over the listed sales, in doubles.
struct CSalesTotals {
    int32_t Count = 0;
    double Subtotal = 0, Untaxed = 0, Tax1 = 0, Tax2 = 0, Tax3 = 0, Handling = 0, Total = 0, Cost = 0, Gross = 0;
};
// Reads each listed invoice's header once by its number (-1 entries, such as the full row, are
// passed over) from one open of "Invoices"; all zero when it cannot be opened.
CSalesTotals SumListedSales(const std::vector<int32_t>& invoices);

// The sale finders' scans. Find Open Sales: of the last 2000 invoices the open ones that pass
// the test (dates on) and are not excluded, oldest first (the window inserts each at the top).
CSaleScan ScanOpenSales(const CProductFilter& criteria, CSaleTest& test, const std::vector<int32_t>& excluded,
                        const std::function<void(const CSale&)>& add);

// Select Sale: the local list options (bits of LocalSet.ListFlags) and who is on this register.
constexpr uint8_t kListTodayOnly = 0x01, kListStaffOnly = 0x02, kListCashierOnly = 0x10;
constexpr int32_t kMiniSaleScan = 500, kMiniSaleRows = 200;
struct CMiniListOptions {
    uint8_t Flags = 0;
    uint8_t Staff = 0, Cashier = 0;
    CDateTime Today;  // today at 00:00:00
};
// Newest first, at most 500 invoices read and 200 given; never a waiting ticket.
CSaleScan ScanMiniSales(const CMiniListOptions& options, const std::function<void(const CSale&)>& add);

// Find Item in Sale: newest first over the last 2000 invoices, with their lines; add gets the
// sale and each slot that sells the product.
CSaleScan ScanSalesWithItem(uint16_t product, const std::function<void(const CSale&, int slot)>& add);

constexpr int kOpenSalesColumns = 8, kMiniSaleColumns = 6, kItemSaleColumns = 4;
using COpenSaleRow = std::array<std::string, kOpenSalesColumns>;
using CMiniSaleRow = std::array<std::string, kMiniSaleColumns>;
using CItemSaleRow = std::array<std::string, kItemSaleColumns>;
COpenSaleRow OpenSaleRowCells(const CSale& sale, CSaleTest& test);
// now: the moment the "Time" column counts from; it shows the minutes part of the time since
// the sale was stamped.
CMiniSaleRow MiniSaleRowCells(const CSale& sale, const CDateTime& now);
CItemSaleRow ItemSaleRowCells(const CSale& sale, int slot);
