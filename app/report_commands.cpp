// The report menus' commands: each guards its report with the access check and the
// single-client guard, in its own order, then hands the work to the report's subsystem.
#include "app/report_commands.h"

#include <iterator>
#include <mutex>
#include <new>
#include <vector>

#include "accounts/reports.h"
#include "input/access.h"
#include "app/main_window.h"
#include "inventory/stock_reports.h"
#include "platform/format.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/pole.h"
#include "recon/email_reports.h"
#include "recon/recon.h"
#include "recon/run_recon.h"
#include "reports/group_sales.h"
#include "reports/reports.h"
#include "reportview/sales_range.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

// CheckSecurity is skipped for a row with this value. Being negative, it cannot equal a real
// right, because rights are numbered from 0.
constexpr int kNoRight = -1;
constexpr int kFormatDateAndTime = 1;
constexpr int kFormatLongDate = 2;

// Where the single-client guard runs: not at all, before the access check or after it.
enum class ClientGuard { None, First, After };

// One row of the command table: a menu id, the right it needs, where its single-client guard runs
// and the function that produces the report. Run is a plain function pointer, so a lambda in a row
// cannot capture anything. A command that needs arguments has to name them inside the lambda, as
// the sales period rows do with their own id.
struct CReportCommand {
    UINT Id;
    int Right;
    ClientGuard Guard;
    void (*Run)();
};

// Reads the clock when the command runs, so the period follows the day of the click and not the
// start of the program. An id that SalesPeriodFor does not know shows nothing.
void RunSalesPeriod(UINT command) {
    CSalesPeriod period;
    if (SalesPeriodFor(command, CDateTime::Now(), period)) ShowSalesPeriod(period.Date, period.Kind, period.Title);
}

// Any answer but OK ends the command with no report. The two dates go along twice, as values and
// as the long-date text made from them.
void RunSalesRange() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    ShowSalesRange(range.Start, range.End, FormatDateTime(range.Start, kFormatLongDate),
                   FormatDateTime(range.End, kFormatLongDate));
}

