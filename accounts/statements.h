#pragma once
// The receivables texts of the customers: the payment list of a customer, the statement as a
// report, as HTML and for a list of customers, the balance from the invoices and payments, and
// the sales that still carry a balance. Each reads "Invoices" and "Payments" once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "reportview/report_frame.h"

class CProgress;
struct CPaymentRecord;

constexpr int kCustomerPaymentsSlot = 40;
constexpr int kStatementSlot = 25;
constexpr int kSalesBalanceSlot = 24;
constexpr const char* kNoCustomerFound = "No customer found.";

// The report texts, built without a window. The statement leaves out the paid invoices dated
// before cutoff (an invalid cutoff leaves out none).
CReportFields CustomerPaymentsReport(uint16_t customer);
CReportFields CustomerStatement(uint16_t customer, CDateTime cutoff);
CReportFields CustomerStatements(const std::vector<uint16_t>& customers);
// False when memory for the entries could not be had.
bool SalesWithBalanceReport(CReportFields& report);
// The balance of each customer, in the order given. A progress the caller started over the
// customers is moved along as the invoices are read and ends at their number.
std::vector<float> CustomerBalances(const std::vector<uint16_t>& customers, CProgress* progress = nullptr);
// A payment's Comment as reports show it: a gift card's number spends the card, so only its last
// four characters show, after "#####".
std::string ShownPaymentNumber(const CPaymentRecord& payment);
// The first day of this month at 00:00:00: paid invoices before it leave the statement.
CDateTime StatementCutoff(CDateTime now);

// The commands. A customer of 0 is asked for first.
void ReportCustomerPayments(uint16_t customer);
void StatementText(uint16_t customer);
// The body of a reminder e-mail; empty for 0 or an unknown customer.
std::string StatementHtml(uint16_t customer);
void StatementPrint(const std::vector<uint16_t>& customers);
float RecalcCustomerBalance(uint16_t customer);
void BalanceReport();
