/*
 * Drops the tax report's drawer source by setting it to null.
 */
#include "reports/state.h"

#include "reports/taxes.h"

void ResetReportsState() { SetDrawerReportSource(nullptr); }
