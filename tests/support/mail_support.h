/*
 * Each mail test starts with a blank Head, its own sound recorder and fixed SMTP timeouts, and the
 * globals are handed back before the base class's TearDown runs. MailSettings stores the server's
 * port and account in the head and the password among the secrets, so the sending code finds the
 * test's server as it would a real one.
 */
#pragma once
// Mail through the loopback server: a data folder whose store settings name it, with the sounds
// recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/program.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/secrets.h"
#include "support/smtp_support.h"
#include "support/test_support.h"
#include "web/mail_send.h"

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
        // Sounds is a member of the fixture: the global service must let go of it here, or it
        // would point at a destroyed object.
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
        // ASSERT leaves only this function, so the calling test goes on even when the password was
        // not stored.
        ASSERT_EQ(SetSmtpPassword("pa55"), SecretResult::Ok);
    }
    std::vector<std::string> ReportFiles() const {
        std::vector<std::string> found;
        // The prefix goes with StoreNumber 3 in MailSettings: change one and the other must
        // follow. The folder is read in no set order.
        for (const auto& entry : std::filesystem::directory_iterator(Data))
            if (entry.path().filename().string().rfind("S3-", 0) == 0) found.push_back(entry.path().string());
        return found;
    }
    std::string ServerFolder() const { return Root + "smtp"; }

    CRecordingSoundService Sounds;
};

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
