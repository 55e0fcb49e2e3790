/*
 * The report jobs are called directly here against a test FTP server, and the files that arrive
 * are compared with the local ones. A job connects first, then builds its file and sends it; it
 * returns 0 when all went well and 1 when a step failed.
 */
#include "storereports/report_jobs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "../remote/transfers_fixture.h"
#include "remote/paths.h"
#include "store/access_check.h"
#include "store/secrets.h"

namespace fs = std::filesystem;

namespace {

class ReportJobsTest : public TransfersTest {};

TEST_F(ReportJobsTest, TheTodaysSalesReportIsBuiltAndSent) {
    AddSale({.When = At(26, 10), .Subtotal = 10, .Tax = 0.8f, .Cost = 4});
    // Set by hand so that the 0 afterwards shows the job itself cleared the flag. The next test
    // expects the same after a failure.
    TodaysSalesBusy = 1;
    EXPECT_EQ(SendSalesReport(nullptr), 0u);
    EXPECT_EQ(TodaysSalesBusy, 0);
    ASSERT_TRUE(fs::exists(OnServer("QReport3.txt")));
    EXPECT_EQ(ReadText(OnServer("QReport3.txt")), ReadText(RemoteFile("QReport3.txt")));
    EXPECT_NE(ReadText(OnServer("QReport3.txt")).find("count 1\r\n"), std::string::npos);

    SalesSummaryBusy = 1;
    InventoryReportBusy = 1;
    EXPECT_EQ(SendSummaryReport(nullptr), 0u);
    EXPECT_EQ(SendInventoryReport(nullptr), 0u);
    EXPECT_EQ(SalesSummaryBusy + InventoryReportBusy, 0);
    EXPECT_EQ(ReadText(OnServer("DReport3.txt")), ReadText(RemoteFile("DReport3.txt")));
    EXPECT_EQ(ReadText(OnServer("Inventory3.txt")), ReadText(RemoteFile("Inventory3.txt")));
}

TEST_F(ReportJobsTest, AReportThatCannotConnectOrBeBuiltIsNotSent) {
    UseAccount("wrong");
    TodaysSalesBusy = 1;
    EXPECT_EQ(SendSalesReport(nullptr), 1u);
    EXPECT_EQ(TodaysSalesBusy, 0);
    EXPECT_FALSE(fs::exists(RemoteFile("QReport3.txt"))) << "no file is built without a connection";

    UseAccount("secret");
    WriteText(OnServer("QReport3.txt"), "yesterday's copy\r\n");
    // The connection works this time, so the failure comes from building, and the older copy on
    // the server must stay as it was.
    fs::remove_all(Root + "Remote");  // the report cannot be built
    EXPECT_EQ(SendSalesReport(nullptr), 1u);
    EXPECT_EQ(ReadText(OnServer("QReport3.txt")), "yesterday's copy\r\n");
}

// Returning true tells the caller that a password was entered.
bool AnswerSecret(const std::string&, std::string& entered) {
    entered = "secret";
    return true;
}

TEST_F(ReportJobsTest, WithoutTheStoreKeyOnlyACommandAsksForThePassword) {
    // Without the key file the job can't use the stored password and has to get it from the pad.
    fs::remove(StoreKeyPath());
    SetPasswordPad(AnswerSecret);
    // A scheduled run on its worker thread has no one to ask.
    EXPECT_EQ(std::async(std::launch::async, [] { return SendSalesReport(nullptr); }).get(), 1u);
    EXPECT_FALSE(fs::exists(OnServer("QReport3.txt")));
    EXPECT_EQ(SendSalesReport(nullptr), 0u) << "the command asks";
    EXPECT_TRUE(fs::exists(OnServer("QReport3.txt")));
}

}  // namespace
