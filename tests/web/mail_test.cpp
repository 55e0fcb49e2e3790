// Mail through the loopback server: the log-in methods, the server's refusals, the e-mailed
// reports in both forms and the "Email" window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/email_reports.h"
#include "app/main_window.h"
#include "platform/program.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "resources/mailsend.h"
#include "resources/pad.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/secrets.h"
#include "support/smtp_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "web/mail_send.h"

namespace {

namespace fs = std::filesystem;

class MailTest : public DataFolderTest {
public:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetProgramFolder(Root);
        Head = CHead();
        SetSoundService(&Sounds);
        CSmtpConnection::SetTimeouts(5, 20);
    }
    void TearDown() override {
        SetSoundService(nullptr);
        SetProgramFolder("");
        Head = CHead();
        DataFolderTest::TearDown();
    }
    // The store's mail settings for a server on port, log-in method 2 unless told.
    void MailSettings(unsigned port, uint8_t choice = 0, unsigned method = kSmtpLoginAuthLogin) {
        EXPECT_EQ(ChangeHead([&](CHead& head) {
            SetFieldText(head.SmtpServer, "127.0.0.1");
            SetFieldText(head.SmtpUser, "shop");
            SetFieldText(head.MailSenderAddress, "till@shop.example");
            SetFieldText(head.MailSenderName, "The Shop");
            SetFieldText(head.ReportEmailAddress, "boss@shop.example");
            SetFieldText(head.LastMailSubject, "Daily figures");
            head.SmtpPort = port;
            head.SmtpLoginMethod = method;
            head.StoreNumber = 3;
            head.EmailReportChoice = choice;
            head.MailHtmlBody = 0;
            head.MailMultipart = 0;
        }), 0);
        ASSERT_EQ(SetSmtpPassword("pa55"), SecretResult::Ok);
    }
    std::vector<std::string> ReportFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(Data))
            if (entry.path().filename().string().rfind("S3-", 0) == 0) found.push_back(entry.path().string());
        return found;
    }
    std::string ServerFolder() const { return Root + "smtp"; }

    CRecordingSoundService Sounds;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(MailTest, EachLogInMethodLogsInAsTheShopAndTheMessageGoesAsUtf8) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    ASSERT_NE(server.Port(), 0u);
    MailSettings(server.Port());
    const struct {
        unsigned Method;
        const char* Logged;  // null: no log-in at all
    } kCases[] = {{kSmtpLoginNone, nullptr},
                  {kSmtpLoginCramMd5, "CRAM-MD5 shop ok"},
                  {kSmtpLoginAuthLogin, "LOGIN shop ok"},
                  {kSmtpLoginPlain, "PLAIN shop ok"}};
    int sent = 0;
    for (const auto& c : kCases) {
        fs::remove(ServerFolder() + "/auth.log");
        CMailSend mail;
        mail.LoadSettings();
        mail.LoginMethod = c.Method;
        mail.BindAddress = c.Method == kSmtpLoginPlain ? "127.0.0.1" : "";  // leaves from the given address
        mail.To = "customer@example.com";
        mail.Subject = "Caf\xe9 receipt";
        mail.Body = "Gr\xfc\xdf" "e";
        CUiDriver driver;
        ASSERT_TRUE(mail.Send("pa55")) << c.Method;
        const std::string log = server.AuthLog();
        if (c.Logged) EXPECT_TRUE(Has(log, c.Logged)) << log;
        else EXPECT_EQ(log, "") << c.Method;
        EXPECT_FALSE(Has(log, "bad")) << log;
        const std::string message = server.Message(++sent);
        EXPECT_TRUE(Has(message, "Subject: Caf\xc3\xa9 receipt")) << message;
        EXPECT_TRUE(Has(message, "Gr\xc3\xbc\xc3\x9f" "e\r\n\r\n")) << message;
        EXPECT_TRUE(Has(message, "Rcpt: <customer@example.com>")) << message;
        EXPECT_TRUE(Has(message, "Envelope-From: <till@shop.example>")) << message;
    }
}

