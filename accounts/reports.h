#pragma once
// The chart of accounts report ("CHART OF ACCOUNTS").
void ReportChartOfAccounts();
