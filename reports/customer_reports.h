#pragma once
// The customer reports: one customer's sales, sold lines and purchases by product, category and
// supplier, the sales of every customer, the best customers and the customers served per hour.
// The Report... entries (reports/reports.h) ask for their choices and show the fields these
// build; a builder that returns false has said why (or the invoices could not be read) and
// nothing is shown.
#include <cstdint>
#include <string>

#include "platform/datetime.h"
#include "reportview/report_frame.h"

struct CChartTable;

// The customer a prompt names: the one it picked (pickedId) while its box still holds that
// customer's name, else the first customer of the index whose name equals name, case aside.
// The index is brought up to date first. False when there is none.
bool FindReportCustomer(const std::string& name, uint16_t pickedId, uint16_t& customer);

// One row per finished sale of the customer, and the totals.
bool CustomerDetailFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                          CReportFields& fields);
// One row per sold line of the customer's finished sales, the sale's tax and total on its last.
bool CustomerProductDetailFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                                 CReportFields& fields);
// Customers served and sales in each of the 24 hours of the day, over every finished sale.
void CustomersPerHourFields(CDateTime from, CDateTime to, CReportFields& fields);

// What one customer bought, per product, or per category or supplier with the chart of their
// list amounts.
bool CustomerByProductFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                             CReportFields& fields);
bool CustomerByCategoryFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                              CChartTable& chart, CReportFields& fields);
bool CustomerBySupplierFields(CDateTime from, CDateTime to, const std::string& name, uint16_t pickedId,
                              CChartTable& chart, CReportFields& fields);

// A row for every customer of the index, and the totals; false when memory ran out.
bool CustomerSummaryFields(CDateTime from, CDateTime to, CReportFields& fields);
// The 20 customers of the largest subtotals and the remainder, with their chart.
bool TopCustomersFields(CDateTime from, CDateTime to, CChartTable& chart, CReportFields& fields);
