/*
 * Runs the FTP client against a local test server and judges it by three things: what each call
 * returns, which files lie on either side, and which commands the server logged. The log shows
 * what the files can't, such as whether a log-in was sent in plain or in which order an upload was
 * stored and renamed. A hosts file remembers which servers have spoken TLS and outlives a
 * connection, so tests switch to another one to play a register that has not met the server.
 */
#include "platform/ftp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <thread>

#include "support/ftp_support.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own hosts file under Root, so TLS seen in one test does not make a plain
// server fail in another. Start has to come before Account, which takes the port from the running
// server.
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
        // Only the Tls option sets the CA file here; a test using another TLS option has to set it
        // itself.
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
    // The temporary name really carries 16 hex digits before ".part", as the pattern below
    // requires, so this line alone would not notice one left behind.
    EXPECT_FALSE(fs::exists(server->Home() + "public_html/QReport3.txt.part"));
    ASSERT_TRUE(ftp.GetFile("/public_html/QReport3.txt", Root + "back.txt")) << ftp.GetLastError();
    EXPECT_EQ(ReadText(Root + "back.txt"), "time 12/26/26 14:15:30\r\n");
    ftp.Close();

    const std::string commands = server->Commands();
    EXPECT_NE(commands.find("PROT P"), std::string::npos) << commands;
    // The back-reference \1 ties RNFR to the very name that STOR wrote, and RNTO must follow
    // directly. The final name is therefore never the target of the STOR itself.
    EXPECT_TRUE(std::regex_search(commands, std::regex("STOR (/public_html/QReport3\\.txt\\.[0-9a-f]{16}\\.part)\n"
                                                       "RNFR \\1\nRNTO /public_html/QReport3\\.txt\n")))
        << commands;
    EXPECT_EQ(commands.find("CWD"), std::string::npos) << "paths go as given";
    EXPECT_EQ(commands.find("secret"), std::string::npos) << "no password in the log";
    // The first and the last USER are the same one, so the upload and the download shared a
    // session.
    EXPECT_EQ(commands.find("USER"), commands.rfind("USER")) << "one log-in for the whole job";
}

// Two registers sending one file at the same moment each write a temporary file of their own:
// neither rename fails and the file is one of the two, whole. A failed rename leaves nothing.
TEST_F(FtpTest, UploadsOfOneFileAtOnceEachLandWholeAndAFailedOneLeavesNothingBehind) {
    auto server = Start("tls", {.Tls = true});
    // The texts differ in letter and length, so a file mixed from both, or cut short, equals
    // neither.
    const std::string texts[2] = {std::string(200000, 'a'), std::string(150000, 'b')};
    // Each thread writes only its own row. A failed log-in leaves that row false, and the checks
    // after the join report it.
    bool sent[2][5] = {};
    std::thread registers[2];
    for (int r = 0; r < 2; ++r) {
        WriteText(Root + "out" + std::to_string(r) + ".txt", texts[r]);
        registers[r] = std::thread([&, r] {
            CFtpConnection ftp;
            if (!ftp.Open(Account(*server))) return;
            for (bool& ok : sent[r]) ok = ftp.PutFile(Root + "out" + std::to_string(r) + ".txt", "/public_html/Register.txt");
        });
    }
    for (std::thread& t : registers) t.join();
    for (int r = 0; r < 2; ++r)
        for (bool ok : sent[r]) EXPECT_TRUE(ok) << "register " << r;
    const std::string landed = ReadText(server->Home() + "public_html/Register.txt");
    EXPECT_TRUE(landed == texts[0] || landed == texts[1]) << landed.size();

    // A folder already bears the final name, so the upload can be stored but not renamed.
    fs::create_directories(server->Home() + "public_html/taken");
    CFtpConnection ftp;
    ASSERT_TRUE(ftp.Open(Account(*server))) << ftp.GetLastError();
    EXPECT_FALSE(ftp.PutFile(Root + "out0.txt", "/public_html/taken")) << "a folder stands under the name";
    EXPECT_FALSE(ftp.GetLastError().empty());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(server->Home() + "public_html"))
        names.push_back(entry.path().filename().string());
    // Directory order is not defined, so the names are sorted first. Two names exactly means that
    // no temporary file remains from the ten uploads or the failed one.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Register.txt", "taken"}));
}

TEST_F(FtpTest, TlsTransfersArePassiveWhateverTheSettingAndPlainOnesMayBeActive) {
    for (const bool tls : {true, false}) {
        auto server = Start(tls ? "tls" : "plain", {.Tls = tls});
        // Both servers answer at 127.0.0.1. With one shared hosts file the first pass would mark
        // that address as speaking TLS, and the plain server of the second pass would be refused.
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
        // EPRT and PORT are the commands by which a client asks for an active transfer; a passive
        // one uses neither.
        const bool active = commands.find("EPRT") != std::string::npos || commands.find("PORT") != std::string::npos;
        EXPECT_EQ(active, !tls) << commands;
    }
}

