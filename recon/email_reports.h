#pragma once
// Tools > Email Reports: today's chosen reports to the report address, and their texts: the
// report file's name and the HTML forms of the report texts. Every text is HTML-escaped before
// its layout marks go in.
#include <cstdint>
#include <string>

#include "platform/datetime.h"

// Report choices of Head.EmailReportChoice.
constexpr uint8_t kEmailReconciliation = 0x01;
constexpr uint8_t kEmailStockStatus = 0x02;
constexpr uint8_t kEmailItemDetail = 0x04;
constexpr uint8_t kEmailItemSummary = 0x08;
constexpr uint8_t kEmailDailySales = 0x10;
constexpr uint8_t kEmailAsAttachment = 0x80;

// "S<store>-<date and time>.txt", with "-" for every "/" and ":" (and for any other character
// a file name cannot hold).
std::string ReportFileName(uint8_t storeNumber, CDateTime now);
// The reconciliation text (with its closing blank lines) as a two-column table of width 300.
std::string ReconciliationHtml(const std::string& text);
// The sold-items detail and the product sales summary as tables after a heading.
std::string ItemDetailHtml(const std::string& heading, const std::string& lines, const std::string& totals);
std::string ItemSummaryHtml(const std::string& heading, const std::string& lines, const std::string& totals);

// Today's chosen reports to the report address: from Tools > Email Reports (mayAsk), the
// scheduler and the sale finish. Only a command someone started asks for a password that
// this register cannot read back; the others give up with the chord.
void EmailReports(bool mayAsk = false);
