// The e-mailed reports through the loopback server, in both forms.
#include <gtest/gtest.h>

#include <filesystem>

#include "recon/email_reports.h"
#include "platform/text.h"
#include "resources/pad.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/secrets.h"
#include "support/mail_support.h"
#include "support/smtp_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"

namespace {

namespace fs = std::filesystem;

// The MailTest cases run EmailReports, with false for the unattended runs and true for the menu,
// then read the traces it left: the message the loopback server received, the sounds, the message
// boxes and the report files still on disk. MailSettings takes the server's port, so the server
// has to be built first. The EmailReportsHtml cases need no server and call the converters from
// tabbed text to tables, and the file naming, directly.
TEST_F(MailTest, WithoutTheStoreKeyOnlyTheMenuAsksForThePassword) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port());
    // With the key file gone the stored password is of no use, so the unattended run can only
    // sound the chord, while the menu run gets pa55 from the pad. The first message is empty
    // before the menu run and filled after it, which shows that the earlier run sent nothing.
    fs::remove(StoreKeyPath());
    EmailReports(false);  // the scheduler and the sale finish
    ASSERT_EQ(Sounds.Calls().size(), 1u);
    EXPECT_EQ(Sounds.Calls()[0].What, "chord");
    EXPECT_EQ(server.Message(1), "");
    CUiDriver driver;
    driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) {
        pad.SetText(IDC_PAD_ENTRY, "pa55");
        pad.Click(IDOK);
    });
    EmailReports(true);  // Tools > Email Reports
    EXPECT_TRUE(Has(server.Message(1), "Subject: Report\n"));
    EXPECT_TRUE(Has(server.AuthLog(), "LOGIN shop ok")) << server.AuthLog();
}

TEST_F(MailTest, ReportsWithoutAPasswordOnlyPlayTheChord) {
    // The user name is set but no password, and no server is running. The run must end with the
    // chord alone and leave no report file behind.
    EXPECT_EQ(ChangeHead([](CHead& head) { SetFieldText(head.SmtpUser, "shop"); }), 0);
    EmailReports(false);
    ASSERT_EQ(Sounds.Calls().size(), 1u);
    EXPECT_EQ(Sounds.Calls()[0].What, "chord");
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(MailTest, ReportsGoAsOneHtmlMessageAndTheStoredSettingsAreNeverWritten) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port());
    // Taken after MailSettings, so that only a write by EmailReports itself could make the later
    // comparison fail. The HTML multipart form and the subject Report hold for this one sending,
    // so both flags in Head must still be 0 as well.
    const auto stored = ReadBytes(DataPath("Retail.pos"));
    EmailReports(false);
    const std::string message = server.Message(1);
    EXPECT_TRUE(Has(message, "Rcpt: <boss@shop.example>")) << message;
    EXPECT_TRUE(Has(message, "Subject: Report\n")) << message;
    EXPECT_TRUE(Has(message, "Content-Type: multipart/mixed")) << message;
    EXPECT_TRUE(Has(message, "--part text/html")) << message;
    EXPECT_TRUE(Has(message, "<body><br><br></body>")) << message;
    // Messages are counted from 1, so an empty second one means a single mail was sent.
    EXPECT_EQ(server.Message(2), "");
    EXPECT_EQ(ReadBytes(DataPath("Retail.pos")), stored);
    EXPECT_EQ(Head.MailHtmlBody, 0);
    EXPECT_EQ(Head.MailMultipart, 0);
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(MailTest, AttachedReportsKeepTheRememberedSubjectAndTheFileGoesAfterwards) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port(), kEmailAsAttachment | kEmailReconciliation);
    EmailReports(false);
    const std::string message = server.Message(1);
    EXPECT_TRUE(Has(message, "Subject: Daily figures\n")) << message;
    EXPECT_TRUE(Has(message, "--part text/plain \n\r\n\r\nReport Attached.")) << message;
    const size_t at = message.find("--part application/octet-stream S3-");
    ASSERT_NE(at, std::string::npos) << message;
    // 31 is the length of the part marker with its content type, so the cut runs from the space
    // before S3- up to the line break.
    const std::string name = message.substr(at + 31, message.find('\n', at) - at - 31);
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");
    EXPECT_EQ(name.find_first_of("/:"), std::string::npos) << name;
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(MailTest, ARefusedReportMessageSaysWhyAndLeavesNoFile) {
    // The third argument makes the server refuse the message. Its 554 reply must reach the user
    // word for word, even on an unattended run.
    CSmtpTestServer server(ServerFolder(), "pa55", true);
    MailSettings(server.Port(), kEmailStockStatus);
    Head.ProductCapacity = 1000;
    ASSERT_EQ(LoadProducts(), "");  // the stock status reads the product files
    CUiDriver driver;
    driver.ExpectMessageBox("Couldn't send message!\nResponse:554 5.7.1 rejected", IDOK);
    EmailReports(false);
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
    EXPECT_TRUE(ReportFiles().empty());
}