// Sends one message to a server on port and gives the message boxes it showed.
std::vector<std::string> FailedSendMessages(MailTest& test, unsigned port, const std::string& password = "pa55") {
    test.MailSettings(port);
    CMailSend mail;
    mail.LoadSettings();
    mail.To = "customer@example.com";
    CUiDriver driver;
    driver.AnswerAllMessageBoxes(IDOK);
    EXPECT_FALSE(mail.Send(password));
    return driver.MessageBoxTexts();
}

TEST_F(MailTest, ARefusedMessageShowsTheServersReplyAndNoServerTheSystemError) {
    {
        CSmtpTestServer server(ServerFolder(), "pa55", true);
        EXPECT_EQ(FailedSendMessages(*this, server.Port()),
                  std::vector<std::string>{"Couldn't send message!\nResponse:554 5.7.1 rejected"});
    }
    const auto boxes = FailedSendMessages(*this, UnusedLoopbackPort());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Couldn't connect to server!, Error:111\nResponse:", 0), 0u) << boxes[0];
}

TEST_F(MailTest, AConnectionThatFailsWithoutASystemErrorSaysWhy) {
    CSmtpConnection::SetTimeouts(1, 5);
    const struct {
        const char* Name;
        CSmtpTestServer::Options Server;
        const char* Password;
        const char* Why;  // in the message, after the system error 0
    } kCases[] = {
        {"refused log-in", {}, "wrong", "Response:535 5.7.8 Authentication failed"},
        {"untrusted certificate", {.UntrustedTls = true}, "pa55", "certificate"},
        {"server stopped answering", {.Stall = true}, "pa55", "timeout"},
    };
    for (const auto& c : kCases) {
        fs::remove_all(ServerFolder());
        CSmtpTestServer server(ServerFolder(), "pa55", c.Server);
        const auto boxes = FailedSendMessages(*this, server.Port(), c.Password);
        ASSERT_EQ(boxes.size(), 1u) << c.Name;
        EXPECT_EQ(boxes[0].rfind("Couldn't connect to server!, Error:0\nResponse:", 0), 0u) << c.Name << ": " << boxes[0];
        std::string lower = boxes[0];
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        EXPECT_TRUE(Has(boxes[0], c.Why) || Has(lower, c.Why)) << c.Name << ": " << boxes[0];
        EXPECT_EQ(server.Message(1), "") << c.Name;
    }
}

TEST_F(MailTest, TheSendersNameStaysOneAddressAndEveryMessageHasItsOwnId) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port());
    const char* const kNames[] = {"Jensen, Bager", "Bager: \"Jensen\"", "Shop@Home; Ltd."};
    int sent = 0;
    std::vector<std::string> ids;
    for (const char* name : kNames) {
        CMailSend mail;
        mail.LoadSettings();
        mail.SenderName = name;
        mail.To = "customer@example.com";
        CUiDriver driver;
        ASSERT_TRUE(mail.Send("pa55")) << name;
        const std::string message = server.Message(++sent);
        EXPECT_TRUE(Has(message, std::string("From-Addresses: ") + name + " <till@shop.example>\n")) << message;
        const size_t at = message.find("Message-ID: <");
        ASSERT_NE(at, std::string::npos) << message;
        const std::string id = message.substr(at + 12, message.find('\n', at) - at - 12);
        EXPECT_EQ(id.back(), '>') << id;
        EXPECT_TRUE(Has(id, "@shop.example>")) << id;
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST_F(MailTest, AMessageSentInTheBackgroundNeverWaitsForTheServer) {
    CSmtpTestServer server(ServerFolder(), "pa55", {.Stall = true});
    MailSettings(server.Port());
    CMailSend mail;
    mail.LoadSettings();
    mail.To = "customer@example.com";
    CUiDriver driver;
    // The server answers nothing until told: a send that waited for it would fail by its time-out.
    ASSERT_TRUE(mail.SendInBackground());
    EXPECT_EQ(server.Message(1), "");
    server.Answer();
    JoinBackgroundMail();
    EXPECT_TRUE(Has(server.Message(1), "Rcpt: <customer@example.com>")) << server.Message(1);
    EXPECT_TRUE(driver.MessageBoxTexts().empty());

    // What failed shows on the user-interface thread once known.
    CSmtpConnection::SetTimeouts(1, 5);
    EXPECT_EQ(ChangeHead([](CHead& head) { head.SmtpPort = UnusedLoopbackPort(); }), 0);
    mail.LoadSettings();
    driver.ExpectMessageBox("Couldn't connect to server!, Error:111", IDOK);
    ASSERT_TRUE(mail.SendInBackground());
    JoinBackgroundMail();
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}

TEST_F(MailTest, TheClientAsksForTlsWhenTheServerOffersIt) {
    CSmtpTestServer server(ServerFolder(), "pa55", false, true);
    MailSettings(server.Port());
    CMailSend mail;
    mail.LoadSettings();
    mail.To = "customer@example.com";
    CUiDriver driver;
    EXPECT_TRUE(mail.Send("pa55"));
    EXPECT_TRUE(Has(server.AuthLog(), "STARTTLS\n")) << server.AuthLog();
}

TEST_F(MailTest, WithoutTheStoreKeyOnlyTheMenuAsksForThePassword) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port());
    fs::remove(StoreKeyPath());
    CMain main;
    main.EmailReports(false);  // the scheduler and the sale finish
    ASSERT_EQ(Sounds.Calls().size(), 1u);
    EXPECT_EQ(Sounds.Calls()[0].What, "chord");
    EXPECT_EQ(server.Message(1), "");
    CUiDriver driver;
    driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) {
        pad.SetText(IDC_PAD_ENTRY, "pa55");
        pad.Click(IDOK);
    });
    main.EmailReports(true);  // Tools > Email Reports
    EXPECT_TRUE(Has(server.Message(1), "Subject: Report\n"));
    EXPECT_TRUE(Has(server.AuthLog(), "LOGIN shop ok")) << server.AuthLog();
}

