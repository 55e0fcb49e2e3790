#include "platform/ftp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ftp_support.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

class FtpTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetFtpTlsHostsFile(Root + "FtpTlsHosts.txt");
        SetFtpTimeouts(5, 10);
    }

    // A server under Root; its CA file is trusted for TLS.
    std::unique_ptr<CFtpTestServer> Start(const std::string& name, CFtpTestServer::Options options) {
        auto server = std::make_unique<CFtpTestServer>(Root + name, "secret", options);
        if (options.Tls) SetFtpCaFile(server->CaFile());
        fs::create_directories(server->Home() + "public_html");
        return server;
    }
    static CFtpAccount Account(const CFtpTestServer& server, const std::string& password = "secret") {
        return CFtpAccount{"127.0.0.1", "shop", password, static_cast<uint16_t>(server.Port()), true};
    }
};

TEST_F(FtpTest, FilesGoBothWaysOverTlsAndAnUploadIsRenamedWhenWhole) {
    auto server = Start("tls", {.Tls = true});
    ASSERT_NE(server->Port(), 0u);
    WriteText(Root + "out.txt", "time 12/26/26 14:15:30\r\n");
    CFtpConnection ftp;
    ASSERT_TRUE(ftp.Open(Account(*server))) << ftp.GetLastError();
    EXPECT_TRUE(ftp.UsesTls());
    ASSERT_TRUE(ftp.PutFile(Root + "out.txt", "/public_html/QReport3.txt")) << ftp.GetLastError();
    EXPECT_EQ(ReadText(server->Home() + "public_html/QReport3.txt"), "time 12/26/26 14:15:30\r\n");
    EXPECT_FALSE(fs::exists(server->Home() + "public_html/QReport3.txt.part"));
    ASSERT_TRUE(ftp.GetFile("/public_html/QReport3.txt", Root + "back.txt")) << ftp.GetLastError();
    EXPECT_EQ(ReadText(Root + "back.txt"), "time 12/26/26 14:15:30\r\n");
    ftp.Close();

    const std::string commands = server->Commands();
    EXPECT_NE(commands.find("PROT P"), std::string::npos) << commands;
    EXPECT_NE(commands.find("STOR /public_html/QReport3.txt.part\nRNFR /public_html/QReport3.txt.part\n"
                            "RNTO /public_html/QReport3.txt\n"),
              std::string::npos)
        << commands;
    EXPECT_EQ(commands.find("CWD"), std::string::npos) << "paths go as given";
    EXPECT_EQ(commands.find("secret"), std::string::npos) << "no password in the log";
    EXPECT_EQ(commands.find("USER"), commands.rfind("USER")) << "one log-in for the whole job";
}

TEST_F(FtpTest, TlsTransfersArePassiveWhateverTheSettingAndPlainOnesMayBeActive) {
    for (const bool tls : {true, false}) {
        auto server = Start(tls ? "tls" : "plain", {.Tls = tls});
        SetFtpTlsHostsFile(Root + (tls ? "hosts-a.txt" : "hosts-b.txt"));  // two registers
        WriteText(Root + "out.txt", "PUID ,1,\r\n");
        CFtpAccount account = Account(*server);
        account.Passive = false;
        CFtpConnection ftp;
        ASSERT_TRUE(ftp.Open(account)) << ftp.GetLastError();
        EXPECT_EQ(ftp.UsesTls(), tls);
        ASSERT_TRUE(ftp.PutFile(Root + "out.txt", "/public_html/tlrCommandStatus.txt")) << ftp.GetLastError();
        ASSERT_TRUE(ftp.GetFile("/public_html/tlrCommandStatus.txt", Root + "in.txt")) << ftp.GetLastError();
        EXPECT_EQ(ReadText(Root + "in.txt"), "PUID ,1,\r\n");
        ftp.Close();
        const std::string commands = server->Commands();
        const bool active = commands.find("EPRT") != std::string::npos || commands.find("PORT") != std::string::npos;
        EXPECT_EQ(active, !tls) << commands;
    }
}

TEST_F(FtpTest, AWrongPasswordGivesLibcurlsText) {
    auto server = Start("tls", {.Tls = true});
    CFtpConnection ftp;
    EXPECT_FALSE(ftp.Open(Account(*server, "wrong")));
    EXPECT_EQ(ftp.GetLastError(), "Access denied: 530");
    EXPECT_FALSE(ftp.IsOpen());
}

