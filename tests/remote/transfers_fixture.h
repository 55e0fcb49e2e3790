/*
 * Gives each transfer test its own running server, saved account and exchange folders under Root.
 * The server has to start before UseAccount, which takes its port from it, and tests call
 * UseAccount again to change the password or the port.
 */
#pragma once
// A remote store whose exchange account reaches a local FTP server over TLS with the password
// "secret".
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ftp.h"
#include "platform/text.h"
#include "remote_fixture.h"
#include "support/ftp_support.h"
#include "web/webgen.h"

class TransfersTest : public RemoteStoreTest {
protected:
    void SetUp() override {
        RemoteStoreTest::SetUp();
        std::filesystem::create_directories(Root + "Remote");
        SetFtpTlsHostsFile(Root + "FtpTlsHosts.txt");
        SetFtpTimeouts(5, 10);
        Server = std::make_unique<CFtpTestServer>(Root + "server", "secret", CFtpTestServer::Options{.Tls = true});
        ASSERT_NE(Server->Port(), 0u);
        SetFtpCaFile(Server->CaFile());
        std::filesystem::create_directories(Server->Home() + "public_html");
        UseAccount("secret");
    }
    void TearDown() override {
        // The server ends before the base teardown, so it no longer runs on its folder under Root
        // by then.
        Server.reset();
        RemoteStoreTest::TearDown();
    }
    // Port 0 means the fixture's own server; a test that starts another one passes that server's
    // port.
    void UseAccount(const std::string& password, unsigned port = 0) {
        CWebGenSettings settings;
        SetFieldText(settings.FtpServer, "127.0.0.1");
        SetFieldText(settings.FtpUser, "shop");
        settings.FtpPort = static_cast<int32_t>(port ? port : Server->Port());
        ASSERT_TRUE(settings.Save());
        ASSERT_TRUE(settings.SetFtpPassword(password));
    }
    std::string OnServer(const std::string& name) const { return Server->Home() + "public_html/" + name; }
    std::unique_ptr<CFtpTestServer> Server;
};
