// Mail through the loopback server: the log-in methods, the server's refusals and the "Email"
// window (the e-mailed reports: tests/app/email_reports_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
        // The log is removed before each case, so that a log-in from the method before cannot
        // satisfy or spoil the checks below.
        fs::remove(ServerFolder() + "/auth.log");
        CMailSend mail;
        mail.LoadSettings();
        mail.LoginMethod = c.Method;
        // Only the PLAIN case sets a local address; the others leave it empty, so both ways of
        // connecting are covered.
        mail.BindAddress = c.Method == kSmtpLoginPlain ? "127.0.0.1" : "";  // leaves from the given address
        mail.To = "customer@example.com";
        mail.Subject = "Caf\xe9 receipt";
        // The literal is split because a hex escape takes every hex digit that follows: "\xdfe"
        // would be read as one escape and not as a sharp s and an e.
        mail.Body = "Gr\xfc\xdf" "e";
        CUiDriver driver;
        ASSERT_TRUE(mail.Send("pa55")) << c.Method;
        const std::string log = server.AuthLog();
        // With no log-in the log must be empty, which also shows that the password passed to Send
        // was not used.
        if (c.Logged) EXPECT_TRUE(Has(log, c.Logged)) << log;
        else EXPECT_EQ(log, "") << c.Method;
        EXPECT_FALSE(Has(log, "bad")) << log;
        // The server numbers its messages from 1 and keeps them from case to case, so the count
        // goes up before it is used.
        const std::string message = server.Message(++sent);
        // The single byte E9 of the program's text must arrive as the UTF-8 pair C3 A9; the body's
        // FC and DF likewise become C3 BC and C3 9F.
        EXPECT_TRUE(Has(message, "Subject: Caf\xc3\xa9 receipt")) << message;
        EXPECT_TRUE(Has(message, "Gr\xc3\xbc\xc3\x9f" "e\r\n\r\n")) << message;
        EXPECT_TRUE(Has(message, "Rcpt: <customer@example.com>")) << message;
        EXPECT_TRUE(Has(message, "Envelope-From: <till@shop.example>")) << message;
    }
}

// Sends one message to a server on port and gives the message boxes it showed.
std::vector<std::string> FailedSendMessages(MailTest& test, unsigned port, const std::string& password = "pa55") {
    // Stores the port in the settings first, because LoadSettings below takes it from there.
    test.MailSettings(port);
    CMailSend mail;
    mail.LoadSettings();
    mail.To = "customer@example.com";
    CUiDriver driver;
    // The driver must be in place before Send, so that the failure's message box is answered and
    // its text kept.
    driver.AnswerAllMessageBoxes(IDOK);
    EXPECT_FALSE(mail.Send(password));
    return driver.MessageBoxTexts();
}

TEST_F(MailTest, ARefusedMessageShowsTheServersReplyAndNoServerTheSystemError) {
    {
        // This server accepts the connection and refuses the message, so the box carries the
        // server's own reply and no system error.
        CSmtpTestServer server(ServerFolder(), "pa55", true);
        EXPECT_EQ(FailedSendMessages(*this, server.Port()),
                  std::vector<std::string>{"Couldn't send message!\nResponse:554 5.7.1 rejected"});
    }
    const auto boxes = FailedSendMessages(*this, UnusedLoopbackPort());
    ASSERT_EQ(boxes.size(), 1u);
    // Finding the text at position 0 means the box begins with it; what follows "Response:" is
    // left open. 111 is Linux's number for a refused connection.
    EXPECT_EQ(boxes[0].rfind("Couldn't connect to server!, Error:111\nResponse:", 0), 0u) << boxes[0];
}

TEST_F(MailTest, AConnectionThatFailsWithoutASystemErrorSaysWhy) {
    // Short time-outs let the case with the silent server end soon.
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
        // Clears what the server of the case before left, so that the check for no message looks
        // at this case alone.
        fs::remove_all(ServerFolder());
        CSmtpTestServer server(ServerFolder(), "pa55", c.Server);
        const auto boxes = FailedSendMessages(*this, server.Port(), c.Password);
        ASSERT_EQ(boxes.size(), 1u) << c.Name;
        EXPECT_EQ(boxes[0].rfind("Couldn't connect to server!, Error:0\nResponse:", 0), 0u) << c.Name << ": " << boxes[0];
        std::string lower = boxes[0];
        // The character goes in as unsigned because tolower is undefined for negative values other
        // than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        // The original text is searched as well as the lower-case one: the log-in reply has
        // capitals and matches only the first, while "timeout" and "certificate" may be written
        // either way.
        EXPECT_TRUE(Has(boxes[0], c.Why) || Has(lower, c.Why)) << c.Name << ": " << boxes[0];
        EXPECT_EQ(server.Message(1), "") << c.Name;
    }
}

