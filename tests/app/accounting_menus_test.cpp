// The chart of accounts, group sales and the accounting export as the back office reaches them.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/services.h"
#include "platform/locale.h"
#include "register/export_options.h"
#include "resources/group_sales.h"
#include "app/report_commands.h"
#include "resources/report_windows.h"
#include "sale/sales_export.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

class AccountingMenusTest : public DataFolderTest {
protected:
    // The tables are set back to fresh objects because they are shared by the whole test program.
    // ProductCapacity is set before LoadProducts, which reports success with an empty text.
    void SetUp() override {
        ResetLinkedFolders();
        DataFolderTest::SetUp();
        InstallShellServices();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 100;
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
        ASSERT_EQ(LoadProducts(), "");
    }
    void TearDown() override {
        // The locale is not part of the data folder, so it is put back here for the tests that
        // follow.
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
};

TEST_F(AccountingMenusTest, TheAccountingExportIsOfferedOnceTheProgramHasStarted) {
    // SetUp calls InstallShellServices, which stands for the program's start here.
    EXPECT_TRUE(ExportChoiceAvailable(6));
    EXPECT_TRUE(ExportChoiceAvailable(7));
}

TEST_F(AccountingMenusTest, TheMenusOpenTheChartOfAccountsPromptAndTheGroupSalesWindow) {
    CMain main;
    const struct {
        UINT Command;
        UINT Window;
    } kCases[] = {{ID_ACCOUNTS_REPORT, IDD_SALES_RANGE}, {ID_PRODUCTS_GROUP_SALES, IDD_REPORT_CUSTOM1}};
    for (const auto& c : kCases) {
        CUiDriver driver;
        // A window without a Cancel button gives a null item and is closed with OK instead. Some
        // click is needed, since the command doesn't return while its window is open.
        driver.OnDialog(c.Window, [](CWindowProbe& d) { d.Click(d.Window()->GetDlgItem(IDCANCEL) ? IDCANCEL : IDOK); });
        EXPECT_TRUE(main.RunReportCommand(c.Command)) << c.Command;
        // Comparing the whole list also rules out a second window opened by the same command.
        EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{c.Window}) << c.Command;
    }
}

}  // namespace
