/*
 * Runs the mail server script as a child process and talks to it through files in its folder: the
 * constructor waits there for the port, Answer() drops a file for a stalled server, and the
 * log-ins and messages are read from what the server wrote. The destructor ends the child.
 * UnusedLoopbackPort serves tests that need a connection to fail.
 */
#include "support/smtp_support.h"

#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/test_support.h"

namespace fs = std::filesystem;

CSmtpTestServer::CSmtpTestServer(const std::string& folder, const std::string& password, bool refuseData,
                                 bool offerStartTls)
    : CSmtpTestServer(folder, password, Options{.RefuseData = refuseData, .OfferStartTls = offerStartTls}) {}

CSmtpTestServer::CSmtpTestServer(const std::string& folder, const std::string& password, const Options& options)
    : Folder(folder) {
    fs::create_directories(Folder);
    const std::string script = TILLORA_TEST_SUPPORT_DIR "/smtp_server.py";
    const std::string certificate = TILLORA_TEST_SUPPORT_DIR "/smtp_untrusted.pem";
    Pid = fork();
    if (Pid == 0) {
        // The list holds bare pointers into script, certificate, Folder and password, which must
        // all stay alive until execvp. It has to end with a null pointer.
        std::vector<const char*> args = {"python3", script.c_str(), Folder.c_str(), "--user", "shop", "--password",
                                         password.c_str(), "--lifetime", "60"};
        if (options.RefuseData) args.push_back("--refuse-data");
        if (options.OfferStartTls || options.UntrustedTls) args.push_back("--offer-starttls");
        if (options.UntrustedTls) {
            args.push_back("--tls-cert");
            args.push_back(certificate.c_str());
        }
        if (options.Stall) args.push_back("--stall");
        args.push_back(nullptr);
        execvp("python3", const_cast<char* const*>(args.data()));
        // Reached only when python3 could not be started. _exit keeps the child from running on
        // into the tests or flushing buffers copied from the parent.
        _exit(127);
    }
    ListenPort = WaitForServerPort(Folder, Pid);
}

CSmtpTestServer::~CSmtpTestServer() {
    // After a failed fork Pid is -1, and kill(-1) would signal every process the user may signal.
    if (Pid <= 0) return;
    kill(Pid, SIGTERM);
    int status = 0;
    // Waiting collects the child, so no zombie stays behind and it has stopped writing to the
    // folder.
    waitpid(Pid, &status, 0);
}

void CSmtpTestServer::Answer() const { WriteText(Folder + "/go", ""); }

std::string CSmtpTestServer::AuthLog() const {
    return fs::exists(Folder + "/auth.log") ? ReadText(Folder + "/auth.log") : "";
}

std::string CSmtpTestServer::Message(int n) const {
    const std::string path = Folder + "/msg-" + std::to_string(n) + ".txt";
    return fs::exists(path) ? ReadText(path) : "";
}

unsigned UnusedLoopbackPort() {
    // A port the system hands out and takes back at once: nothing listens there afterwards.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // The port was left 0 for bind, so the system's choice must be read back, while the socket is
    // still open.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}
