#pragma once
// The stock side of the products outside a sale: receiving with a new cost and taking out,
// both keeping the average cost, opening units of a case's linked bulk product, the "Update"
// stock file, the "Matrix" file and the small questions the windows ask of the products.
// Receive, TakeFromStock and PriceOfLevel are CProduct methods (store/products.h).
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "store/products.h"

constexpr const char* kProductNotFoundText = "AdjProd Error: Product not found";
constexpr const char* kMatrixFullText = "The matrix file is full.\n\nNo more matrices can be made.";

class CProgress;

// What an applied "Update" file came to, and what to tell the shop about it (once).
struct CUpdateOutcome {
    int Applied = 0;   // lines received into stock
    int Waiting = 0;   // lines kept in the "Update" file for the next start
    int LeftOut = 0;   // lines that can never apply, unknown items among them (reported, not kept)
    std::string Message;
};

// The store's own words for price and cost (terms 26 and 88), which an "Update" file's header
// row may use in place of "Price" and "Cost" to give those columns in the other order.
struct CUpdateHeaderWords {
    std::string Price;
    std::string Cost;
};

// Claims the "Update" file (renames it, so no other register or later start applies it again),
// receives every line into stock and deletes it. A line that the product files could not take
// waits in a new "Update" file for the next start; a line whose item number is not in the store
// is left out. The lines go into stock a batch at a time, each batch one stock change with the
// claimed file's progress beside it, so that a run that stops is finished by the next run from
// where it stopped, every line received once. True when a file was there and read; the message,
// which names the items left out once, then goes to outcome, or is shown here without one.
// progress, when given, is the window stepped through the lines.
[[nodiscard]] bool ApplyUpdateFile(CUpdateOutcome* outcome = nullptr, CProgress* progress = nullptr,
                                   const CUpdateHeaderWords& words = {});

// Renames the file to a name of this application's own before anything is applied; only one
// register wins the rename, and a file that cannot be deleted afterwards is never applied twice.
// claimed gets the new name.
bool ClaimFile(const std::string& path, std::string& claimed);

// One product line of a stock file (the "Update" file, a transfer file).
struct CStockFileLine {
    std::string ItemNumber;
    std::string Description;
    float Quantity = 0;
    float Price = 0;
    float Cost = 0;
};
struct CStockFileRead {
    std::vector<CStockFileLine> Lines;
    std::vector<std::string> Bad;  // "Line n: why", in file order
};
// Reads a stock file as the "Update" file is read: the header row is no product but says, by
// its words, which of the fourth and fifth fields holds the price and which the cost; every
// field is checked and a line that fails is left out with the reason. With wholeLinesOnly,
// text after the last line feed is no line.
CStockFileRead ReadStockFile(const std::string& bytes, const CUpdateHeaderWords& words, bool wholeLinesOnly);
// A number field of a stock file (point form, or the locale's number text); empty reads as 0.
// False for text that is no number or lies out of range.
[[nodiscard]] bool ReadStockNumber(const std::string& text, float& value);

// Stock figures of a product when q units leave (a negative q puts units back). The average
// cost stays as it is when units leave; units put back join it at the product's cost. Every
// path that moves stock out or back goes through this one rule.
struct CStockFigures {
    float Stock = 0;
    float AvgCost = 0;
    float Cost = 0;
};
void TakeFromStockFigures(CStockFigures& product, float q);

// Takes quantity out of the stock of the product with that item number (ignoring case); a
// negative quantity adds. False, after the message, when there is no such product.
[[nodiscard]] bool AdjustProductStock(const std::string& itemNumber, float quantity);
// The same inside product files the caller holds (and may have staged), without a message:
// NotFound when no product has the item number, Failed when a record could not be read or
// written.
enum class CStockTaken { Taken, NotFound, Failed };
CStockTaken TakeOutOfStock(CProductChange& change, const std::string& itemNumber, float quantity);

// From the summaries as they stand: whether a product uses the category (and, with department
// buttons shown, the department), or the supplier as its supplier 1.
bool IsCategoryUsed(uint8_t category, uint8_t department);
// The same for every category at once, in one pass over the summaries.
std::bitset<256> UsedCategories(uint8_t department);
// Any of a product's four suppliers; a products file that cannot be read counts as in use.
bool IsVendorUsed(uint8_t vendor);

#pragma pack(push, 1)
struct CMatrixFileHeader {
    uint16_t Count;       // 0
    uint16_t NextNumber;  // 2: 1 in a new file
};
#pragma pack(pop)
static_assert(sizeof(CMatrixFileHeader) == 4);

// Appends a matrix record, giving the template the next matrix number (in its product number).
[[nodiscard]] bool AddMatrixRecord(CProduct& templ);

// The printer numbers set in a product's printer bits: 0x05 gives "1,3".
std::string PrinterList(uint8_t bits);

// The products to reorder (inventory priority, stock below the order point), in index order,
// at most the list's 30; products/low_stock.h makes the list of them.
struct CLowStock {
    std::string ItemNumber, Description;
    float Stock, Price;
};
constexpr int kLowStockListLimit = 30;
std::vector<CLowStock> LowStockProducts();
// The out-of-stock list's products: those with stock below 1 (read from "Products" in one
// pass), or those whose item number holds text anywhere (case counts; "" holds every one),
// in index order, skipping products whose summary flags have 0x01, 0x04 or 0x80. At most 300;
// full tells there were more.
constexpr int kStockListLimit = 300;
std::vector<CLowStock> OutOfStockProducts(bool& full);
std::vector<CLowStock> ProductsWithItemText(const std::string& text, bool& full);
