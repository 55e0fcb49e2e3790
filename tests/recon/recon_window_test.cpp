// The drawer count window in both modes, its outputs, and the Z-out history window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/printer.h"
#include "recon/zout_list.h"
#include "recon_fixture.h"
#include "reportview/summary.h"
#include "resources/mailsend.h"
#include "resources/number_pad.h"
#include "resources/recon.h"
#include "store/activitylog.h"
#include "support/ui_driver.h"
#include "terms/reportlines.h"
#include "web/mail_send.h"

namespace {

std::string Png(const std::string& name) { return std::filesystem::absolute(name + ".png").string(); }

// The smaller screen decides: at most 1024 wide and 768 - 40 = 728 high. The text in where names
// the window in a failure message.
void ExpectFitsTheScreens(CWindowProbe& d, UINT templateId, const char* where) {
    CRect window;
    d.Window()->GetWindowRect(&window);
    for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
        EXPECT_LE(window.Width(), screen.cx) << where;
        EXPECT_LE(window.Height(), screen.cy - 40) << where;
    }
    ExpectTidyWindow(d, templateId, where);
}

// The drawer's count: 2 x 25 øre, 5 x Enkrone, 4 x Tikrone, 5 x Tyvekrone; cards, checks and
// food stamps as recorded.
void CountTheDrawer(CWindowProbe& d) {
    // The count fields have consecutive ids, one for each coin or note, so the offset picks the
    // denomination. The counts give 0.50 + 5 + 40 = 45.50 in coins and 5 x 20 = 100.00 in notes.
    d.SetText(IDC_RC_COUNT1, "2");
    d.SetText(IDC_RC_COUNT1 + 2, "5");
    d.SetText(IDC_RC_COUNT1 + 5, "4");
    d.SetText(IDC_RC_COUNT1 + 6, "5");
    d.Focus(IDC_RC_CARDS);
    d.SetText(IDC_RC_CARDS, "33");
    d.SetText(IDC_RC_CHECKS, "11");
    d.SetText(IDC_RC_FOOD, "8");
}

