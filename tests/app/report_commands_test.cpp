// The report menus' commands: the periods and titles of Sales This and Sales Last, the rights
// each entry checks, and the inventory value message.
#include <gtest/gtest.h>

#include "accounts/statements.h"
#include "app/main_window.h"
#include "app/report_commands.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "reportview/report_frame.h"
#include "resources/pad.h"
#include "resources/report_prompts.h"
#include "resources/report_windows.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

class ReportCommandsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The expected titles hold English month and weekday names and the amounts use a decimal
        // point, so the locale is fixed here and put back in TearDown.
        SetUserLocale("en_US");
        // These tables are global and the tests change rights, tax and products in them, so each
        // test starts from fresh ones.
        Head = CHead();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
};

// The time is 12:30 unless an hour is given, which lets the cases show whether a period keeps the
// time of day.
CDateTime Day(int year, int month, int day, int hour = 12) { return CDateTime::FromParts(year, month, day, hour, 30); }

TEST_F(ReportCommandsTest, SalesThisAndLastFindTheirDateAndTitle) {
    // Weeks are blocks of seven days from January 1, so January 7 is in week 1 and January 8 in
    // week 2. Last month gives the day two before the first of this month: both March 1 and March
    // 31, 2027 lead to February 27, and in the leap year 2028 to February 28. Last quarter and
    // last year give the first day of their period at 01:01:01, and a quarter asked for in
    // February falls in the year before.
    const struct {
        UINT Command;
        CDateTime Now;
        CDateTime Date;
        int Kind;
        const char* Title;
    } kCases[] = {
        {ID_SALES_THIS_WEEK, Day(2027, 1, 7), Day(2027, 1, 7), kPeriodWeek, "Sales for Week 1"},
        {ID_SALES_THIS_WEEK, Day(2027, 1, 8), Day(2027, 1, 8), kPeriodWeek, "Sales for Week 2"},
        {ID_SALES_LAST_WEEK, Day(2027, 12, 31), Day(2027, 12, 24), kPeriodWeek, "Sales for Week 52"},
        {ID_SALES_THIS_MONTH, Day(2027, 5, 2), Day(2027, 5, 2), kPeriodMonth, "Sales for May of 2027"},
        {ID_SALES_LAST_MONTH, Day(2027, 3, 31), Day(2027, 2, 27), kPeriodMonth, "Sales for February of 2027"},
        {ID_SALES_LAST_MONTH, Day(2027, 3, 1), Day(2027, 2, 27), kPeriodMonth, "Sales for February of 2027"},
        {ID_SALES_LAST_MONTH, Day(2028, 3, 31), Day(2028, 2, 28), kPeriodMonth, "Sales for February of 2028"},
        {ID_SALES_THIS_QUARTER, Day(2027, 8, 9), Day(2027, 8, 9), kPeriodQuarter, "Sales for Quarter 3 of 2027"},
        {ID_SALES_LAST_QUARTER, Day(2027, 2, 14), CDateTime::FromParts(2026, 10, 1, 1, 1, 1), kPeriodQuarter,
         "Sales for Quarter 4 of 2026"},
        {ID_SALES_LAST_QUARTER, Day(2027, 11, 3), CDateTime::FromParts(2027, 7, 1, 1, 1, 1), kPeriodQuarter,
         "Sales for Quarter 3 of 2027"},
        {ID_SALES_THIS_YEAR, Day(2027, 6, 1), Day(2027, 6, 1), kPeriodYear, "Sales for 2027"},
        {ID_SALES_LAST_YEAR, Day(2027, 6, 1), CDateTime::FromParts(2026, 1, 1, 1, 1, 1), kPeriodYear,
         "Sales for 2026"},
        {ID_SALES_YESTERDAY, Day(2027, 3, 1), Day(2027, 2, 28), kPeriodDay, "Sales for Sunday, February 28, 2027"},
    };
    for (const auto& c : kCases) {
        CSalesPeriod period;
        ASSERT_TRUE(SalesPeriodFor(c.Command, c.Now, period)) << c.Title;
        // Dates are compared with a small tolerance because they come from calculation; kind and
        // title must match exactly.
        EXPECT_NEAR(period.Date.Value, c.Date.Value, 1e-6) << c.Title;
        EXPECT_EQ(period.Kind, c.Kind) << c.Title;
        EXPECT_EQ(period.Title, c.Title);
    }
    // Days 365 and 366 make a short week 53.
    EXPECT_EQ(WeekOfYear(Day(2027, 12, 31)), 53);
    // 2028 is a leap year, so this is day 366: 365 / 7 is 52 whole weeks, plus 1 makes 53.
    // December 30, day 365, gives 53 as well.
    EXPECT_EQ(WeekOfYear(Day(2028, 12, 31)), 53);
    EXPECT_EQ(WeekOfYear(Day(2028, 12, 30)), 53);
    // Day 358 is the last day of week 52: 357 / 7 is 51, plus 1.
    EXPECT_EQ(WeekOfYear(Day(2027, 12, 24)), 52);
}

