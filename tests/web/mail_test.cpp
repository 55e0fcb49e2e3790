// Mail through the loopback server: the log-in methods, the server's refusals and the "Email"
// window (the e-mailed reports: tests/app/email_reports_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "resources/mailsend.h"
#include "resources/pad.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/secrets.h"
#include "support/mail_support.h"
#include "support/smtp_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "web/mail_send.h"

namespace {

namespace fs = std::filesystem;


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
std::vector<std::string> FailedSendMessages(MailTest& test, unsigned port) {
    test.MailSettings(port);
    CMailSend mail;
    mail.LoadSettings();
    mail.To = "customer@example.com";
    CUiDriver driver;
    driver.AnswerAllMessageBoxes(IDOK);
    EXPECT_FALSE(mail.Send("pa55"));
    return driver.MessageBoxTexts();
}

TEST_F(MailTest, ARefusedMessageShowsTheServersReplyAndNoServerTheSystemError) {
    {
        CSmtpTestServer server(ServerFolder(), "pa55", true);
        EXPECT_EQ(FailedSendMessages(*this, server.Port()),
                  std::vector<std::string>{"Couldn't send message!\nResponse:554 5.7.1 rejected"});
    }
    EXPECT_EQ(FailedSendMessages(*this, UnusedLoopbackPort()),
              std::vector<std::string>{"Couldn't connect to server!, Error:111"});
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