// RunReportCommand searches this table from the top and stops at the first match, so a second row
// with the same id would never run. The guard and right of each row decide what happens before its
// Run, so a new report needs only a row here and its id in the header.
const CReportCommand kCommands[] = {
    {ID_SALES_TODAY, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_TODAY); }},
    {ID_SALES_THIS_WEEK, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_THIS_WEEK); }},
    {ID_SALES_THIS_MONTH, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_THIS_MONTH); }},
    {ID_SALES_THIS_QUARTER, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_THIS_QUARTER); }},
    {ID_SALES_THIS_YEAR, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_THIS_YEAR); }},
    {ID_SALES_YESTERDAY, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_YESTERDAY); }},
    {ID_SALES_LAST_WEEK, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_LAST_WEEK); }},
    {ID_SALES_LAST_MONTH, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_LAST_MONTH); }},
    {ID_SALES_LAST_QUARTER, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_LAST_QUARTER); }},
    {ID_SALES_LAST_YEAR, kRightGeneralReport, ClientGuard::First, [] { RunSalesPeriod(ID_SALES_LAST_YEAR); }},
    {ID_SALES_RANGE, kRightGeneralReport, ClientGuard::First, RunSalesRange},
    {ID_SALES_DETAIL, kRightGeneralReport, ClientGuard::None, ReportSalesDetail},
    {ID_TAXES_PAYMENTS, kRightGeneralReport, ClientGuard::After, ReportTaxes},
    {ID_ACCOUNTS_REPORT, kRightGeneralReport, ClientGuard::None, ReportChartOfAccounts},
    {ID_CASHIER_SUMMARY, kRightGeneralReport, ClientGuard::After, ReportCashierSales},
    {ID_CASHIER_DETAIL, kRightGeneralReport, ClientGuard::None,
     [] { CashierReport(0, LocalSet.CashierLogInTime, LocalSet.CashierLogInTime); }},
    {ID_CASHIER_BY_PRODUCT, kRightGeneralReport, ClientGuard::After, ReportCashierByProduct},
    {ID_CASHIER_BY_CATEGORY, kRightGeneralReport, ClientGuard::After, ReportCashierByCategory},
    {ID_CASHIER_BY_SUPPLIER, kRightGeneralReport, ClientGuard::After, ReportCashierBySupplier},
    {ID_STAFF_DETAIL, kNoRight, ClientGuard::After, ReportStaffSalesDetail},
    {ID_STAFF_SUMMARY, kRightGeneralReport, ClientGuard::After, ReportStaffSales},
    {ID_STAFF_BY_PRODUCT, kRightGeneralReport, ClientGuard::After, ReportStaffByProduct},
    {ID_STAFF_BY_CATEGORY, kRightGeneralReport, ClientGuard::After, ReportStaffByCategory},
    {ID_STAFF_BY_SUPPLIER, kRightGeneralReport, ClientGuard::After, ReportStaffBySupplier},
    {ID_STAFF_BY_PAYTYPE, kRightGeneralReport, ClientGuard::After, [] {
         // One reading of the clock serves as both dates. Two separate calls could fall on either
         // side of midnight and give different days.
         const CDateTime now = CDateTime::Now();
         ReportSalesByPayType(0, now, now);
     }},
    {ID_CUSTOMER_SUMMARY, kRightGeneralReport, ClientGuard::After, ReportCustomerSummary},
    {ID_CUSTOMER_DETAIL, kRightGeneralReport, ClientGuard::After, ReportCustomerDetail},
    {ID_CUSTOMER_PRODUCT_DETAIL, kRightCustomerProductDetail, ClientGuard::After, ReportCustomerProductDetail},
    {ID_CUSTOMER_BY_PRODUCT, kRightGeneralReport, ClientGuard::After, ReportCustomerByProduct},
    {ID_CUSTOMER_BY_CATEGORY, kRightGeneralReport, ClientGuard::After, ReportCustomerByCategory},
    {ID_CUSTOMER_BY_SUPPLIER, kRightGeneralReport, ClientGuard::After, ReportCustomerBySupplier},
    {ID_CUSTOMERS_PER_HOUR, kRightGeneralReport, ClientGuard::After, ReportCustomersPerHour},
    {ID_SUPPLIER_SUMMARY, kRightGeneralReport, ClientGuard::After, ReportSupplierSales},
    {ID_SUPPLIER_BY_PRODUCT, kRightGeneralReport, ClientGuard::After, ReportSupplierByProduct},
    {ID_SUPPLIER_VALUATION, kNoRight, ClientGuard::After, ReportValuationBySupplier},
    {ID_CATEGORY_SUMMARY, kRightGeneralReport, ClientGuard::After, ReportCategorySales},
    {ID_CATEGORY_BY_PRODUCT, kRightGeneralReport, ClientGuard::After, ReportCategoryByProduct},
    {ID_PRODUCTS_SUMMARY, kRightGeneralReport, ClientGuard::After, ReportProductSummary},
    {ID_PRODUCTS_DETAIL, kNoRight, ClientGuard::After, ReportProductDetail},
    {ID_PRODUCTS_SERIAL, kRightGeneralReport, ClientGuard::After, ReportSerialNumbers},
    {ID_PRODUCTS_GROUP_SALES, kRightGeneralReport, ClientGuard::After, [] {
         // The window does the whole job itself, so the result of DoModal is not needed here.
         CReportCustom1 custom;
         custom.DoModal();
     }},
    {ID_PRODUCTS_RETURNED, kRightGeneralReport, ClientGuard::After, ReportReturnedItems},
    {ID_INVENTORY_VALUE, kRightGeneralReport, ClientGuard::After, ShowInventoryValue},
    {ID_INVENTORY_STOCK_STATUS, kNoRight, ClientGuard::After, ReportStockStatus},
    {ID_INVENTORY_SHORTAGE, kNoRight, ClientGuard::After, ReportShortage},
    {ID_INVENTORY_PRICE_LIST, kRightGeneralReport, ClientGuard::None, ReportPriceList},
    {ID_INVENTORY_BY_LOCATION, kRightGeneralReport, ClientGuard::None, ReportProductsByLocation},
};