// The handlers are registered first and run while DoModal is waiting; DoModal returns only when a
// handler has closed the window. What the Z-out left on disk is therefore checked after it.
TEST_F(ReconTest, AZOutCountsTheDrawerSavesItsReportAndClosesThePeriod) {
    const std::string saved = Root + "saved report.txt";
    CUiDriver driver;
    driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& pad) {
        EXPECT_EQ(pad.Caption(), "Enter Cash Deposit");
        pad.SetText(IDC_NP_EDIT, "100");
        pad.Click(IDOK);
    });
    driver.OnFileDialog([&](const CFileDialog& f) {
        // The proposed name carries the date of the fixture's clock, not the computer's.
        EXPECT_EQ(f.FileName, "Reports 3-3-2026.txt");
        return saved;
    });
    driver.OnDialog(IDD_RECON, [&](CWindowProbe& d) {
        driver.Pump();
        EXPECT_EQ(d.Caption(), "Z-Out");
        // A Z-out's period is set by the last Z-out and its drawer is this register, so there is
        // nothing to choose.
        EXPECT_FALSE(d.IsVisible(IDC_RC_DATE));
        EXPECT_FALSE(d.IsVisible(IDC_RC_DRAWER));
        EXPECT_EQ(d.Text(IDC_RC_LAST_ZOUT), "Last z-out: Monday, March 2, 2026 6:00 PM");
        // The name is one byte per character, with F8 for the Danish letter. The escape ends
        // before the r because r is no hex digit.
        EXPECT_EQ(d.Text(IDC_RC_NAME1), "25 \xF8re");
        const char* types[] = {"Udbetal", "Food Stamps", "Check", "VISA", "Betingelser", "Kontant"};
        // Rows run from the highest pay type to the lowest: 15, 12, 10, 6, 2, 1. The 16.50 of type
        // 13 gets no row.
        ASSERT_EQ(d.RowCount(IDC_RC_LIST), 6);
        for (int row = 0; row < 6; ++row) EXPECT_EQ(d.RowText(IDC_RC_LIST, row), types[row]);
        EXPECT_EQ(d.RowText(IDC_RC_LIST, 0, 1), "   -20.00");
        EXPECT_EQ(d.RowText(IDC_RC_LIST, 5, 1), "    66.00");
        // Cash is 66.00 less the payout of 20.00. The total is 46 + 33 + 11 + 8 = 98.00; the 44.00
        // on terms is listed above but not added, since it put nothing in the drawer.
        const struct {
            int id;
            const char* text;
        } kRecorded[] = {{IDC_RC_REC_CASH, "    46.00"}, {IDC_RC_REC_CARDS, "    33.00"}, {IDC_RC_REC_CHECKS, "    11.00"},
                         {IDC_RC_REC_FOOD, "     8.00"}, {IDC_RC_REC_TOTAL, "    98.00"}, {IDC_RC_START, "100.00"}};
        for (const auto& c : kRecorded) EXPECT_EQ(d.Text(c.id), c.text) << c.id;

        CountTheDrawer(d);
        // The actual total takes the drawer's start off the counted cash: 145.50 - 100 + 33 + 11 +
        // 8 = 97.50. Against the recorded 98.00 that is 0.50 short.
        const struct {
            int id;
            const char* text;
        } kCounted[] = {{IDC_RC_AMOUNT1, "0.50"},       {IDC_RC_AMOUNT1 + 5, "40.00"}, {IDC_RC_COINS, "    45.50"},
                        {IDC_RC_NOTES, "   100.00"},   {IDC_RC_CASH, "   145.50"},    {IDC_RC_ACTUAL, "    97.50"},
                        {IDC_RC_ERROR, "    -0.50"}};
        for (const auto& c : kCounted) EXPECT_EQ(d.Text(c.id), c.text) << c.id;
        d.Click(IDC_RC_CASH_DEPOSIT);  // 100 of 145.50 counted: no warning
        EXPECT_EQ(d.Text(IDC_RC_DEPOSIT), "100.00");
        ExpectFitsTheScreens(d, IDD_RECON, "Z-out");
        EXPECT_TRUE(d.SavePng(Png("recon_zout")));

        d.Check(IDC_RC_TAX_DETAILS);
        d.Check(IDC_RC_DEPARTMENTS);
        d.Click(IDC_RC_SAVE);
        EXPECT_EQ(ReadBytes(Data + "Retail.pos")[10] & 0x04, 0) << "saving keeps the ticks in memory only";
        // Both answers must be waiting before the click, because the boxes come up while OK is
        // being handled, in this order.
        driver.ExpectMessageBox("Z-Out Register?", IDYES);
        driver.ExpectMessageBox("Print?", IDNO);
        d.Click(IDOK);
    });
    CRecon recon;
    recon.ZOutMode = true;
    EXPECT_EQ(recon.DoModal(), IDOK);

    const std::string text = ReadText(saved);
    EXPECT_NE(text.find("6:30 PM\r\n25 \xF8re 0.50\r\n"), std::string::npos) << text;
    // Total here includes terms: 98 + 44 = 142.00. The taxed payments of the period come to
    // 170.50, and ten elevenths of that is 155.00. The department figures count item lines and the
    // employee figures count paid sales, three for each.
    for (const char* line : {"Counted 145.50", "Udbetal -20.00", "Total 142.00", "Taxed Subtotal 155.00",
                             "Afdeling Subtotals", "Bakery 3", "Drinks 3", "Ann 3", "Bo 3", "Drawer Opened 4"})
        EXPECT_TRUE(HasLine(text, line)) << line << "\n" << text;
    // The saved file has single blanks between label and figure, unlike the padded lines of a
    // printout.
    EXPECT_EQ(text.find("  "), std::string::npos);

    EXPECT_EQ(recon.ZOutNumber, 3);
    // A header of 12 bytes and three records of 188: 12 + 3 x 188 = 576.
    EXPECT_EQ(FileSize(Data + "zout.tlr"), 576);
    const std::vector<uint8_t> local = ReadBytes(Root + "LocalFileNames.plf");
    ASSERT_EQ(local.size(), 4040u);
    EXPECT_EQ(local[18], 0);
    // The next period starts at sale 14, since the fixture's last sale is number 13.
    EXPECT_EQ(ValueAt<uint32_t>(local, 32), 14u);
    EXPECT_FLOAT_EQ(ValueAt<float>(local, 136), 45.50f);
    EXPECT_EQ(ValueAt<CDateTime>(local, 4028).Value, ReconFixtureNow().Value);
    const std::vector<uint8_t> head = ReadBytes(Data + "Retail.pos");
    // The ticks that were only in memory after Save are in the file once the Z-out is confirmed.
    EXPECT_EQ(head[10] & 0x0F, 0x04) << "Departments only";
    EXPECT_EQ(head[11] & 0x10, 0x10) << "Tax Details";
    const std::vector<uint8_t> log = ReadBytes(Data + "Log.tlr");
    ASSERT_GE(log.size(), 8u + 24u);
    // The entry count is at offset 4 of an 8-byte header and entries are 24 bytes long, so with n
    // entries the last one starts at 8 + 24 x (n - 1). The check on the size before this keeps the
    // reads inside the file.
    const size_t last = 8 + 24 * (ValueAt<uint32_t>(log, 4) - 1);
    EXPECT_EQ(log[last + 1], 36);
    EXPECT_EQ(log[last + 5], 1);
}

