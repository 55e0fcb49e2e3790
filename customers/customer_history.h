#pragma once
// What the customer history shows and does, apart from its window: the customer's sales, the
// rows of one sale, the customer's figures, and the sales copied, started or opened from it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"

class CCustomer;
class CSale;

struct CCustomerSaleRow {
    int32_t Invoice = 0;
    CDateTime Date;
};
// Every invoice of the customer (0: the sales without one), in file order, from the headers
// alone through one open of "Invoices" that keeps writers out. False, rows untouched, when the
// file cannot be opened.
bool ReadCustomerSales(uint16_t customer, std::vector<CCustomerSaleRow>& rows);

// A row of the lines list: item number, quantity, description, price, discount, extended.
using CSaleLineRow = std::array<std::string, 6>;
// The title row, the item rows, the summary rows and the payment rows of the sale.
std::vector<CSaleLineRow> SaleLineRows(const CSale& sale);

// The caption and the four figures of the window for the customer (0: none; the figures are
// then left as they are).
struct CHistoryTexts {
    std::string Caption;
    bool HasCustomer = false;
    std::array<std::string, 4> Figures;
};
CHistoryTexts HistoryTexts(uint16_t customer);

// Whether n is the number of a stored invoice, the count read afresh.
bool IsStoredInvoice(int32_t n);
// The current sale, when open, is saved; invoice n becomes the current sale. False when n is no
// stored invoice or cannot be read.
bool OpenHistorySale(int32_t n);
// A copy of stored invoice n as a new open, unpaid invoice with no payments, made the current
// sale; the current sale, when open, is saved first. The new number, or -1 with nothing changed.
int32_t CopySaleAsNew(int32_t n);
// A new empty invoice for the current sale's customer, made the current sale. The new number,
// or -1 with nothing changed.
int32_t NewSaleForCustomer();

// The items of stored invoice n into the current sale or, as the cashier chooses, a new one:
// "Add Sale" while a sale is open, otherwise a Yes/No for a new sale. True when they went into
// a sale (the caller closes then).
bool AddPastSaleItems(int32_t n);
// One product by its item number into the current sale or a new one, asked the same way.
enum class CPastItemAdded { None, ToCurrentSale, ToNewSale };
CPastItemAdded AddPastItem(const std::string& itemNumber);

// The rows of the customer editor's History page and of the phone orders: the customer's recent
// invoices, newest first, each a sale row (term 52 | number) with its shown lines (description |
// item# | stock), a row of "=" between two sales. shown, when given, gets for each of the three
// recent invoices its number when it was listed, else -1.
using CRecentSaleRow = std::array<std::string, 3>;
std::vector<CRecentSaleRow> RecentSaleRows(const CCustomer& customer, std::array<int32_t, 3>* shown = nullptr);
// A click on such a row (its first two texts): a sale row offers the whole sale, an item row its
// product, to the current sale or a new one; a separator and a row without an item number (a
// caller's name, "Add New Customer") do nothing. True when the window closes: the sale's items
// went into a sale, or the item into a new one.
bool UseRecentSaleRow(const std::string& first, const std::string& second);
