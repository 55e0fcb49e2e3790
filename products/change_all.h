#pragma once
// The bulk change of the listed products and the other commands that change every listed
// product: the change operations, the texts of the cells they rewrite, and the walk that reads,
// changes and writes the products of the list's item numbers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "products/product_list.h"
#include "store/products.h"

// The change operations of the request's ChangeOperation.
enum : int32_t {
    kChangeFillSupplier = 1,
    kChangeFillPrice = 2,
    kChangeFillCost = 3,
    kChangeFillStock = 4,
    kChangeFillSalePercent = 5,
    kChangeAddStock = 6,
    kChangeAddCost = 7,
    kChangeAddPrice = 8,
    kChangeRaiseCost = 9,
    kChangeRaisePrice = 10,
    kChangePriceFromCostPercent = 11,
    kChangePriceFromMarkup = 12,
    kChangeNone = 13,
    kChangeTax = 14,
    kChangeFillCategory = 15,
    kChangeFillDepartment = 16,
    kChangeFillShipCost = 17,
    kChangeRaiseShipCost = 18,
    kChangeAddShipCost = 19,
    kChangeFillOrderPoint = 20,
    kChangeHidden = 21,
    kChangeFillCommission = 22,
    kChangePrinters = 23,
};

// List columns 3-8 show Price 1-6.
constexpr int kFirstPriceColumn = 3, kLastPriceColumn = 8;

constexpr const char* kChangeAllNoNumber = "Change All does not hold a number.";

// The number in "Change All": the whole text a plain decimal ("." as the point, blanks around
// it allowed) within a float's range; false for anything else, so that a typing slip never
// fills every listed product with 0 or with its leading digits.
bool ReadChangeAllNumber(const std::string& text, float& value);

// Applies the request to the product and returns the column whose cell shows the changed field,
// -1 for an operation that changes nothing. priceColumn (3-8) names the price of the price
// operations; another column changes no price.
int ApplyListChange(const CProductFilter& request, int priceColumn, CProduct& product);
// The text of that column's cell after the change.
std::string ChangedCellText(const CProductFilter& request, int column, const CProduct& product);

// Reads, changes and writes the product of each listed item number, found inside an exclusive
// open of the product files (a block of rows per open, so the other registers get their turn),
// the exact item number first, else one that differs in case only. A product listed twice is
// changed once; its later rows are told of it as well. Rows that find no product ("!!! More...",
// a product deleted meanwhile) are passed by. progress(row) comes before each row;
// changed(row, product) after each written product. Returns the messages to show ("" none).
std::string ChangeListedProducts(const std::vector<std::string>& itemNumbers,
                                 const std::function<void(CProduct&)>& change,
                                 const std::function<void(int row, const CProduct&)>& changed,
                                 const std::function<void(int row)>& progress = {});

// The same walk reading only: take(row, product) for each row that finds its product, a product
// listed twice given again from the first read.
std::string ReadListedProducts(const std::vector<std::string>& itemNumbers,
                               const std::function<void(int row, const CProduct&)>& take);

// The update flag of the products of the item numbers set or cleared.
std::string SetUpdateFlags(const std::vector<std::string>& itemNumbers, bool set);
// Avg Cost = Cost for the products of the item numbers; progress as above.
std::string SetAvgCostToCost(const std::vector<std::string>& itemNumbers,
                             const std::function<void(int row)>& progress = {});

// The stock list sheet's row: the description padded with 41 blanks and cut to the characters
// per line less 9, a blank, and the stock cell right-aligned in 8.
std::string StockListLine(const std::string& description, const std::string& stock, int charsPerLine);