TEST_F(MailTest, ReportsWithoutAPasswordOnlyPlayTheChord) {
    EXPECT_EQ(ChangeHead([](CHead& head) { SetFieldText(head.SmtpUser, "shop"); }), 0);
    CMain main;
    main.EmailReports(false);
    ASSERT_EQ(Sounds.Calls().size(), 1u);
    EXPECT_EQ(Sounds.Calls()[0].What, "chord");
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(MailTest, ReportsGoAsOneHtmlMessageAndTheStoredSettingsAreNeverWritten) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port());
    const auto stored = ReadBytes(DataPath("Retail.pos"));
    CMain main;
    main.EmailReports(false);
    const std::string message = server.Message(1);
    EXPECT_TRUE(Has(message, "Rcpt: <boss@shop.example>")) << message;
    EXPECT_TRUE(Has(message, "Subject: Report\n")) << message;
    EXPECT_TRUE(Has(message, "Content-Type: multipart/mixed")) << message;
    EXPECT_TRUE(Has(message, "--part text/html")) << message;
    EXPECT_TRUE(Has(message, "<body><br><br></body>")) << message;
    EXPECT_EQ(server.Message(2), "");
    EXPECT_EQ(ReadBytes(DataPath("Retail.pos")), stored);
    EXPECT_EQ(Head.MailHtmlBody, 0);
    EXPECT_EQ(Head.MailMultipart, 0);
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(MailTest, AttachedReportsKeepTheRememberedSubjectAndTheFileGoesAfterwards) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port(), kEmailAsAttachment | kEmailReconciliation);
    CMain main;
    main.EmailReports(false);
    const std::string message = server.Message(1);
    EXPECT_TRUE(Has(message, "Subject: Daily figures\n")) << message;
    EXPECT_TRUE(Has(message, "--part text/plain \n\r\n\r\nReport Attached.")) << message;
    const size_t at = message.find("--part application/octet-stream S3-");
    ASSERT_NE(at, std::string::npos) << message;
    const std::string name = message.substr(at + 31, message.find('\n', at) - at - 31);
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");
    EXPECT_EQ(name.find_first_of("/:"), std::string::npos) << name;
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(MailTest, ARefusedReportMessageSaysWhyAndLeavesNoFile) {
    CSmtpTestServer server(ServerFolder(), "pa55", true);
    MailSettings(server.Port(), kEmailStockStatus);
    CMain main;
    CUiDriver driver;
    driver.ExpectMessageBox("Couldn't send message!\nResponse:554 5.7.1 rejected", IDOK);
    main.EmailReports(false);
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
    EXPECT_TRUE(ReportFiles().empty());
}

