#pragma once
// The sales navigation list beside the sale lines, and the register's next sale.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CSale;
class CTouch;

constexpr int kSalesListColumns = 8;
constexpr int kSalesListRows = 50;
constexpr int kSalesListScan = 400;
constexpr int kNewSaleScan = 100;

// One row of the list: number, paid, total, name text, date, cashier and staff, register and
// whether the sale is open.
struct CSalesListRow {
    int32_t Invoice = -1;
    std::array<std::string, kSalesListColumns> Columns;
};

// Whether the sale passes the list's filters of LocalSet; a waiting sale always does.
bool SalesListPasses(const CSale& sale);
// The name text of a row from the sale's table, customer, name tag and waiting flag.
std::string SalesListName(const CSale& sale);
CSalesListRow SalesListRow(const CSale& sale);
// The newest sales that pass the filters, newest first, read from the headers alone. False
// when "Invoices" could not be opened (the list is then left as it was).
bool ReadSalesListRows(std::vector<CSalesListRow>& rows);

// Among the newest invoices, the numbers of the open ones that may become the next sale: no
// total, table, staff member, customer, payments, waiting flag or name tag. Newest first.
std::vector<int32_t> ReusableSaleCandidates();
// Makes the next sale current: a reused empty sale this register's lock gives it, else a new
// invoice. Returns the current sale's number, -1 when no sale could be made; an open current sale
// that cannot be stored stays current (after the message).
int32_t MakeNextSale();
// The store's two pole texts on the customer display.
void ShowPoleLines();
// Loads invoice n from a click on the list or a search: refused (false, chord) when another
// register has it open.
bool OpenSaleFromRegister(int32_t n);