TEST(EmailReportsHtml, TheReconciliationBecomesOneTwoColumnTable) {
    // A tab parts two cells and a line break parts two rows. The dashes become a rule in both
    // columns, and the three breaks after them leave three empty texts, the last one behind the
    // final break, hence three empty rows.
    EXPECT_EQ(ReconciliationHtml("Cash\t10.00\r\n-----\r\n\r\n\r\n"),
              "<table width=300><COL align=left><COL align=right><tr><td>Cash</td><td>10.00</td></tr><tr><td><hr>"
              "</td><td><hr></td></tr><tr><td></td></tr><tr><td></td></tr><tr><td></td></tr></table>");
    // Texts from the records are escaped before the layout goes in; runs of spaces shrink.
    EXPECT_EQ(ReconciliationHtml("A&B   <x>\t1"),
              "<table width=300><COL align=left><COL align=right><tr><td>A&amp;B &lt;x&gt;</td><td>1</td></tr>"
              "</table>");
}

TEST(EmailReportsHtml, ItemReportsBecomeRowsUnderTheirHeadingWithRuledTotals) {
    // The ruled row after the items fills all eight columns. In the totals a cell of underscores,
    // with or without dashes, turns into a rule, and the final line break still opens one more
    // row.
    const std::string summary = ItemSummaryHtml("Summary\r\n", "A&B\t2\r\nC\t1\r\n", "\t__\t__--\r\nTotal\t3\r\n");
    EXPECT_EQ(summary,
              "<br><hr><br>Summary<br><table width=100%><COL align=left><COL align=left><COL align=right>"
              "<COL align=right><COL align=right><COL align=right><COL align=right><COL align=right>"
              "<tr><td>A&amp;B</td><td>2</td></tr><tr><td>C</td><td>1</td></tr>"
              "<tr><td><hr></td><td><hr></td><td><hr></td><td><hr></td><td><hr></td><td><hr></td><td><hr></td>"
              "<td><hr></td></tr><tr><td></td><td><hr></td><td><hr></td></tr><tr><td>Total</td><td>3</td></tr>"
              "<tr><td></table>");
    const std::string detail = ItemDetailHtml("", "X\t1\r\n", "Total\t1");
    // Only the joins are checked here: a full rule follows the last item, and the totals come
    // directly after it.
    EXPECT_NE(detail.find("<tr><td>X</td><td>1</td></tr><tr><td><hr></td>"), std::string::npos) << detail;
    EXPECT_TRUE(detail.ends_with("<td><hr></td></tr><tr><td>Total</td><td>1</table>")) << detail;
}

TEST(EmailReportsHtml, TheReportFileIsNamedAfterTheStoreAndTheMoment) {
    const CDateTime at = CDateTime::FromParts(2027, 3, 5, 14, 7, 0);
    // The expected name goes through the same formatter, so the test holds whatever date layout it
    // gives; only the swap of slashes and colons for dashes is spelled out.
    std::string expected = FormatDateTime(at, 1);
    for (char& c : expected)
        if (c == '/' || c == ':') c = '-';
    EXPECT_EQ(ReportFileName(3, at), "S3-" + expected + ".txt");
}

}  // namespace