TEST_F(ReconTest, AReconciliationShowsItsDayAndBlindCountsHideTheRecordedSide) {
    // This bit turns on blind counting: the cashier counts without seeing what the program
    // recorded.
    LocalSet.ScreenFlags = 0x08;
    CUiDriver driver;
    driver.OnDialog(IDD_RECON, [&](CWindowProbe& d) {
        driver.Pump();
        EXPECT_EQ(d.Caption(), "Daily Reconciliation");
        EXPECT_TRUE(d.IsVisible(IDC_RC_DATE));
        EXPECT_FALSE(d.IsVisible(IDC_RC_LAST_ZOUT));
        for (int id : {IDC_RC_LIST, IDC_RC_REC_CASH, IDC_RC_REC_TOTAL, IDC_RC_ERROR, IDC_RC_ERROR_LABEL})
            EXPECT_FALSE(d.IsVisible(id)) << id;
        EXPECT_TRUE(d.SavePng(Png("recon_daily_blind")));
        // Cleared only after the blind window has been checked, so that the next window opens with
        // the recorded side showing.
        LocalSet.ScreenFlags = 0;
        d.Close();
    });
    {
        // The inner block destroys the first window before the second handler is registered.
        CRecon blind;
        blind.DoModal();
    }
    driver.OnDialog(IDD_RECON, [&](CWindowProbe& d) {
        driver.Pump();
        EXPECT_TRUE(d.IsVisible(IDC_RC_LIST));
        // A reconciliation covers the chosen day and not the time since the last Z-out, so only
        // the 40.00 paid at 17:30 on 2 March is left.
        d.SetDate(IDC_RC_DATE, March(2, 9));
        driver.Pump();
        ASSERT_EQ(d.RowCount(IDC_RC_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_RC_LIST, 0), "Kontant");
        EXPECT_EQ(d.RowText(IDC_RC_LIST, 0, 1), "    40.00");
        EXPECT_EQ(d.Text(IDC_RC_REC_TOTAL), "    40.00");
        ExpectFitsTheScreens(d, IDD_RECON, "reconciliation");
        EXPECT_TRUE(d.SavePng(Png("recon_daily")));
        d.Click(IDCANCEL);  // silently
    });
    CRecon daily;
    EXPECT_EQ(daily.DoModal(), IDCANCEL);
    // A reconciliation stores no Z-out and moves no period: the first sale is still 5 and the file
    // still holds two records.
    EXPECT_EQ(LocalSet.ZOutStart, 5u);
    EXPECT_EQ(FileSize(Data + "zout.tlr"), 12 + 2 * 188);
}