TEST_F(FtpTest, AWrongPasswordGivesLibcurlsText) {
    auto server = Start("tls", {.Tls = true});
    CFtpConnection ftp;
    EXPECT_FALSE(ftp.Open(Account(*server, "wrong")));
    // The wording is libcurl's own, and 530 is the server's reply code for a log-in it does not
    // accept.
    EXPECT_EQ(ftp.GetLastError(), "Access denied: 530");
    EXPECT_FALSE(ftp.IsOpen());
}

TEST_F(FtpTest, AFailedCertificateCheckNeverFallsBackToPlain) {
    auto server = Start("stranger", {.UntrustedTls = true});
    // Start did not set the CA file, as this server uses UntrustedTls and not Tls. Even with the
    // file set the check must fail, and it must do so before any USER is sent.
    SetFtpCaFile(server->CaFile());
    CFtpConnection ftp;
    EXPECT_FALSE(ftp.Open(Account(*server)));
    EXPECT_FALSE(ftp.GetLastError().empty());
    EXPECT_EQ(server->Commands().find("USER"), std::string::npos) << server->Commands();
}

// The log-in asks for the features first, on a connection that logs in nowhere; a server that
// lists AUTH is refused when it then refuses TLS, and no USER or PASS goes out in plain where
// TLS was offered.
TEST_F(FtpTest, EveryKindOfServerIsAskedForItsFeaturesBeforeAuthAndGetsNoPasswordInPlain) {
    // One row for each kind of server: whether the log-in succeeds, whether the session then uses
    // TLS, and the exact text expected when it fails.
    struct Case {
        const char* name;
        CFtpTestServer::Options options;
        bool opens;
        bool tls;
        const char* failure;
    } const cases[] = {
        {"plain", {}, true, false, ""},
        {"offered", {.Tls = true}, true, true, ""},
        {"required", {.Tls = true, .TlsRequired = true}, true, true, ""},
        {"refused", {.TlsRefused = true}, false, false, "The server offers TLS and then refuses it; nothing was sent."},
    };
    for (const Case& c : cases) {
        // All four servers share an address, so a common hosts file would let the TLS rows change
        // how later ones are treated.
        SetFtpTlsHostsFile(Root + c.name + "-hosts.txt");  // first contact with each
        auto server = Start(c.name, c.options);
        ASSERT_NE(server->Port(), 0u) << c.name;
        CFtpConnection ftp;
        EXPECT_EQ(ftp.Open(Account(*server)), c.opens) << c.name << ": " << ftp.GetLastError();
        EXPECT_EQ(ftp.UsesTls(), c.tls) << c.name;
        if (!c.opens) {
            EXPECT_EQ(ftp.GetLastError(), c.failure) << c.name;
        } else {
            WriteText(Root + "out.txt", "count 1\r\n");
            EXPECT_TRUE(ftp.PutFile(Root + "out.txt", "/public_html/QReport1.txt")) << c.name << ftp.GetLastError();
        }
        ftp.Close();

        const std::string commands = server->Commands();
        const size_t feat = commands.find("FEAT\n"), auth = commands.find("AUTH ");
        EXPECT_NE(feat, std::string::npos) << c.name << "\n" << commands;
        // The order matters only where AUTH was sent; a server that does not list it may never get
        // one.
        if (auth != std::string::npos) {
            EXPECT_LT(feat, auth) << c.name << "\n" << commands;
        }
        // The log must show a plain session for the first row alone. The refused row must show
        // neither that nor a USER, although its server could have taken both.
        EXPECT_EQ(commands.find("(plain)") != std::string::npos, c.opens && !c.tls) << c.name << "\n" << commands;
        EXPECT_EQ(commands.find("USER") != std::string::npos, c.opens) << c.name << "\n" << commands;
    }
}

