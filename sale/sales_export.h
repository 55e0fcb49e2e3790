#pragma once
// The sales text exports: tab-separated, a header row, then a line per sold line
// ("SoldProducts.txt") or per sale ("SalesSummary.txt"). Only finished sales are exported.
// With newOnly set the date range is not used: every finished sale not yet exported in that
// format is, and its bit of ExportFlags is set, so the next run leaves it out.
//
//   sold products  Invoice Date Item# Description Qty Price Amount Cost Customer
//   sales summary  Invoice Date Customer Cashier Staff Subtotal Untaxed Tax1 Tax2 Tax3 Handling
//                  Total Cost PayType
// Dates are "YYYY-MM-DD HH:MM"; numbers are in the C locale.
#include <cstdint>
#include <string>

#include "platform/datetime.h"

constexpr uint8_t kExportedSalesIif = 0x01;
constexpr uint8_t kExportedSalesSummary = 0x02;
constexpr uint8_t kExportedProductsSold = 0x04;
constexpr const char* kExportFileError = "File Error\n\nCould not open file.";

// False, after "File Error\n\nCould not open file.", when the file cannot be created; false
// without a message when "Invoices" cannot be read or the file not written.
bool ExportProductsSold(const std::string& path, const CDateTime& start, const CDateTime& end, bool newOnly);
bool ExportSalesSummary(const std::string& path, const CDateTime& start, const CDateTime& end, bool newOnly);

// The accounting interchange file (IIF) of the same sales: its header rows, then per sale a
// cash sale transaction, the total to the deposit account and split lines of the income
// (total less taxes) and the taxes, each with the class; the category is the income line's memo.
struct CIifAccountNames {
    std::string DepositAccount, IncomeAccount, TaxAccount, ClassName, CategoryName;
};
bool ExportSalesIifWith(const std::string& path, const CDateTime& start, const CDateTime& end, bool newOnly,
                        const CIifAccountNames& names);