// One window goes through three refusals in turn: No to the question, a failed write, and Cancel.
// After the first two it must still be open.
TEST_F(ReconTest, AZOutNotConfirmedOrCancelledClosesNothing) {
    CUiDriver driver;
    driver.OnDialog(IDD_RECON, [&](CWindowProbe& d) {
        driver.Pump();
        driver.ExpectMessageBox("Z-Out Register?", IDNO);
        d.Click(IDOK);
        EXPECT_TRUE(d.Window()->IsWindow()) << "the window stays";
        // A Z-out file that cannot be written: told, and the period stays open.
        std::filesystem::rename(Data + "zout.tlr", Data + "zout.kept");
        // A folder under the file's name makes every attempt to open it for writing fail. It has
        // to be removed again before the real file can take its name back.
        std::filesystem::create_directory(Data + "zout.tlr");
        driver.ExpectMessageBox("Z-Out Register?", IDYES);
        driver.ExpectMessageBox("The Z-out could not be stored. Nothing was closed.", IDOK);
        d.Click(IDOK);
        EXPECT_TRUE(d.Window()->IsWindow());
        std::filesystem::remove(Data + "zout.tlr");
        std::filesystem::rename(Data + "zout.kept", Data + "zout.tlr");
        driver.ExpectMessageBox("No z-out has been done!", IDOK);
        d.Click(IDCANCEL);
    });
    CRecon recon;
    recon.ZOutMode = true;
    EXPECT_EQ(recon.DoModal(), IDCANCEL);
    EXPECT_EQ(FileSize(Data + "zout.tlr"), 12 + 2 * 188);
    EXPECT_EQ(LocalSet.DrawerOpenCount, 4);
    EXPECT_EQ(LocalSet.ZOutStart, 5u);
    // EXPECT_EQ takes its arguments by reference, which a packed field cannot give, so the date is
    // copied first.
    const CDateTime last = LocalSet.LastZOutTime;  // a packed field
    EXPECT_EQ(last.Value, March(2, 18).Value);
}

TEST_F(ReconTest, TheReportIsPrintedOnSlot0AndMailedAsTheMessagesClosing) {
    CUiDriver driver;
    driver.AddPrinterQueue("Office");
    LocalSet.SetPrinter("Office", "CUPS raw", "", 0);
    std::string closing;
    // This window is matched by its class and not by a template id, which lets the handler read
    // the Closing member. It is read before the cancel that ends the window.
    driver.OnDialog<CMailSend>([&](CWindowProbe& m) {
        closing = m.As<CMailSend>()->Closing;
        m.Click(IDCANCEL);
    });
    driver.OnPrintDialog([](CPrintDialog&) { return std::string("Office"); });
    driver.OnDialog(IDD_RECON, [&](CWindowProbe& d) {
        driver.Pump();
        CountTheDrawer(d);
        // Mailed before OK, so the report has no Z-out number yet; the one printed after OK says
        // "Z-Out# 3".
        d.Click(IDC_RC_EMAIL);
        driver.ExpectMessageBox("Z-Out Register?", IDYES);
        driver.ExpectMessageBox("Print?", IDYES);
        d.Click(IDOK);
    });
    CRecon recon;
    recon.ZOutMode = true;
    EXPECT_EQ(recon.DoModal(), IDOK);

    // A find result of 0 means the text starts with the lead line.
    EXPECT_EQ(closing.find(ReportLeadLine() + "\r\n"), 0u) << closing;
    EXPECT_NE(closing.find("\r\nDrawer #1 Z-Out\r\nFrom: 3/2/2026, 6:00 PM\r\nto:   3/3/2026, 6:30 PM\n\n25 \xF8re"),
              std::string::npos) << closing;
    // Stops the test if there is no job, since the next line takes the first one.
    ASSERT_EQ(driver.PrinterJobs().size(), 1u);
    const CTestDriver::PrinterJob& job = driver.PrinterJobs()[0];
    EXPECT_EQ(job.Queue, "Office");
    EXPECT_EQ(job.Title, "Receipt");
    EXPECT_NE(job.Bytes.find("Drawer #1 Z-Out# 3"), std::string::npos) << job.Bytes;
    // The lines fit the printer's roll, and later reports keep that width.
    EXPECT_NE(LocalSet.LineWidth, 30);
    const std::string counted = ReportLineNumber("Counted\t", 145.50);
    // The width counts the CR LF, so the visible part of a line is two characters shorter than the
    // roll.
    EXPECT_EQ(counted.size(), LocalSet.LineWidth) << "a line is as wide as the roll, its CR LF included";
    EXPECT_NE(job.Bytes.find("Counted"), std::string::npos);
}