// Counts from 1: both dates are built without a time, so their difference is a whole number of
// days. 1 January gives 0 + 1 = 1, and 1 March gives 59 + 1 = 60, or 61 in a leap year.
int DayOfYear(const CDateTime::Parts& parts) {
    const CDateTime first = CDateTime::FromParts(parts.Year, 1, 1);
    const CDateTime day = CDateTime::FromParts(parts.Year, parts.Month, parts.Day);
    return static_cast<int>(day.Value - first.Value) + 1;
}

std::string MonthTitle(const CDateTime::Parts& parts) {
    return StrFormatStrInt("Sales for %s of %i", LocaleMonthName(parts.Month), parts.Year);
}

// Whole-number division groups the months in threes: May gives (5 - 1) / 3 + 1 = 2, December 11 /
// 3 + 1 = 4.
std::string QuarterTitle(const CDateTime::Parts& parts) {
    return "Sales for Quarter " + std::to_string((parts.Month - 1) / 3 + 1) + " of " + std::to_string(parts.Year);
}

}  // namespace

// Returns 0, which is no valid week, for a date that cannot be split into parts. Subtracting 1
// before the division keeps day 7 in week 1 (6 / 7 + 1) and starts week 2 at day 8 (7 / 7 + 1).
// The weekday plays no part.
int WeekOfYear(CDateTime date) {
    CDateTime::Parts parts;
    if (!date.GetParts(parts)) return 0;
    return (DayOfYear(parts) - 1) / 7 + 1;
}

// Works in two passes over the command: the first moves the date into the wanted period, the
// second picks the kind and title from the moved date. On false, period is left as it was.
bool SalesPeriodFor(UINT command, CDateTime now, CSalesPeriod& period) {
    CDateTime::Parts today;
    if (!now.GetParts(today)) return false;
    CDateTime date = now;
    switch (command) {
    case ID_SALES_TODAY: case ID_SALES_THIS_WEEK: case ID_SALES_THIS_MONTH: case ID_SALES_THIS_QUARTER:
    case ID_SALES_THIS_YEAR: break;
    // Value counts in days, so whole numbers move the date and keep the time of day.
    case ID_SALES_YESTERDAY: date.Value -= 1; break;
    case ID_SALES_LAST_WEEK: date.Value -= 7; break;
    // Back by the day of the month and one more: always a day of the previous month.
    case ID_SALES_LAST_MONTH: date.Value -= today.Day + 1; break;
    case ID_SALES_LAST_QUARTER: {
        // Numbered from 0 so that the first quarter can be told apart: in February it is 0 and the
        // result is 1 October of the year before. In August it is 2, and (2 - 1) * 3 + 1 = 4 gives
        // 1 April of the same year.
        const int quarter = (today.Month - 1) / 3;  // 0-3
        date = quarter == 0 ? CDateTime::FromParts(today.Year - 1, 10, 1, 1, 1, 1)
                            : CDateTime::FromParts(today.Year, (quarter - 1) * 3 + 1, 1, 1, 1, 1);
        break;
    }
    // 1 January exists in every year, whereas keeping today's day and month would fail on 29
    // February.
    case ID_SALES_LAST_YEAR: date = CDateTime::FromParts(today.Year - 1, 1, 1, 1, 1, 1); break;
    // Turns away every other command before period is touched, which lets the second switch treat
    // its default as the two year entries.
    default: return false;
    }
    // Split again after the move, because the titles must name the month and year of the period
    // and not today's. Last Month in January has to read December of the previous year.
    CDateTime::Parts parts;
    date.GetParts(parts);
    period.Date = date;
    switch (command) {
    case ID_SALES_TODAY:
        period.Kind = kPeriodDay;
        period.Title = StrFormatStr("Sales for %s", FormatDateTime(date, kFormatDateAndTime));
        break;
    case ID_SALES_YESTERDAY:
        period.Kind = kPeriodDay;
        period.Title = StrFormatStr("Sales for %s", FormatDateTime(date, kFormatLongDate));
        break;
    case ID_SALES_THIS_WEEK: case ID_SALES_LAST_WEEK:
        period.Kind = kPeriodWeek;
        // The week is that of the moved date: Last Week on 3 January goes back to 27 December and
        // shows week 52.
        period.Title = StrFormatInt("Sales for Week %i", WeekOfYear(date));
        break;
    case ID_SALES_THIS_MONTH: case ID_SALES_LAST_MONTH:
        period.Kind = kPeriodMonth;
        period.Title = MonthTitle(parts);
        break;
    case ID_SALES_THIS_QUARTER: case ID_SALES_LAST_QUARTER:
        period.Kind = kPeriodQuarter;
        period.Title = QuarterTitle(parts);
        break;
    default:
        period.Kind = kPeriodYear;
        period.Title = StrFormatInt("Sales for %i", parts.Year);
        break;
    }
    return true;
}