TEST_F(ReportCommandsTest, EachEntryChecksItsOwnRightOrNone) {
    LocalSet.SecurityOn = 1;
    // The user's level 1 meets the general report right but not the two rights set to 5, so only
    // entries that check one of those bring up the pad.
    LocalSet.SecurityLevel = 1;
    Head.RightLevels[kRightGeneralReport] = 1;
    Head.RightLevels[kRightCustomerProductDetail] = 5;
    Head.RightLevels[kRightClosingReports] = 5;
    const struct {
        UINT Command;
        bool Asks;
    } kCases[] = {
        {ID_CUSTOMER_SUMMARY, false},        {ID_CUSTOMER_PRODUCT_DETAIL, true}, {ID_ZOUT_HISTORY, true},
        {ID_DAILY_RECONCILIATION, true},     {ID_TOOLS_ZOUT, true},
    };
    CMain main;
    for (const auto& c : kCases) {
        // A new driver for each case, so that DialogsShown lists the dialogs of this command
        // alone.
        CUiDriver driver;
        // Without the pad the report asks for its period at once.
        if (c.Asks) driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) { pad.Click(IDCANCEL); });
        else driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& range) { range.Click(IDCANCEL); });
        // The result says that the command is a report command, not that a report was shown: it is
        // true although the dialog was cancelled.
        EXPECT_TRUE(main.RunReportCommand(c.Command)) << c.Command;
        // Exactly one dialog is expected, so a cancelled pad must also keep the period prompt from
        // opening.
        EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{c.Asks ? IDD_PAD : IDD_SALES_RANGE}) << c.Command;
    }
    // A user below the general report right still gets the entries that check none. The stock
    // reports read the product files, which a store always has.
    Head.RightLevels[kRightGeneralReport] = 5;
    // The capacity has to be set before the products are loaded.
    Head.ProductCapacity = 1000;
    ASSERT_EQ(LoadProducts(), "");
    // Each opens its report (or its period prompt, or says it is not built) without the pad.
    const struct {
        UINT Command;
        UINT Window;  // 0: the not-built message
    } kFree[] = {
        {ID_SUPPLIER_VALUATION, IDD_SUMMARY_LRG}, {ID_STAFF_DETAIL, IDD_SALESPERSON_RANGE}, {ID_PRODUCTS_DETAIL, IDD_SALES_RANGE},
        {ID_INVENTORY_STOCK_STATUS, IDD_SUMMARY_LRG}, {ID_INVENTORY_SHORTAGE, IDD_SALES_RANGE},
    };
    for (const auto& c : kFree) {
        CUiDriver driver;
        if (c.Window == 0) driver.ExpectMessageBox("This report is not available yet.", IDOK);
        else
            driver.OnDialog(c.Window, [&c](CWindowProbe& d) {
                // Cancelling a prompt ends the command there, so no second window needs a handler;
                // a report window is closed with OK.
                d.Click(c.Window == IDD_SALES_RANGE || c.Window == IDD_SALESPERSON_RANGE ? IDCANCEL : IDOK);
            });
        EXPECT_TRUE(main.RunReportCommand(c.Command)) << c.Command;
        const std::vector<UINT> expected = c.Window ? std::vector<UINT>{c.Window} : std::vector<UINT>{};
        EXPECT_EQ(driver.DialogsShown(), expected) << c.Command;
    }
    // A settings command is not a report command, so it is refused and left for another handler.
    EXPECT_FALSE(main.RunReportCommand(ID_SETTINGS_SECURITY));
}

