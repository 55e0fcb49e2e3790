#pragma once
// The chart of accounts: a period's finished sales, weighted by the part of each that is paid,
// beside the stock value, the gift cards outstanding and the accounts' current balances.
#include "platform/datetime.h"
#include "reportview/report_frame.h"

constexpr int kChartOfAccountsLayout = 20;
// Said when "Invoices" is there but cannot be read.
constexpr const char* kChartSalesUnreadable = "The sales could not be read.";

// The report of from..to (both included) as its window gets it. False, with nothing built,
// when "Invoices" exists but cannot be opened or the work tables cannot be had (both said).
bool BuildChartOfAccounts(CDateTime from, CDateTime to, CReportFields& report);