TEST_F(ReconTest, TheHistoryListsEveryZOutNewestFirstAndReportsTheOneClicked) {
    CRecon recon;
    // These steps stand in for the window: the period's first sale, then its recorded payments,
    // then the store, which relies on both. No cash is counted here.
    recon.ZOutMode = true;
    recon.FirstSale = recon.GetPeriodStart();
    recon.LoadRecorded(March(2, 18), ReconFixtureNow());
    ASSERT_TRUE(recon.StoreZOut(ReconFixtureNow()));

    CUiDriver driver;
    driver.OnDialog(IDD_ZOUT_LIST, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Z-Out History");
        ASSERT_EQ(d.RowCount(IDC_ZL_LIST), 3) << "the earliest start and the latest end hold them all";
        // The total 178.50 is the period's payments without the payout: 66 + 44 + 33 + 11 + 8 +
        // 16.50. It includes the type 13 payment that the recorded list leaves out.
        const char* row0[] = {"00003", "Ann", "3/2/2026, 6:00 PM", "3/3/2026, 6:30 PM", "178.50", "1"};
        for (int column = 0; column < 6; ++column) EXPECT_EQ(d.RowText(IDC_ZL_LIST, 0, column), row0[column]);
        EXPECT_EQ(d.RowText(IDC_ZL_LIST, 1), "00002");
        EXPECT_EQ(d.RowText(IDC_ZL_LIST, 2), "00001");
        ExpectFitsTheScreens(d, IDD_ZOUT_LIST, "history");
        EXPECT_TRUE(d.SavePng(Png("zout_history")));
        // A range that starts after Z-out 2's start leaves it out.
        d.SetDate(IDC_ZL_FROM, March(2, 8));
        driver.Pump();
        EXPECT_EQ(d.RowCount(IDC_ZL_LIST), 2);
        d.Click(IDOK);
    });
    CZListDlg history;
    EXPECT_EQ(history.DoModal(), IDOK);

    CZOutReport report;
    CChartTable chart;
    ASSERT_TRUE(BuildZOutReport(3, report, chart));
    EXPECT_EQ(report.Title, "Drawer #1 Z-Out\r\nReport #3\r\nFrom: 3/2/2026, 6:00 PM\r\nto:   3/3/2026, 6:30 PM\r\n\r\n");
    EXPECT_EQ(report.Header, "Beskrivelse\tTotal\r\n");
    // Only the first section is compared, up to and including its empty line. Each line is 28
    // characters with the tab, and 30 with CR LF, the fixture's width.
    EXPECT_EQ(report.Body.substr(0, report.Body.find("\r\n\r\n") + 4),
              "Recorded Payments\r\n"
              "Kontant\t               66.00\r\n"
              "VISA\t                  33.00\r\n"
              "Check\t                 11.00\r\n"
              "Food Stamps\t            8.00\r\n"
              "Udbetal\t              -20.00\r\n"
              "Total\t                 98.00\r\n\r\n")
        << "terms are not recorded";
    // Shares are percentages of the recorded total: 66 of 98 is 67.35. The payout counts as a
    // negative share, so nothing remains.
    EXPECT_NE(report.Body.find("\r\nKontant\t67.35\r\n"), std::string::npos) << report.Body;
    EXPECT_NE(report.Body.find("\r\n(remaining)\t0.00\r\n\r\n"), std::string::npos) << report.Body;
    EXPECT_EQ(std::string(chart.Title), "Drawer #1 Z-Out #3");
    // Five payment types and the remaining part.
    ASSERT_EQ(chart.Count, 6);
    EXPECT_FLOAT_EQ(chart.Total, 98);
    const char* labels[] = {"Kontant", "VISA", "Check", "Food Stamps", "Udbetal", "remaining"};
    for (int n = 0; n < 6; ++n) EXPECT_EQ(std::string(chart.Labels[n]), labels[n]);
    EXPECT_FLOAT_EQ(chart.Values[5], 0);

    // A Z-out of nothing: a chart of the remaining 0 alone, and shares of 0.
    ASSERT_TRUE(BuildZOutReport(1, report, chart));
    EXPECT_EQ(chart.Count, 1);
    EXPECT_NE(report.Body.find("Total\t                  0.00\r\n"), std::string::npos) << report.Body;
    EXPECT_NE(report.Body.find("\r\n(remaining)\t0.00\r\n"), std::string::npos) << report.Body;
    // No Z-out has number 9, so the caller gets false.
    EXPECT_FALSE(BuildZOutReport(9, report, chart));
}

}  // namespace