// Sizes four work arrays by the product count, lets ScanInventoryValue do the reckoning and shows
// only the two totals it hands back.
void ShowInventoryValue() {
    size_t count = 0;
    {
        // The lock covers just the reading of the count; the inner block releases it before the
        // arrays are allocated and the scan starts.
        std::lock_guard lock(ProductIndexMutex());
        count = ProductIndex.Count;
    }
    std::vector<float> netPrice, unitCost, stock, orderPoint;
    // Only the allocations are inside the try, so the low-memory message appears before any
    // scanning has begun.
    try {
        netPrice.assign(count, 0);
        unitCost.assign(count, 0);
        stock.assign(count, 0);
        orderPoint.assign(count, 0);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Low Memory!\n\nCan not perform request.");
        return;
    }
    float assets = 0, retail = 0;
    ScanInventoryValue(netPrice, unitCost, stock, orderPoint, assets, retail);
    AfxMessageBox("XXXXXXXXXXXXXXXXXXXXXXXXXX\n\nTotal Assets: " + FormatNumber(assets) +
                  "\nTotal Retail: " + FormatNumber(retail) + "\n\nXXXXXXXXXXXXXXXXXXXXXXXXXX\n\n");
}

// Returns true once the id belongs to a report command, even if access was refused, and false only
// for an id found neither in the switch nor in the table.
bool CMain::RunReportCommand(UINT id) {
    // These four go straight to their work, without the access check or client guard that the
    // table rows get here.
    switch (id) {
    case ID_DAILY_RECONCILIATION: RunReconciliation(Reconciliation::Daily); return true;
    case ID_ZOUT_HISTORY: RunReconciliation(Reconciliation::History); return true;
    case ID_TOOLS_ZOUT: ZOut(); return true;
    case ID_TOOLS_EMAIL_REPORTS: ::EmailReports(true); return true;
    default: break;
    }
    for (const auto& command : kCommands) {
        if (command.Id != id) continue;
        // Must be created before CheckSecurity and live until Run is done: it puts the level and
        // user back on each way out, including a refusal.
        CKeepSecurity keep;
        // With First the guard runs even when access is then refused; with After it runs only once
        // access is granted.
        if (command.Guard == ClientGuard::First) Head.CheckClient();
        // CheckSecurity returns true when access is refused. The command still counts as handled.
        if (command.Right != kNoRight && CheckSecurity(command.Right)) return true;
        if (command.Guard == ClientGuard::After) Head.CheckClient();
        command.Run();
        return true;
    }
    return false;
}

void CMain::ZOut() { RunReconciliation(Reconciliation::ZOut); }