TEST_F(FtpTest, AFailedCertificateCheckNeverFallsBackToPlain) {
    auto server = Start("stranger", {.UntrustedTls = true});
    SetFtpCaFile(server->CaFile());
    CFtpConnection ftp;
    EXPECT_FALSE(ftp.Open(Account(*server)));
    EXPECT_FALSE(ftp.GetLastError().empty());
    EXPECT_EQ(server->Commands().find("USER"), std::string::npos) << server->Commands();
}

TEST_F(FtpTest, AHostThatSpokeTlsOnceIsNeverUsedInPlain) {
    {
        auto tls = Start("tls", {.Tls = true});
        CFtpConnection ftp;
        ASSERT_TRUE(ftp.Open(Account(*tls))) << ftp.GetLastError();
    }
    auto plain = Start("plain", {});
    CFtpConnection ftp;
    EXPECT_FALSE(ftp.Open(Account(*plain)));
    EXPECT_EQ(plain->Commands().find("USER"), std::string::npos) << "the password never goes out in clear";

    SetFtpTlsHostsFile(Root + "other-hosts.txt");  // another register, which never saw TLS there
    EXPECT_TRUE(ftp.Open(Account(*plain))) << ftp.GetLastError();
    EXPECT_FALSE(ftp.UsesTls());
}

TEST_F(FtpTest, AFailedDownloadLeavesTheLocalFileAsItWas) {
    auto server = Start("plain", {});
    WriteText(Root + "QReport7.txt", "older copy\r\n");
    CFtpConnection ftp;
    ASSERT_TRUE(ftp.Open(Account(*server))) << ftp.GetLastError();
    EXPECT_FALSE(ftp.GetFile("/public_html/QReport7.txt", Root + "QReport7.txt"));
    EXPECT_EQ(ReadText(Root + "QReport7.txt"), "older copy\r\n");
    EXPECT_FALSE(fs::exists(Root + "QReport7.txt.part"));
    // The connection stays usable after a refused transfer.
    WriteText(server->Home() + "public_html/QReport8.txt", "count 1\r\n");
    EXPECT_TRUE(ftp.GetFile("/public_html/QReport8.txt", Root + "QReport8.txt")) << ftp.GetLastError();
}

TEST_F(FtpTest, ServerPathsGoAsGivenAndControlCharactersAreRefused) {
    auto server = Start("plain", {});
    WriteText(Root + "out.txt", "x");
    CFtpConnection ftp;
    ASSERT_TRUE(ftp.Open(Account(*server))) << ftp.GetLastError();
    ASSERT_TRUE(ftp.PutFile(Root + "out.txt", "/public_html/a b%41#.txt")) << ftp.GetLastError();
    EXPECT_TRUE(fs::exists(server->Home() + "public_html/a b%41#.txt"));
    EXPECT_TRUE(ftp.PutFile(Root + "out.txt", "public_html/relative.txt")) << "from the login folder";
    EXPECT_TRUE(fs::exists(server->Home() + "public_html/relative.txt"));

    EXPECT_FALSE(ftp.PutFile(Root + "out.txt", "/public_html/x.txt\r\nDELE /public_html/relative.txt"));
    EXPECT_FALSE(ftp.GetFile("/public_html/x\n.txt", Root + "in.txt"));
    EXPECT_TRUE(fs::exists(server->Home() + "public_html/relative.txt"));
    EXPECT_EQ(server->Commands().find("DELE"), std::string::npos);

    EXPECT_FALSE(ftp.PutFile(Root + "out.txt", "/no_such_folder/x.txt")) << "a missing server folder";
    EXPECT_FALSE(ftp.GetLastError().empty());
}

TEST_F(FtpTest, ABadServerNameOrANoAnswerFailsWithAText) {
    CFtpConnection ftp;
    EXPECT_FALSE(ftp.Open(CFtpAccount{"host/../x", "shop", "secret", 21, true}));
    EXPECT_FALSE(ftp.GetLastError().empty());
    auto server = Start("plain", {});
    const uint16_t port = static_cast<uint16_t>(server->Port());
    server.reset();
    EXPECT_FALSE(ftp.Open(CFtpAccount{"127.0.0.1", "shop", "secret", port, true}));
    EXPECT_FALSE(ftp.GetLastError().empty());
}

}  // namespace