// A server is known by the name typed and by the address reached: once it spoke TLS under one,
// neither gets a log-in in plain.
TEST_F(FtpTest, AHostThatSpokeTlsOnceIsNeverUsedInPlainUnderEitherItsNameOrItsAddress) {
    // The pairs try the same address twice, a name after an address, an address after a name, and
    // a name in different case. Each must be recognised as the host that spoke TLS.
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1", "127.0.0.1"}, {"127.0.0.1", "localhost"}, {"localhost", "127.0.0.1"}, {"LocalHost", "localhost"}};
    int round = 0;
    for (const auto& [spoke, later] : cases) {
        const std::string hosts = Root + "hosts-" + std::to_string(++round) + ".txt";
        SetFtpTlsHostsFile(hosts);
        {
            // This server and its connection end with the block, so what is left of them for the
            // plain log-in below is the entry in the hosts file.
            auto tls = Start("tls" + std::to_string(round), {.Tls = true});
            CFtpAccount account = Account(*tls);
            account.Server = spoke;
            CFtpConnection ftp;
            ASSERT_TRUE(ftp.Open(account)) << spoke << ": " << ftp.GetLastError();
        }
        auto plain = Start("plain" + std::to_string(round), {});
        CFtpAccount account = Account(*plain);
        account.Server = later;
        CFtpConnection ftp;
        EXPECT_FALSE(ftp.Open(account)) << spoke << " then " << later;
        EXPECT_EQ(ftp.GetLastError(), "The server has spoken TLS before and now refuses it; nothing was sent.");
        EXPECT_EQ(plain->Commands().find("USER"), std::string::npos) << "the password never goes out in clear";

        // The same account now gets in, which shows that the refusal came from the remembered host
        // and not from the server. This file is shared by all rounds but meets only plain servers.
        SetFtpTlsHostsFile(Root + "other-hosts.txt");  // another register, which never saw TLS there
        EXPECT_TRUE(ftp.Open(account)) << ftp.GetLastError();
        EXPECT_FALSE(ftp.UsesTls());
    }
}

TEST_F(FtpTest, AFailedDownloadLeavesTheLocalFileAsItWas) {
    auto server = Start("plain", {});
    WriteText(Root + "QReport7.txt", "older copy\r\n");
    CFtpConnection ftp;
    ASSERT_TRUE(ftp.Open(Account(*server))) << ftp.GetLastError();
    // The server has no such file. The older copy must survive, so the download can't empty its
    // target before data has arrived.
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
    // In a URL, "%41" would be read as "A" and "#" would begin a fragment. The name has to be
    // escaped to reach the server unchanged.
    ASSERT_TRUE(ftp.PutFile(Root + "out.txt", "/public_html/a b%41#.txt")) << ftp.GetLastError();
    EXPECT_TRUE(fs::exists(server->Home() + "public_html/a b%41#.txt"));
    EXPECT_TRUE(ftp.PutFile(Root + "out.txt", "public_html/relative.txt")) << "from the login folder";
    EXPECT_TRUE(fs::exists(server->Home() + "public_html/relative.txt"));

    // A line break would end the FTP command and let the rest run as a second one. The file made
    // just above is the one that DELE would remove, so its survival and the log both show that
    // nothing was sent.
    EXPECT_FALSE(ftp.PutFile(Root + "out.txt", "/public_html/x.txt\r\nDELE /public_html/relative.txt"));
    EXPECT_FALSE(ftp.GetFile("/public_html/x\n.txt", Root + "in.txt"));
    EXPECT_TRUE(fs::exists(server->Home() + "public_html/relative.txt"));
    EXPECT_EQ(server->Commands().find("DELE"), std::string::npos);

    // A folder is made once: a second making of it fails, so that only one register gets it.
    EXPECT_TRUE(ftp.MakeFolder("/public_html/turn")) << ftp.GetLastError();
    // This failure is what lets a folder serve as a lock: whoever makes it holds the turn until it
    // is removed.
    EXPECT_FALSE(ftp.MakeFolder("/public_html/turn"));
    EXPECT_TRUE(ftp.RemoveFolder("/public_html/turn")) << ftp.GetLastError();
    EXPECT_FALSE(fs::exists(server->Home() + "public_html/turn"));
    EXPECT_FALSE(ftp.MakeFolder("/public_html/x\r\nDELE /public_html/relative.txt"));

    EXPECT_FALSE(ftp.PutFile(Root + "out.txt", "/no_such_folder/x.txt")) << "a missing server folder";
    EXPECT_FALSE(ftp.GetLastError().empty());
}

TEST_F(FtpTest, ABadServerNameOrANoAnswerFailsWithAText) {
    CFtpConnection ftp;
    // Slashes and dots would turn the server name into part of a path, so it is refused with a
    // text.
    EXPECT_FALSE(ftp.Open(CFtpAccount{"host/../x", "shop", "secret", 21, true}));
    EXPECT_FALSE(ftp.GetLastError().empty());
    auto server = Start("plain", {});
    const uint16_t port = static_cast<uint16_t>(server->Port());
    // The server was started only to learn a port number. Once it is gone nothing should answer
    // there, and the log-in fails for want of a listener.
    server.reset();
    EXPECT_FALSE(ftp.Open(CFtpAccount{"127.0.0.1", "shop", "secret", port, true}));
    EXPECT_FALSE(ftp.GetLastError().empty());
}

}  // namespace