TEST_F(ReportCommandsTest, TheReceivablesReportsReachTheReportWindowWithTheirLayout) {
    CReportFields shown;
    // SetReportWindow returns the previous hook. The replacement copies the fields out instead of
    // opening a window, and is taken out again right after the report because it refers to a local
    // variable.
    const ReportWindow old = SetReportWindow([&shown](CReportFields& fields) { shown = fields; });
    BalanceReport();
    SetReportWindow(old);
    EXPECT_NE(shown.Title.find("with a Balance"), std::string::npos);
    EXPECT_EQ(shown.Slot, 24);
    // Compares the whole array, so a column added, lost or moved also fails: the first three
    // columns share one alignment and the other seven another.
    EXPECT_EQ(std::vector<uint8_t>(std::begin(shown.Aligns), std::end(shown.Aligns)),
              (std::vector<uint8_t>{0, 0, 0, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(shown.Chart, nullptr) << "the large window";
}

TEST_F(ReportCommandsTest, SalesRangeAsksForItsPeriodAndCancelEndsIt) {
    ReadInvoiceCount(InvoiceCount);  // a store with no sales yet: the totals of nothing
    CMain main;
    CUiDriver driver;
    driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) {
        // The option after "all dates" has the next control id.
        d.Click(IDC_SR_ALL_DATES + 1);  // "Today's Date"
        d.Click(IDOK);
    });
    // OK in the range prompt leads straight to this dialog within the same command, so both
    // handlers are registered before it runs.
    driver.OnDialog(IDD_SALES_CALC, [](CWindowProbe& d) {  // the sales totals of the range
        EXPECT_NE(d.Text(IDC_SCALC_TITLE).find("\nto "), std::string::npos) << d.Text(IDC_SCALC_TITLE);
        d.Click(IDOK);
    });
    EXPECT_TRUE(main.RunReportCommand(ID_SALES_RANGE));
    driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    EXPECT_TRUE(main.RunReportCommand(ID_SALES_RANGE));
    // One driver served both runs, so the list holds both. The cancelled second run adds its
    // prompt but no totals.
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{IDD_SALES_RANGE, IDD_SALES_CALC, IDD_SALES_RANGE}));
}

TEST_F(ReportCommandsTest, InventoryValueTotalsTheTrackedStockAtCostAndRetail) {
    Head.ProductCapacity = 1000;
    ASSERT_EQ(LoadProducts(), "");
    // Stores one product with just the fields that the totals depend on. A failed ASSERT leaves
    // only the lambda, and the test goes on.
    auto add = [](const char* item, float stock, float avgCost, float cost, float price, uint8_t tax,
                  uint8_t options) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        p.Stock = stock;
        p.AvgCost = avgCost;
        p.Cost = cost;
        p.Prices[0] = price;
        p.TaxID = tax;
        p.Options = options;
        ASSERT_TRUE(p.Add()) << item;
    };
    // Assets use the average cost, or the plain cost where the average is 0: A gives 10 x 2.50 =
    // 25.00 and B gives 4 x 3.00 = 12.00, together 37.00.
    add("A", 10, 2.5f, 1, 5, 1, 0);
    add("B", 4, 0, 3, 8, 0, 0);
    // A service counts in neither total; at 7 x 9.00 it would have added 63.00 to the assets.
    add("C", 7, 9, 9, 20, 1, kProductService);
    // Retail in mode 0 is 10 x 5.00 + 4 x 8.00 = 82.00. In mode 1 the 25% rate takes 12.50 off A's
    // 50.00, while B has tax id 0 and keeps its 32.00, which makes 69.50. The assets are the same
    // in both modes.
    const struct {
        uint8_t TaxMode;
        const char* Retail;
    } kCases[] = {{0, "82.00"}, {1, "69.50"}};
    for (const auto& c : kCases) {
        Head.TaxMode = c.TaxMode;
        Head.TaxRate1 = 25;
        CUiDriver driver;
        driver.AnswerAllMessageBoxes(IDOK);
        ShowInventoryValue();
        // Checked with ASSERT because the next line reads the first text, which must exist.
        ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
        EXPECT_EQ(driver.MessageBoxTexts()[0], std::string("XXXXXXXXXXXXXXXXXXXXXXXXXX\n\nTotal Assets: 37.00\n") +
                                                   "Total Retail: " + c.Retail +
                                                   "\n\nXXXXXXXXXXXXXXXXXXXXXXXXXX\n\n");
    }
}

}  // namespace