TEST_F(MailTest, TheSendersNameStaysOneAddressAndEveryMessageHasItsOwnId) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port());
    // Commas, colons, quotes, semicolons and @ all have a meaning in an address header. Unquoted,
    // "Jensen, Bager" would read as two addresses.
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
        // "Message-ID: " is 12 characters, so the id starts at its opening bracket and runs up to
        // the line's end. With the line break 40 characters after at, 40 - 12 = 28 are taken, and
        // the last must be the closing bracket.
        const std::string id = message.substr(at + 12, message.find('\n', at) - at - 12);
        EXPECT_EQ(id.back(), '>') << id;
        EXPECT_TRUE(Has(id, "@shop.example>")) << id;
        ids.push_back(id);
    }
    // unique only drops equal neighbours, so the ids are sorted first; if it returns the end, no
    // two were the same.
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
    // The send has returned while the server holds no message yet, which shows that it did not
    // wait for delivery.
    EXPECT_EQ(server.Message(1), "");
    server.Answer();
    // The join makes the background send finish before its message is looked for; without it the
    // check would race the sending thread.
    JoinBackgroundMail();
    EXPECT_TRUE(Has(server.Message(1), "Rcpt: <customer@example.com>")) << server.Message(1);
    EXPECT_TRUE(driver.MessageBoxTexts().empty());

    // What failed shows on the user-interface thread once known.
    CSmtpConnection::SetTimeouts(1, 5);
    EXPECT_EQ(ChangeHead([](CHead& head) { head.SmtpPort = UnusedLoopbackPort(); }), 0);
    // The mail object works from the settings it loaded, so the changed port counts only after
    // loading them again.
    mail.LoadSettings();
    driver.ExpectMessageBox("Couldn't connect to server!, Error:111", IDOK);
    ASSERT_TRUE(mail.SendInBackground());
    JoinBackgroundMail();
    // Exactly one box: the failure is shown, and shown once.
    EXPECT_EQ(driver.MessageBoxTexts().size(), 1u);
}

// A server that offers STARTTLS and then refuses it gets no log-in: the password would go in
// plain. Without a log-in there is nothing to keep, and the message goes.
TEST_F(MailTest, AServerThatOffersTlsAndThenRefusesItGetsNoPassword) {
    CSmtpTestServer server(ServerFolder(), "pa55", false, true);
    const std::vector<std::string> boxes = FailedSendMessages(*this, server.Port());
    ASSERT_EQ(boxes.size(), 1u);
    // The error number is 0 because the connection itself worked; the client broke off by its own
    // decision, and the box gives the server's reply as the reason.
    EXPECT_EQ(boxes[0], "Couldn't connect to server!, Error:0\nResponse:The server offers TLS and then refuses it "
                        "(454 4.7.0 TLS not available); the password was not sent");
    EXPECT_EQ(server.AuthLog(), "STARTTLS\n") << "asked for TLS, and no log-in after";

    // The same server again, now with no log-in method. Send is still given a password, but with
    // none to be used the refused TLS no longer stops the message.
    MailSettings(server.Port(), 0, kSmtpLoginNone);
    CMailSend mail;
    mail.LoadSettings();
    mail.To = "customer@example.com";
    CUiDriver driver;
    EXPECT_TRUE(mail.Send("pa55"));
    // This is message 1 because the attempt before delivered nothing.
    EXPECT_TRUE(Has(server.Message(1), "Rcpt: <customer@example.com>")) << server.Message(1);
}

TEST_F(MailTest, TheEmailWindowSendsWhatIsTypedAndRemembersAddressAndSubject) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    MailSettings(server.Port());
    CMailSend mail;
    mail.LoadSettings();
    CUiDriver driver;
    // The script runs inside DoModal further down, so it has to be registered before that call.
    // Its last click, on Send, closes the window.
    driver.OnDialog(IDD_MAILSEND, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Email");
        EXPECT_EQ(d.Text(IDC_MAILSEND_SUBJECT), "Daily figures");
        d.SetText(IDC_MAILSEND_TO, "customer@example.com");
        d.SetText(IDC_MAILSEND_SUBJECT, "Your order");
        d.SetText(IDC_MAILSEND_BODY, "It is ready.\r\nCollect it any day.");
        const CSize size = d.ClientSize();
        // The window's inside must stay under 1024 by 768, so that it fits a small register
        // screen.
        EXPECT_LT(size.cx, 1024);
        EXPECT_LT(size.cy, 768);
        EXPECT_TRUE(d.SavePng(fs::absolute("email_window.png").string()));
        d.Click(IDC_MAILSEND_SEND);
    });
    EXPECT_EQ(mail.DoModal(), IDOK);
    const std::string message = server.Message(1);
    EXPECT_TRUE(Has(message, "Subject: Your order\n")) << message;
    EXPECT_TRUE(Has(message, "It is ready.\r\nCollect it any day.")) << message;
    // The address and subject are checked in Head, apart from the message, since a mail could go
    // out correctly without being remembered for next time.
    EXPECT_EQ(FieldText(Head.LastMailTo), "customer@example.com");
    EXPECT_EQ(FieldText(Head.LastMailSubject), "Your order");
}

}  // namespace