TEST(EmailReportsHtml, TheReconciliationBecomesOneTwoColumnTable) {
    EXPECT_EQ(ReconciliationHtml("Cash\t10.00\r\n-----\r\n\r\n\r\n"),
              "<table width=300><COL align=left><COL align=right><tr><td>Cash</td><td>10.00</td></tr><tr><td><hr>"
              "</td><td><hr></td></tr><tr><td></td></tr><tr><td></td></tr><tr><td></td></tr></table>");
    // Texts from the records are escaped before the layout goes in; runs of spaces shrink.
    EXPECT_EQ(ReconciliationHtml("A&B   <x>\t1"),
              "<table width=300><COL align=left><COL align=right><tr><td>A&amp;B &lt;x&gt;</td><td>1</td></tr>"
              "</table>");
}

TEST(EmailReportsHtml, ItemReportsBecomeRowsUnderTheirHeadingWithRuledTotals) {
    const std::string summary = ItemSummaryHtml("Summary\r\n", "A&B\t2\r\nC\t1\r\n", "\t__\t__--\r\nTotal\t3\r\n");
    EXPECT_EQ(summary,
              "<br><hr><br>Summary<br><table width=100%><COL align=left><COL align=left><COL align=right>"
              "<COL align=right><COL align=right><COL align=right><COL align=right><COL align=right>"
              "<tr><td>A&amp;B</td><td>2</td></tr><tr><td>C</td><td>1</td></tr>"
              "<tr><td><hr></td><td><hr></td><td><hr></td><td><hr></td><td><hr></td><td><hr></td><td><hr></td>"
              "<td><hr></td></tr><tr><td></td><td><hr></td><td><hr></td></tr><tr><td>Total</td><td>3</td></tr>"
              "<tr><td></table>");
    const std::string detail = ItemDetailHtml("", "X\t1\r\n", "Total\t1");
    EXPECT_NE(detail.find("<tr><td>X</td><td>1</td></tr><tr><td><hr></td>"), std::string::npos) << detail;
    EXPECT_TRUE(detail.ends_with("<td><hr></td></tr><tr><td>Total</td><td>1</table>")) << detail;
}

TEST(EmailReportsHtml, TheReportFileIsNamedAfterTheStoreAndTheMoment) {
    const CDateTime at = CDateTime::FromParts(2027, 3, 5, 14, 7, 0);
    std::string expected = FormatDateTime(at, 1);
    for (char& c : expected)
        if (c == '/' || c == ':') c = '-';
    EXPECT_EQ(ReportFileName(3, at), "S3-" + expected + ".txt");
}

TEST_F(MailTest, TheEmailWindowSendsWhatIsTypedAndRemembersAddressAndSubject) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port());
    CMailSend mail;
    mail.LoadSettings();
    CUiDriver driver;
    driver.OnDialog(IDD_MAILSEND, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Email");
        EXPECT_EQ(d.Text(IDC_MAILSEND_SUBJECT), "Daily figures");
        d.SetText(IDC_MAILSEND_TO, "customer@example.com");
        d.SetText(IDC_MAILSEND_SUBJECT, "Your order");
        d.SetText(IDC_MAILSEND_BODY, "It is ready.\r\nCollect it any day.");
        const CSize size = d.ClientSize();
        EXPECT_LT(size.cx, 1024);
        EXPECT_LT(size.cy, 768);
        EXPECT_TRUE(d.SavePng(fs::absolute("email_window.png").string()));
        d.Click(IDC_MAILSEND_SEND);
    });
    EXPECT_EQ(mail.DoModal(), IDOK);
    const std::string message = server.Message(1);
    EXPECT_TRUE(Has(message, "Subject: Your order\n")) << message;
    EXPECT_TRUE(Has(message, "It is ready.\r\nCollect it any day.")) << message;
    EXPECT_EQ(FieldText(Head.LastMailTo), "customer@example.com");
    EXPECT_EQ(FieldText(Head.LastMailSubject), "Your order");
}

}  // namespace
