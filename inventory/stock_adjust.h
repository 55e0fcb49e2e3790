#pragma once
// The scan list of the "Inventory Adjust" window without the window: its rows as the list
// shows them, and the functions applied to the whole list. Stock moves only through the one
// stock rule of the store (AdjustProductStock, CProduct::TakeFromStock).
#include <string>
#include <vector>

#include "store/stock.h"

struct CProduct;

// One row: item number, description, the quantity of the row (added, counted or lost), the
// stock when the row was added, and the cost and price (hidden columns).
struct CAdjustRow {
    std::string ItemNumber;
    std::string Description;
    std::string Change;
    std::string Stock;
    std::string Cost;
    std::string Price;
};
constexpr int kAdjustColumns = 6;

// Quantities of the list: the locale's number text with two decimals, read back in that locale.
std::string AdjustQtyText(double quantity);
float AdjustQtyValue(const std::string& text);

// A new row for the product with quantity q; its cost is the average cost, or the cost while
// no average is kept.
CAdjustRow AdjustRowOf(const CProduct& product, float q);

// Adds each row's quantity to its product's stock, all rows as one stock change.
void AddStockFromRows(const std::vector<CAdjustRow>& rows);

// The change report of a stock correction.
struct CStockCorrection {
    std::string Title;
    std::string Header;
    std::string Body;
};
// Sets each product to the count in its row: a surplus goes into stock at once and the row's
// quantity becomes "0.00"; a loss stays in the row for the shortage file; a product no longer
// stored gets a "not found" line and an empty quantity.
CStockCorrection CorrectStockToCounts(std::vector<CAdjustRow>& rows);

// What taking a list out into a file came to.
struct CTakeOutcome {
    bool Done = false;         // the file holds exactly the rows whose stock was taken
    bool StockMoved = false;   // the file was written and the rows' stock taken
    int Taken = 0;
    std::string Failure;       // to show: the file could not be made or written (it is named)
};
enum class CTakeFile { Transfer, Shortage };
// Takes each row's quantity out of stock into a new file at path: the transfer file (header
// row, every row) or a shortage file (rows whose quantity is not within 0.001 of 0). The stock
// and the file are one stock change (store/stock_journal.h): when the file cannot be made,
// nothing changes, and a stop leaves neither or both. A row whose product is gone is told
// (AdjustProductStock's message) and left out of the file. A shortage file never takes the place
// of a file there (another register's list of the same second): it gets the next "New Shortage".
CTakeOutcome TakeIntoFile(const std::string& path, const std::vector<CAdjustRow>& rows, CTakeFile kind);
// The losses of a correction leave stock all the same when no shortage file is written, all
// rows as one stock change.
void TakeLossesOut(const std::vector<CAdjustRow>& rows);

// The transfer file's header row and a row's line of each file.
std::string TransferHeader();
std::string TransferLine(const CAdjustRow& row);
std::string ShortageLine(const CAdjustRow& row);

// The rows of a transfer file (or a product export) read back: strictly, the price and cost
// columns chosen by the header row; a last line without a line feed is no row. Bad lines are
// left out and told once in badLines (empty when there were none).
std::vector<CAdjustRow> ReadAdjustFile(const std::string& bytes, std::string& badLines);

// The printout of the list: the last row first.
std::string AdjustPrintBody(const std::vector<CAdjustRow>& rows);
