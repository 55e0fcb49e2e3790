// The exchange's FTP client against vsftpd itself, with TLS forced for the log-in and for the
// data, as stores run it. The server is started by vsftpd_server.py (why it logs in anonymously
// and why its paths are relative is told there); where vsftpd is not installed the whole program
// ends with 77, which CTest reports as skipped.
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/ftp.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVsftpd = "/usr/sbin/vsftpd";

class CVsftpd {
public:
    explicit CVsftpd(const std::string& folder) : Folder(folder) {
        fs::create_directories(Folder);
        Pid = fork();
        if (Pid == 0) {
            const std::string log = Folder + "/wrapper.log";
            if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr)) _exit(126);
            execl("/usr/bin/python3", "/usr/bin/python3", TILLORA_VSFTPD_SCRIPT, Folder.c_str(), "--lifetime", "120",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ListenPort = static_cast<uint16_t>(WaitForServerPort(Folder, Pid));
    }
    ~CVsftpd() {
        if (Pid <= 0) return;
        kill(Pid, SIGTERM);
        int status = 0;
        waitpid(Pid, &status, 0);
    }
    CVsftpd(const CVsftpd&) = delete;
    CVsftpd& operator=(const CVsftpd&) = delete;

    uint16_t Port() const { return ListenPort; }
    std::string Home() const { return Folder + "/root/"; }
    std::string CaFile() const { return Folder + "/ca.pem"; }
    std::string Log() const { return fs::exists(Folder + "/vsftpd.log") ? ReadText(Folder + "/vsftpd.log") : ""; }
    std::string WrapperLog() const { return fs::exists(Folder + "/wrapper.log") ? ReadText(Folder + "/wrapper.log") : ""; }

private:
    std::string Folder;
    int Pid = -1;
    uint16_t ListenPort = 0;
};

class VsftpdTest : public DataFolderTest {
protected:
    static void SetUpTestSuite() {
        if (access(kVsftpd, X_OK) == 0) return;
        std::fprintf(stderr, "%s is not installed: the tests against vsftpd are skipped\n", kVsftpd);
        std::fflush(stderr);
        std::_Exit(77);
    }
    void SetUp() override {
        DataFolderTest::SetUp();
        SetFtpTlsHostsFile(Root + "FtpTlsHosts.txt");
        SetFtpTimeouts(5, 20);
        Server = std::make_unique<CVsftpd>(Root + "vsftpd");
        ASSERT_NE(Server->Port(), 0) << Server->WrapperLog();
        SetFtpCaFile(Server->CaFile());
    }
    void TearDown() override {
        Server.reset();
        DataFolderTest::TearDown();
    }
    CFtpAccount Account() const { return CFtpAccount{"127.0.0.1", "anonymous", "shop@example.com", Server->Port(), true}; }

    std::unique_ptr<CVsftpd> Server;
};

// An inventory file of 125 KB, as a store of a few thousand products sends it.
std::string InventoryText() {
    std::string text = "version 1\r\ncheck 1\r\n";
    for (int n = 0; text.size() < 125 * 1024; ++n)
        text += "PS " + std::to_string(100000 + n) + "\r\nD Cup " + std::to_string(n * 7919 % 1000) +
                "\r\nP 4.500000\r\nQ " + std::to_string(n % 37) + ".000000\r\nPE 1\r\n";
    return text;
}

// Over TLS 1.3 vsftpd refused about every second such upload with 426; every one of twenty is
// taken now, and every download.
TEST_F(VsftpdTest, EveryUploadAndDownloadOverForcedTlsIsTakenWhole) {
    const std::string text = InventoryText();
    WriteText(Root + "Inventory3.txt", text);
    for (int round = 0; round < 10; ++round) {
        // A connection a job, as the report uploads and the store downloads open them.
        CFtpConnection ftp;
        ASSERT_TRUE(ftp.Open(Account())) << ftp.GetLastError() << "\n" << Server->Log();
        EXPECT_TRUE(ftp.UsesTls());
        EXPECT_TRUE(ftp.PutFile(Root + "Inventory3.txt", "public_html/Inventory3.txt"))
            << round << ": " << ftp.GetLastError();
        fs::remove(Root + "back.txt");
        EXPECT_TRUE(ftp.GetFile("public_html/Inventory3.txt", Root + "back.txt")) << round << ": " << ftp.GetLastError();
        EXPECT_TRUE(ReadText(Root + "back.txt") == text) << round;
        // Two more each way on the same connection, as the product update sends two files.
        EXPECT_TRUE(ftp.PutFile(Root + "Inventory3.txt", "public_html/tlrProductUpdate" + std::to_string(round % 16) + ".txt"))
            << round << ": " << ftp.GetLastError();
        EXPECT_TRUE(ftp.GetFile("public_html/tlrProductUpdate" + std::to_string(round % 16) + ".txt", Root + "back.txt"))
            << round << ": " << ftp.GetLastError();
    }
    EXPECT_TRUE(ReadText(Server->Home() + "public_html/Inventory3.txt") == text);
    for (const auto& entry : fs::directory_iterator(Server->Home() + "public_html"))
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path() << ": no temporary file stays";
    const std::string log = Server->Log();
    EXPECT_EQ(log.find("\"426 "), std::string::npos) << log;
    EXPECT_LT(log.find("\"FEAT\""), log.find("\"AUTH TLS\"")) << log;
}

// A missing file is told as missing: the product update gives such a number up.
TEST_F(VsftpdTest, AFileTheServerDoesNotHaveIsToldAsMissing) {
    CFtpConnection ftp;
    ASSERT_TRUE(ftp.Open(Account())) << ftp.GetLastError();
    EXPECT_FALSE(ftp.GetFile("public_html/tlrProductUpdate4.txt", Root + "in.txt"));
    EXPECT_TRUE(ftp.FileWasMissing()) << ftp.GetLastError();
    EXPECT_FALSE(fs::exists(Root + "in.txt"));
}

}  // namespace
