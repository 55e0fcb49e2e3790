#pragma once
// The sales reports the back office asks for: each asks for its own choices (dates, customer,
// cashier, staff member, supplier, category, columns) and shows its report; Cancel in a
// prompt ends it. The builders give the report texts for the e-mailed reports.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/datepicker.h"
#include "platform/datetime.h"
#include "platform/wnd.h"

// Period kinds of ShowSalesPeriod.
constexpr int kPeriodDay = 0;
constexpr int kPeriodWeek = 1;   // 7-day blocks counted from 1 January
constexpr int kPeriodMonth = 2;
constexpr int kPeriodQuarter = 3;
constexpr int kPeriodYear = 4;

// The sales of the period of the given kind that holds date, in the sales totals window.
void ShowSalesPeriod(CDateTime date, int kind, const std::string& title);
void ShowSalesRange(CDateTime start, CDateTime end, const std::string& startText, const std::string& endText);
// Cashier 0 (staff 0) first asks for the person and the dates in the report's own prompt.
void CashierReport(uint8_t cashier, CDateTime start, CDateTime end);
void ReportSalesByPayType(uint8_t staff, CDateTime start, CDateTime end);

void ReportSalesDetail();
void ReportTaxes();
void ReportCashierSales();
void ReportCashierByProduct();
void ReportCashierByCategory();
void ReportCashierBySupplier();
void ReportStaffSalesDetail();
void ReportStaffSales();
void ReportStaffByProduct();
void ReportStaffByCategory();
void ReportStaffBySupplier();
void ReportCustomerSummary();
void ReportCustomerDetail();
void ReportCustomerProductDetail();
void ReportCustomerByProduct();
void ReportCustomerByCategory();
void ReportCustomerBySupplier();
void ReportCustomersPerHour();
void ReportSupplierSales();
void ReportSupplierByProduct();
void ReportCategorySales();
void ReportCategoryByProduct();
void ReportProductSummary();
// The servers' pay-out report the register's function 51 runs.
void ReportServerPayout();
void ReportProductDetail();
void ReportSerialNumbers();
void ReportReturnedItems();
// The customers who bought most in a period, and the sales summary of a period.
void ReportTopCustomers();
void ReportSalesSummary();

// The sold-items detail and the product sales summary of a period (allProducts 0: only the
// products sold): each appends its header row and body and sets the title. The detail lists
// the columns last chosen in "Report Fields"; when "Invoices" cannot be opened it leaves the
// texts as they were, and so does the summary when memory runs out (it says so).
void BuildProductDetail(CDateTime start, CDateTime end, std::string& header, std::string& body,
                        std::string& title);
void BuildProductSummary(CDateTime start, CDateTime end, int allProducts, std::string& header,
                         std::string& body, std::string& title);
// Sales per day: the text and its HTML table.
void BuildDailySales(CDateTime start, CDateTime end, std::string& text, std::string& html);

// The sales totals window, headed heading, for sums worked out by the caller: the count, the
// taxed and untaxed subtotals, taxes 1-3, handling, total, gross profit and the cost, from which
// it shows the averages and the gross margin.
struct CSalesTotalsFigures {
    int32_t Count = 0;
    double SubtotalTaxed = 0, SubtotalUntaxed = 0, Tax1 = 0, Tax2 = 0, Tax3 = 0, Handling = 0, Total = 0, Gross = 0,
           Cost = 0;
};
void ShowSalesTotals(const CSalesTotalsFigures& figures, const std::string& heading);
