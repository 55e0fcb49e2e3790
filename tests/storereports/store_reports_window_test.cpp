/*
 * These tests run the store reports window as a real modal dialog. DoModal doesn't return until
 * the window closes, so the clicks and checks are handed to the driver beforehand and run while
 * the dialog is open. Finished reports go to a recorder in place of the report window, and the
 * tests look at the fields it collected in Shown.
 */
#include "storereports/store_reports_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/listview.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "remote/paths.h"
#include "reportview/report_frame.h"
#include "resources/report_windows.h"
#include "resources/store_select.h"
#include "store/head.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"
#include "web/webgen.h"

namespace fs = std::filesystem;

namespace {

// When TILLORA_SCREEN is set its value becomes part of the file name, so pictures taken on
// different screens don't overwrite each other.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return fs::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

class StoreReportsWindowTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        SetUserLocale("en_US");
        int64_t instant = 0;
        // The fixed clock is worked out from local time, so the reports print 12/26/2026 in any
        // time zone.
        ASSERT_TRUE(InstantFromLocal(CDateTime::FromParts(2026, 12, 26, 14, 15, 30), false, instant));
        SetClockForTests(instant);
        TermTable.SetTerm(465, "Forretning");
        SetFieldText(Head.StoreNames[3], "North");
        SetFieldText(Head.StoreNames[7], "South");
        SetFieldText(Head.StoreNames[9], "East");
        // The names are saved as well, so they are in the store's file and not just in memory.
        ASSERT_EQ(Head.Save(), 0);
        fs::create_directories(Root + "Remote");
        WriteText(TodaySalesFileLocal(3), "time 12/26/26 14:15:30\r\ntotal 34.400000\r\ncount 2\r\n");
        WriteText(DailySalesFileLocal(3), "start 12/24/26\r\ntotal ,10.00,0.00,22.40,\r\n");
        // The recorder holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture is gone.
        SetReportWindow([this](CReportFields& fields) { Shown.push_back(fields); });
    }
    void TearDown() override {
        SetReportWindow(nullptr);
        SaleStoreTest::TearDown();
    }
    std::vector<std::string> Rows(CWindowProbe& d) const {
        std::vector<std::string> rows;
        for (int r = 0; r < d.RowCount(IDC_STR_LIST); ++r) rows.push_back(d.RowText(IDC_STR_LIST, r));
        return rows;
    }
    CUiDriver Driver;
    std::vector<CReportFields> Shown;
};

TEST_F(StoreReportsWindowTest, TheWindowListsTheStoresAndShowsBothReports) {
    Driver.OnDialog(IDD_STORE_REPORTS, [this](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Store Reports");
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"003 - North", "007 - South", "009 - East"}));
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_STR_LIST));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetColumnWidth(0), 230);
        EXPECT_EQ(list->GetBkColor(), RGB(245, 255, 255));
        ExpectTidyWindow(d, IDD_STORE_REPORTS, "store reports");
        EXPECT_TRUE(d.SavePng(Png("store_reports")));

        d.Click(IDC_STR_SALES);
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_EQ(Shown[0].Slot, 0x2f);
        EXPECT_EQ(Shown[0].Title, "Store Sales\r\n12/26/2026\r\n\r\n");
        // The test's file for today has no subtotal, and the missing figure shows as a zero in the
        // third column while the row keeps its total of 34.40.
        EXPECT_EQ(Shown[0].Body.substr(0, 19), "003 - North\t34.40\t0");
        EXPECT_EQ(Shown[0].Aligns[0], kAlignLeft);
        // The store name is aligned left and the nine figures after it right.
        for (int c = 1; c < 10; ++c) EXPECT_EQ(Shown[0].Aligns[c], kAlignRight) << c;

        // The click below opens the period dialog and waits for it, so its handler has to be
        // registered first.
        Driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& range) {
            range.SetDate(IDC_SR_FIRST_DAY, CDateTime::FromParts(2026, 12, 24));
            range.SetDate(IDC_SR_LAST_DAY, CDateTime::FromParts(2026, 12, 26));
            range.Click(IDOK);
        });
        d.Click(IDC_STR_SUMMARY);
        ASSERT_EQ(Shown.size(), 2u);
        EXPECT_EQ(Shown[1].Slot, 0x30);
        EXPECT_EQ(Shown[1].Title, "Sales Summary\r\nPrinted:12/26/2026\r\nFrom...:12/24/2026 To 12/26/2026\r\n\r\n");
        // 32.40 is the sum of the three days in the file, 10.00 + 0.00 + 22.40.
        EXPECT_EQ(Shown[1].Body.substr(0, 18), "003 - North\t32.40\t");

        // Cancelling the period must not produce a report, so the count stays at the two shown
        // before.
        Driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& range) { range.Click(IDCANCEL); });
        d.Click(IDC_STR_SUMMARY);
        EXPECT_EQ(Shown.size(), 2u) << "no report without a period";
        d.Click(IDOK);
    });
    CStoreReports window;
    EXPECT_EQ(window.DoModal(), IDOK);
}

TEST_F(StoreReportsWindowTest, CancelledStoresLeaveNothingToReport) {
    Driver.OnDialog(IDD_STORE_REPORTS, [this](CWindowProbe& d) {
        // Cancelling the selection empties the list and doesn't keep the earlier stores. A report
        // then has only its Total row, until choosing all stores brings the three back.
        Driver.OnDialog(IDD_STORE_SELECT, [](CWindowProbe& select) { select.Click(IDCANCEL); });
        d.Click(IDC_STR_STORES);
        EXPECT_TRUE(Rows(d).empty());
        d.Click(IDC_STR_SALES);
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_EQ(Shown[0].Body, "Total\t0.00\t0.00\t0\t\t0.00\t0.00\t0.00\t0.00\t0.00\r\n");

        Driver.OnDialog(IDD_STORE_SELECT, [](CWindowProbe& select) { select.Click(IDC_SS_ALL); });
        d.Click(IDC_STR_STORES);
        EXPECT_EQ(Rows(d).size(), 3u);
        d.Click(IDOK);
    });
    CStoreReports window;
    window.DoModal();
}

TEST_F(StoreReportsWindowTest, ToolsLooksForNewStoresOnTheServer) {
    CWebGenSettings settings;
    SetFieldText(settings.FtpServer, "127.0.0.1");
    SetFieldText(settings.FtpUser, "shop");
    // The address is this computer itself, so the connection fails without any outside network.
    settings.FtpPort = 1;  // nobody answers there
    ASSERT_TRUE(settings.Save());
    ASSERT_TRUE(settings.SetFtpPassword("secret"));
    Driver.OnDialog(IDD_STORE_REPORTS, [this](CWindowProbe& d) {
        Driver.ExpectMessageBox("Register connection failed", IDOK);
        EXPECT_TRUE(d.Command(ID_STR_NEW_STORES));
        // A failed search for new stores leaves the list as it was.
        EXPECT_EQ(Rows(d).size(), 3u);
        d.Click(IDOK);
    });
    CStoreReports window;
    window.DoModal();
    // Exactly one message appeared, so the failure wasn't reported twice.
    EXPECT_EQ(Driver.MessageBoxTexts().size(), 1u);
}

}  // namespace
